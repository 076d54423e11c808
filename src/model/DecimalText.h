#pragma once

#include <string>
#include <string_view>

namespace zirpo::internal {

// Exact conversions between doubles and decimal text, from the binary value's
// full decimal expansion: the same text as std::to_chars and the same value as
// std::from_chars give, on every host (some C++ libraries have no
// floating-point conversions) and independent of the locale.

// printf's "%.*f": `decimals` digits after the point, ties to even.
std::string fixedText(double value, int decimals);

// printf's "%.*e": one digit, the point and `decimals` more, then "e", the
// exponent's sign and at least two exponent digits.
std::string scientificText(double value, int decimals);

// printf's "%.*g" (a precision of 0 counts as 1).
std::string generalText(double value, int precision);

// The fewest digits that read back to `value` (the nearest such, ties to even),
// fixed or with an exponent, whichever is shorter (fixed when equally long):
// std::to_chars(first, last, value).
std::string shortestText(double value);

// True when `text` is wholly of the form readDecimal reads: [sign] digits
// [. [digits]] | [sign] . digits, then an optional exponent (e|E) [sign]
// digits (no "inf", "nan" or hexadecimal forms).
bool isDecimalForm(std::string_view text);

// What reading a decimal gave.
enum class DecimalRead { Done, OutOfRange };

// Reads [sign] digits [. digits] [(e|E) [sign] digits], at least one mantissa
// digit (the caller checks the form), correctly rounded, ties to even. A
// result that overflows or underflows to zero is out of range and leaves
// `value` as it was.
DecimalRead readDecimal(std::string_view text, double& value);

}  // namespace zirpo::internal
