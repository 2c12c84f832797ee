// Decimal conversions through std::to_chars and std::from_chars, which never look at the locale.
// A C++ library without them for floating point (the browser build's) uses the C library's, whose
// decimal point there is always the point.
#include "services/core/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#if !defined(__cpp_lib_to_chars)
#include <cstdio>
#endif

namespace tvlab {

namespace {

#if defined(__cpp_lib_to_chars)
std::string toChars(double value, std::chars_format format, int precision, size_t room) {
    std::string out(room, '\0');
    const std::to_chars_result r = std::to_chars(out.data(), out.data() + out.size(), value, format, precision);
    out.resize(static_cast<size_t>(r.ptr - out.data()));
    return out;
}

// Whether a number of the line input's form that double cannot hold is too large (rather than too
// small): the decimal exponent of its first significant digit is above 0.
bool beyondDouble(std::string_view text) {
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    const size_t e = text.find_first_of("Ee");
    const size_t mantissaEnd = e == std::string_view::npos ? text.size() : e;
    const size_t point = text.substr(0, mantissaEnd).find('.');
    const size_t integerEnd = point == std::string_view::npos ? mantissaEnd : point;
    long place = static_cast<long>(integerEnd - i) - 1;  // the power of ten of the digit at i
    long lead = 0;                                       // that of the first significant digit
    for (; i < mantissaEnd; ++i) {
        if (text[i] == '.') continue;
        if (text[i] != '0') {
            lead = place;
            break;
        }
        --place;
    }
    long exponent = 0;
    if (e != std::string_view::npos) {
        size_t j = e + 1;
        const bool negative = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        for (; j < text.size() && exponent < 1000000; ++j) exponent = exponent * 10 + (text[j] - '0');
        if (negative) exponent = -exponent;
    }
    return lead + exponent > 0;
}
#endif

}  // namespace

std::string decimalScientific(double value, int precision) {
#if defined(__cpp_lib_to_chars)
    return toChars(value, std::chars_format::scientific, precision, static_cast<size_t>(precision) + 16);
#else
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision, value);
    return buf;
#endif
}

std::string decimalFixed(double value, int precision) {
#if defined(__cpp_lib_to_chars)
    return toChars(value, std::chars_format::fixed, precision, static_cast<size_t>(precision) + 320);
#else
    std::string out(static_cast<size_t>(precision) + 320, '\0');
    const int n = std::snprintf(out.data(), out.size(), "%.*f", precision, value);
    out.resize(static_cast<size_t>(n));
    return out;
#endif
}

double decimalValue(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    // from_chars takes no '+'; the sign is put back after the magnitude is read.
    const bool signed_ = !text.empty() && (text[0] == '-' || text[0] == '+');
    const bool negative = signed_ && text[0] == '-';
    const std::string_view digits = signed_ ? text.substr(1) : text;
    double value = 0;
    const std::from_chars_result r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (r.ec == std::errc::result_out_of_range) value = beyondDouble(text) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
#else
    return std::strtod(std::string(text).c_str(), nullptr);
#endif
}

}  // namespace tvlab
