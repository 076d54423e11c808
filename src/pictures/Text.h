#pragma once

// Text helpers of the pictures and of the edges that write them. Numbers go
// through the engine's own exact conversions (model/DecimalText.h): the same
// text on every host and whatever locale the process has set.
#include <cmath>
#include <string>
#include <string_view>

#include "model/DecimalText.h"

namespace zirpo::internal::pictures {

// The text without the given characters at either end.
inline std::string_view trimmed(std::string_view text, std::string_view strip = " \t\r") {
  const std::size_t first = text.find_first_not_of(strip);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(strip);
  return text.substr(first, last - first + 1);
}

// A value with a fixed number of decimals, rounded correctly (an exact tie to
// even); "*" for a value that is not finite, as the report shows a value too
// wide for its field.
inline std::string fixedText(double value, int decimals) {
  if (!std::isfinite(value)) return "*";
  return zirpo::internal::fixedText(value, decimals);
}

// A value with `digits` significant digits written without an exponent, as a
// chart for people shows it: no trailing zeros ("0.00254", "50.8", "2");
// magnitudes below 1e-12 are "0". "*" for a value that is not finite.
inline std::string significantText(double value, int digits) {
  if (!std::isfinite(value)) return "*";
  constexpr int MaxDecimals = 12;
  const double magnitude = std::abs(value);
  if (magnitude < 1e-12) return "0";
  int decimals = digits - 1 - static_cast<int>(std::floor(std::log10(magnitude)));
  decimals = decimals < 0 ? 0 : decimals > MaxDecimals ? MaxDecimals : decimals;
  std::string text = fixedText(value, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace zirpo::internal::pictures
