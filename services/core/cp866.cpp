// Code page 866 inside, UTF-8 outside. The 256 codes are decoded once through iconv into a table in
// both directions, so that printing does not open a converter for every text; the characters of
// code page 866 (Cyrillic, box drawing) lie below U+2600, which a flat table maps back to codes.
#include <iconv.h>

#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "services/core/cp866.h"
#include "services/screen.h"
#include "services/core/utf8.h"

namespace tvlab {

namespace {

constexpr char32_t kMapped = 0x2600;  // characters below this are looked up in codeOf

struct Tables {
    std::array<std::string, 256> utf8Of;               // CP866 code -> UTF-8
    std::array<std::int16_t, kMapped> codeOf;          // Unicode character -> CP866 code, -1 for none
    std::unordered_map<char32_t, std::uint8_t> above;  // the few above, if any
};

const Tables& tables() {
    static const Tables t = [] {
        Tables built;
        built.codeOf.fill(-1);
        iconv_t cd = iconv_open("UTF-8", "CP866");
        if (cd == (iconv_t)-1) throw std::logic_error("iconv cannot convert from CP866");
        for (int code = 0; code < 256; ++code) {
            char in = static_cast<char>(code);
            char out[8] = {};
            char* ip = &in;
            char* op = out;
            size_t il = 1, ol = sizeof out;
            if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1) {
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            const std::string utf8(out, sizeof out - ol);
            built.utf8Of[static_cast<size_t>(code)] = utf8;
            const char32_t character = decodeUtf8(utf8).codePoint;
            if (character < kMapped) built.codeOf[character] = static_cast<std::int16_t>(code);
            else built.above.emplace(character, static_cast<std::uint8_t>(code));
        }
        iconv_close(cd);
        return built;
    }();
    return t;
}

}  // namespace

std::optional<std::uint8_t> cp866Code(char32_t character) {
    const Tables& t = tables();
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
    const Tables& t = tables();
    for (size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {  // the first half of CP866 is ASCII
            out.push_back(utf8[i++]);
            continue;
        }
        const Utf8Character c = decodeUtf8(utf8.substr(i));
        int code = -1;
        if (c.valid && c.codePoint < kMapped) code = t.codeOf[c.codePoint];
        else if (c.valid) code = cp866Code(c.codePoint) ? *cp866Code(c.codePoint) : -1;
        if (code < 0)
            throw std::logic_error("text has a character without a code in CP866: \"" + std::string(utf8) + "\"");
        out.push_back(static_cast<char>(code));
        i += c.length;
    }
    return out;
}

std::string fromCp866(std::string_view cp866) {
    std::string out;
    out.reserve(cp866.size() * 2);
    const Tables& t = tables();
    for (char c : cp866) out += t.utf8Of[static_cast<unsigned char>(c)];
    return out;
}

}  // namespace tvlab
