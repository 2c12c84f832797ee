// Parsing of a typed line into numbers: items separated by commas, a point before the fraction.
#include <cfloat>
#include <cmath>
#include <string>

#include "services/core/decimal.h"
#include "services/screen.h"

namespace tvlab {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One item: optional sign, digits with an optional point, optional exponent (E or D).
bool parseItem(std::string_view item, double& out) {
    size_t a = item.find_first_not_of(' ');
    if (a == std::string_view::npos) {
        out = 0;
        return true;
    }
    size_t b = item.find_last_not_of(' ');
    std::string s(item.substr(a, b - a + 1));
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        s[i] = 'E';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    out = decimalValue(s);
    return true;
}

}  // namespace

ParseOutcome parseNumbers(std::string_view line, int count, std::vector<float>& out) {
    out.assign(static_cast<size_t>(std::max(count, 0)), 0.0f);
    if (line.size() > kMaxLineLength) return ParseOutcome::TooLong;
    int item = 0;
    size_t pos = 0;
    while (true) {
        size_t comma = line.find(',', pos);
        std::string_view text = line.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        if (item >= count) return ParseOutcome::Unreadable;  // more items than asked for
        double v = 0;
        if (!parseItem(text, v)) return ParseOutcome::Unreadable;
        if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return ParseOutcome::OutOfRange;
        out[static_cast<size_t>(item)] = static_cast<float>(v);
        ++item;
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return ParseOutcome::Ok;
}

}  // namespace tvlab
