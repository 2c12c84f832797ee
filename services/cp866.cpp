// Code page 866 inside, UTF-8 outside. The 256 codes are decoded once through iconv into a table in
// both directions, so that printing does not open a converter for every text.
#include <iconv.h>

#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "services/screen.h"

namespace tvlab {

namespace {

struct Tables {
    std::array<std::string, 256> utf8Of;                   // CP866 code -> UTF-8
    std::unordered_map<std::string, unsigned char> codeOf;  // UTF-8 character -> CP866 code
};

const Tables& tables() {
    static const Tables t = [] {
        Tables t;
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
            t.utf8Of[static_cast<size_t>(code)] = std::string(out, sizeof out - ol);
            t.codeOf.emplace(t.utf8Of[static_cast<size_t>(code)], static_cast<unsigned char>(code));
        }
        iconv_close(cd);
        return t;
    }();
    return t;
}

size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace

std::string toCp866(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const Tables& t = tables();
    for (size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        size_t n = utf8Length(lead);
        auto it = t.codeOf.find(std::string(utf8.substr(i, n)));
        if (it == t.codeOf.end())
            throw std::logic_error("text has a character without a code in CP866: \"" + std::string(utf8) + "\"");
        out.push_back(static_cast<char>(it->second));
        i += n;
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
