// Decimal text of doubles for the number formats and the line input, the same in every locale.
// Internal to services/.
#pragma once

#include <string>
#include <string_view>

namespace tvlab {

// `value` with one digit before the point and `precision` after it, then e, a sign and at least
// two exponent digits: 1.234568e+07 (printf's %.*e in the "C" locale).
std::string decimalScientific(double value, int precision);
// `value` with `precision` digits after the point (printf's %.*f in the "C" locale).
std::string decimalFixed(double value, int precision);
// The value of a number in the line input's form: an optional sign, digits with an optional point,
// an optional exponent after E. A value beyond the range of double is an infinity of its sign; one
// too small for double is 0.
double decimalValue(std::string_view text);

}  // namespace tvlab
