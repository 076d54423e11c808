#include "model/Field.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <system_error>

namespace zirpo {

namespace {

std::size_t width(int w) { return w > 0 ? static_cast<std::size_t>(w) : 0; }

std::string stars(int w) { return std::string(width(w), '*'); }

// body right-aligned in w columns, or w asterisks if it is wider.
std::string rightAligned(std::string_view body, int w) {
  const std::size_t n = width(w);
  if (body.size() > n) return stars(w);
  std::string out(n - body.size(), ' ');
  out.append(body);
  return out;
}

// Appends the decimal digits of an unsigned value.
void appendUnsigned(std::string& out, unsigned long long u) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, u);
  out.append(buf, r.ptr);
}

}  // namespace

std::string fieldF(double value, int w, int d) {
  if (w <= 0) return std::string();
  if (d < 0) d = 0;
  // The shortest possible result is "0." followed by d digits.
  if (!std::isfinite(value) || static_cast<long long>(d) + 2 > w) return stars(w);

  // The largest double has 309 integer digits; sign, point and d decimals on top.
  std::string body(static_cast<std::size_t>(d) + 320, '\0');
  const auto r = std::to_chars(body.data(), body.data() + body.size(), value,
                               std::chars_format::fixed, d);
  if (r.ec != std::errc()) return stars(w);
  body.resize(static_cast<std::size_t>(r.ptr - body.data()));
  if (d == 0) body.push_back('.');
  return rightAligned(body, w);
}

std::string fieldE(double value, int w, int d) {
  if (w <= 0) return std::string();
  // The form needs at least one digit after "0.".
  if (!std::isfinite(value) || d < 1 || static_cast<long long>(d) + 6 > w) return stars(w);

  // d significant digits as "D.DDDe+XX": correctly rounded, ties to even.
  std::string sci(static_cast<std::size_t>(d) + 16, '\0');
  const auto r = std::to_chars(sci.data(), sci.data() + sci.size(), value,
                               std::chars_format::scientific, d - 1);
  if (r.ec != std::errc()) return stars(w);
  sci.resize(static_cast<std::size_t>(r.ptr - sci.data()));

  const std::size_t ePos = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  digits.reserve(static_cast<std::size_t>(d));
  for (std::size_t k = negative ? 1 : 0; k < ePos; ++k)
    if (sci[k] != '.') digits.push_back(sci[k]);

  // D.DDD x 10^e is 0.DDDD x 10^(e+1); zero keeps exponent 0.
  // to_chars always writes the exponent sign; from_chars does not accept '+'.
  int exponent = 0;
  std::from_chars(sci.data() + ePos + 2, sci.data() + sci.size(), exponent);
  if (sci[ePos + 1] == '-') exponent = -exponent;
  if (value != 0.0) ++exponent;

  std::string body;
  if (negative) body.push_back('-');
  body.append("0.");
  body.append(digits);
  const unsigned long long mag = static_cast<unsigned long long>(std::abs(exponent));
  if (mag <= 99) {
    body.push_back('E');
    body.push_back(exponent < 0 ? '-' : '+');
    if (mag < 10) body.push_back('0');
  } else {
    // Three-digit exponent: the sign takes the place of the letter.
    body.push_back(exponent < 0 ? '-' : '+');
  }
  appendUnsigned(body, mag);
  return rightAligned(body, w);
}

std::string fieldI(long long value, int w, int m) {
  if (w <= 0) return std::string();
  if (m < 0) m = 1;
  if (m == 0 && value == 0) return std::string(width(w), ' ');
  if (m > w) return stars(w);

  const unsigned long long mag =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                : static_cast<unsigned long long>(value);
  std::string digits;
  appendUnsigned(digits, mag);

  std::string body;
  if (value < 0) body.push_back('-');
  if (digits.size() < static_cast<std::size_t>(m))
    body.append(static_cast<std::size_t>(m) - digits.size(), '0');
  body.append(digits);
  return rightAligned(body, w);
}

std::string fieldA(std::string_view text, int w) {
  const std::size_t n = width(w);
  std::string out(text.substr(0, n));
  out.append(n - out.size(), ' ');
  return out;
}

std::string trimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

Line& Line::x(int n) {
  text_.append(width(n), ' ');
  return *this;
}

Line& Line::t(std::string_view literal) {
  text_.append(literal);
  return *this;
}

Line& Line::f(double v, int w, int d) {
  text_.append(fieldF(v, w, d));
  return *this;
}

Line& Line::e(double v, int w, int d) {
  text_.append(fieldE(v, w, d));
  return *this;
}

Line& Line::i(long long v, int w, int m) {
  text_.append(fieldI(v, w, m));
  return *this;
}

Line& Line::a(std::string_view s, int w) {
  text_.append(fieldA(s, w));
  return *this;
}

const std::string& Line::str() const { return text_; }

}  // namespace zirpo
