// Code page 866 inside, UTF-8 outside, through iconv.
#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "services/screen.h"

namespace tvlab {

namespace {

std::string convert(std::string_view in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) throw std::logic_error("iconv cannot convert between CP866 and UTF-8");
    std::string out(in.size() * 4 + 4, '\0');
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == (size_t)-1) {
        throw std::logic_error("text has a character without a code in CP866: \"" + std::string(in) + "\"");
    }
    out.resize(out.size() - ol);
    return out;
}

bool ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string toCp866(std::string_view utf8) {
    if (ascii(utf8)) return std::string(utf8);
    return convert(utf8, "CP866", "UTF-8");
}

std::string fromCp866(std::string_view cp866) {
    if (ascii(cp866)) return std::string(cp866);
    return convert(cp866, "UTF-8", "CP866");
}

}  // namespace tvlab
