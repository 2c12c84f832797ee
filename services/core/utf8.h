// The one UTF-8 decoder of the suite: the CP866 tables, the keys typed in the terminal and in the
// window, and the font generator's reading of a console font's Unicode table all use it.
#pragma once

#include <cstddef>
#include <string_view>

namespace tvlab {

// The length in bytes of a UTF-8 character that starts with `lead`; 1 for a byte that cannot
// start one (a continuation byte, or a lead beyond four bytes).
constexpr std::size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
}

struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 1;  // bytes it takes of the text
    bool valid = false;      // false for a malformed or cut-off sequence, which then takes 1 byte
};

// Decodes the character at the start of `text`, which is not empty.
constexpr Utf8Character decodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1, true};
    const std::size_t length = utf8Length(lead);
    if (length == 1 || text.size() < length) return {};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return {};
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    return {c, length, true};
}

}  // namespace tvlab
