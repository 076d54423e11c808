#pragma once

// Text helpers shared by the parts of the zirpo command. Numbers are written
// with std::to_chars: the same whatever locale the process has set.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace zirpo::cli {

// The text without the given characters at either end.
inline std::string_view trimmed(std::string_view text, std::string_view strip = " \t\r") {
  const std::size_t first = text.find_first_not_of(strip);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(strip);
  return text.substr(first, last - first + 1);
}

// The shortest text that reads back as the same value.
inline std::string shortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("*");
}

// A value with a fixed number of decimals, rounded correctly (an exact tie to
// even); "*" for a value that is not finite, as the report shows a value too
// wide for its field; the shortest form for one too long to write fixed.
inline std::string fixedText(double value, int decimals) {
  if (!std::isfinite(value)) return "*";
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : shortestText(value);
}

}  // namespace zirpo::cli
