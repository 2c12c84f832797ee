// Code page 866 inside, UTF-8 outside. The 256 codes are decoded once through iconv into a table in
// both directions, so that printing does not open a converter for every text.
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

struct Tables {
    std::array<std::string, 256> utf8Of;                // CP866 code -> UTF-8
    std::unordered_map<char32_t, std::uint8_t> codeOf;  // Unicode character -> CP866 code
};

// The table is built on the first call and shared from then on; initialization of a static local
// is safe when several threads arrive together. If the lambda throws, nothing is kept and the next
// call tries again.
const Tables& tables() {
    static const Tables t = [] {
        Tables built;
        iconv_t cd = iconv_open("UTF-8", "CP866");
        if (cd == (iconv_t)-1) throw std::logic_error("iconv cannot convert from CP866");
        for (int code = 0; code < 256; ++code) {
            char in = static_cast<char>(code);
            char out[8] = {};
            char* ip = &in;
            char* op = out;
            size_t il = 1, ol = sizeof out;
            if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1) {
                // A null input puts the converter back in its initial state before the next code.
                // The skipped code keeps an empty string in utf8Of and gets no entry in codeOf, so
                // fromCp866 drops it silently.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            // iconv lowers ol by the bytes it wrote: code 0x80 becomes the two bytes D0 90, ol
            // falls from 8 to 6, and the length is 2.
            const std::string utf8(out, sizeof out - ol);
            built.utf8Of[static_cast<size_t>(code)] = utf8;
            // emplace leaves an existing entry alone, so if two codes decoded to one character the
            // lower code would be kept.
            built.codeOf.emplace(decodeUtf8(utf8).codePoint, static_cast<std::uint8_t>(code));
        }
        iconv_close(cd);
        return built;
    }();
    return t;
}

}  // namespace

std::optional<std::uint8_t> cp866Code(char32_t character) {
    const Tables& t = tables();
    auto it = t.codeOf.find(character);
    if (it == t.codeOf.end()) return std::nullopt;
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
    const Tables& t = tables();
    // Without the cast, a code from 0x80 up would be negative where char is signed and would index
    // far outside the table.
    for (char c : cp866) out += t.utf8Of[static_cast<unsigned char>(c)];
    return out;
}

}  // namespace tvlab
