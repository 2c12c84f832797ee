// Number formats: the free format of single-precision values and printing through a picture.
#include <charconv>
#include <cmath>
#include <string>

#include "services/core/decimal.h"
#include "services/screen.h"

namespace tvlab {

namespace {

// Seven significant digits of |value| (trailing zeros removed) and the decimal exponent of the
// first digit: |value| = 0.d1d2d3... * 10^(exponent + 1).
void significantDigits(float value, std::string& digits, int& exponent) {
    const std::string s = decimalScientific(std::fabs(static_cast<double>(value)), 6);  // d.dddddde+XX
    const size_t e = s.find('e');
    digits = s.substr(0, 1) + s.substr(2, e - 2);
    const size_t digitsAt = s[e + 1] == '+' ? e + 2 : e + 1;  // from_chars takes a '-' but no '+'
    std::from_chars(s.data() + digitsAt, s.data() + s.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string formatFree(float value) {
    std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    if (value == 0) return " 0 ";
    std::string digits;
    int e = 0;
    significantDigits(value, digits, e);
    int nd = static_cast<int>(digits.size());
    std::string body;
    // Fixed notation while it needs no more than seven digit places; else the E form.
    bool fixed = e < 7 && (e >= 0 || (-e - 1 + nd) <= 7);
    if (fixed) {
        if (e >= 0) {
            const auto wholeDigits = static_cast<size_t>(e + 1);  // e >= 0 here
            std::string whole = digits.substr(0, wholeDigits);
            whole.append(wholeDigits > digits.size() ? wholeDigits - digits.size() : 0, '0');
            std::string frac = digits.size() > wholeDigits ? digits.substr(wholeDigits) : "";
            body = whole + (frac.empty() ? "" : "." + frac);
        } else {
            body = "." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
        }
    } else {
        std::string ex = std::to_string(std::abs(e));
        if (ex.size() < 2) ex.insert(0, "0");
        body = digits.substr(0, 1) + (nd > 1 ? "." + digits.substr(1) : "") + "E" + (e < 0 ? "-" : "+") + ex;
    }
    return sign + body + " ";
}

std::string formatUsing(std::string_view picture, double value) {
    // The numeric field is the first run of '#' and '.' that holds a '#'; the rest is literal.
    size_t start = std::string_view::npos, end = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == '#' || picture[i] == '.') {
            size_t j = i;
            bool hash = false;
            while (j < picture.size() && (picture[j] == '#' || picture[j] == '.')) hash |= picture[j++] == '#';
            if (hash) {
                start = i;
                end = j;
                break;
            }
            i = j;
        }
    }
    if (start == std::string_view::npos) return std::string(picture);
    std::string_view field = picture.substr(start, end - start);
    size_t point = field.find('.');
    int left = static_cast<int>(point == std::string_view::npos ? field.size() : point);
    int right = point == std::string_view::npos ? 0 : static_cast<int>(field.size() - point - 1);
    bool hasPoint = point != std::string_view::npos;

    std::string number;
    if (!std::isfinite(value)) {
        number = "%" + std::string(static_cast<size_t>(left), '*');
    } else {
        const std::string s = decimalFixed(std::fabs(value), right);
        size_t dot = s.find('.');
        std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
        std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
        bool zero = s.find_first_not_of("0.") == std::string::npos;
        bool negative = value < 0 && !zero;
        if (left == 0 && whole == "0") whole.clear();
        std::string text = (negative ? "-" : "") + whole;
        std::string tail = hasPoint ? "." + frac : "";
        if (static_cast<int>(text.size()) > left || (left == 0 && whole.size() > 0)) {
            number = "%" + text + tail;  // too wide for the picture: shown whole, marked
        } else {
            number = std::string(static_cast<size_t>(left) - text.size(), ' ') + text + tail;
        }
    }
    return std::string(picture.substr(0, start)) + number + std::string(picture.substr(end));
}

}  // namespace tvlab
