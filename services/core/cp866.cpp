// Code page 866 inside, UTF-8 outside. The character of each code is written at build time beside
// the font (tools/fontgen.cpp, from the build machine's iconv); the way back, from a character to
// its code, is made of it once: the characters of code page 866 (Cyrillic, box drawing) lie below
// U+2600, which a flat table maps back to codes, so that printing looks a character up at once.
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "services/core/cp866.h"
#include "services/core/utf8.h"
#include "services/screen.h"

namespace tvlab {

extern const std::array<std::string_view, 256> kCp866Utf8;  // the character of each code, in UTF-8

namespace {

constexpr char32_t kMapped = 0x2600;  // characters below this are looked up in codeOf

struct Codes {
    std::array<std::int16_t, kMapped> codeOf;          // Unicode character -> CP866 code, -1 for none
    std::unordered_map<char32_t, std::uint8_t> above;  // the few above, if any
};

const Codes& codes() {
    static const Codes t = [] {
        Codes built;
        built.codeOf.fill(-1);
        for (int code = 0; code < 256; ++code) {
            const char32_t character = decodeUtf8(kCp866Utf8[static_cast<size_t>(code)]).codePoint;
            if (character < kMapped) built.codeOf[character] = static_cast<std::int16_t>(code);
            else built.above.emplace(character, static_cast<std::uint8_t>(code));
        }
        return built;
    }();
    return t;
}

}  // namespace

std::optional<std::uint8_t> cp866Code(char32_t character) {
    const Codes& t = codes();
    if (character < kMapped) {
        const std::int16_t code = t.codeOf[character];
        if (code < 0) return std::nullopt;
        return static_cast<std::uint8_t>(code);
    }
    auto it = t.above.find(character);
    if (it == t.above.end()) return std::nullopt;
    return it->second;
}

std::string toCp866(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {  // the first half of CP866 is ASCII
            out.push_back(utf8[i++]);
            continue;
        }
        const Utf8Character c = decodeUtf8(utf8.substr(i));
        const std::optional<std::uint8_t> code = c.valid ? cp866Code(c.codePoint) : std::nullopt;
        // Malformed UTF-8 and a character outside the code page end the same way: the whole
        // conversion fails, with no substitute character and no partial result.
        if (!code)
            throw std::logic_error("text has a character without a code in CP866: \"" + std::string(utf8) + "\"");
        out.push_back(static_cast<char>(*code));
        i += c.length;
    }
    return out;
}

std::string fromCp866(std::string_view cp866) {
    std::string out;
    out.reserve(cp866.size() * 2);
    for (char c : cp866) out += kCp866Utf8[static_cast<unsigned char>(c)];
    return out;
}

}  // namespace tvlab
