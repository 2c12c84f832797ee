// The browser build's number conversions for toml++. Emscripten's C++ library has std::from_chars
// and std::to_chars for integers only; without them for double, toml++ reads and writes a float
// through a std::stringstream, which brings the library's whole locale machinery into the program
// (about 175 KB of WebAssembly, most of a page's budget). These two, which the build includes
// before toml++ (services/report/CMakeLists.txt), serve instead, by the C library's strtod and
// snprintf in its "C" locale, the only one the browser build has.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

// toml++ hands over a float it has checked already (digits, a point, an exponent, the underscores
// taken out), never one of a locale's.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const std::string text(first, last);  // strtod reads a string that ends in a zero byte
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    const char* after = first + (end - text.c_str());
    if (end == text.c_str()) return {first, errc::invalid_argument};
    if (errno == ERANGE && std::isinf(read)) return {after, errc::result_out_of_range};
    value = read;
    return {after, errc{}};
}

inline to_chars_result copied(char* first, char* last, const char* text) {
    const size_t length = std::strlen(text);
    if (static_cast<size_t>(last - first) < length) return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc{}};
}

// The shortest text that reads back as the value, as std::to_chars gives it.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return copied(first, last, text);
}

// In a format: hexadecimal, or general with a precision (what toml++'s printing asks for).
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    if (format != chars_format::hex) return to_chars(first, last, value);
    // std::to_chars writes no "0x": "-1.8p+1" where printf writes "-0x1.8p+1".
    char text[40];
    std::snprintf(text, sizeof text, "%a", std::fabs(value));
    char signed_[42] = "-";
    std::strcat(signed_, text + 2);
    return copied(first, last, std::signbit(value) ? signed_ : signed_ + 1);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    return copied(first, last, text);
}

}  // namespace std
