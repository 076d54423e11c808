#include "model/Field.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <system_error>

namespace zirpo {

namespace {

std::size_t width(int w) { return w > 0 ? static_cast<std::size_t>(w) : 0; }

// Appends body right-aligned in w columns, or w asterisks if it is wider.
void appendRightAligned(std::string& out, std::string_view body, int w) {
  const std::size_t n = width(w);
  if (body.size() > n) {
    out.append(n, '*');
    return;
  }
  out.append(n - body.size(), ' ');
  out.append(body);
}

// Room for any fixed field: the largest double has 309 integer digits; sign,
// point and the decimals on top. Wider decimal counts never fit a line.
constexpr int MaxFixedDecimals = 40;
constexpr std::size_t FixedRoom = 320 + MaxFixedDecimals;

void appendF(std::string& out, double value, int w, int d) {
  if (w <= 0) return;
  if (d < 0) d = 0;
  // The shortest possible result is "0." followed by d digits.
  if (!std::isfinite(value) || static_cast<long long>(d) + 2 > w || d > MaxFixedDecimals) {
    out.append(width(w), '*');
    return;
  }
  char body[FixedRoom + 2];
  const auto r = std::to_chars(body, body + FixedRoom, value, std::chars_format::fixed, d);
  if (r.ec != std::errc()) {
    out.append(width(w), '*');
    return;
  }
  char* end = r.ptr;
  if (d == 0) *end++ = '.';
  appendRightAligned(out, std::string_view(body, static_cast<std::size_t>(end - body)), w);
}

constexpr int MaxExponentDigits = 40;

void appendE(std::string& out, double value, int w, int d) {
  if (w <= 0) return;
  // The form needs at least one digit after "0.".
  if (!std::isfinite(value) || d < 1 || static_cast<long long>(d) + 6 > w || d > MaxExponentDigits) {
    out.append(width(w), '*');
    return;
  }
  // d significant digits as "D.DDDe+XX": correctly rounded, ties to even.
  char sci[MaxExponentDigits + 16];
  const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, d - 1);
  if (r.ec != std::errc()) {
    out.append(width(w), '*');
    return;
  }
  const std::string_view text(sci, static_cast<std::size_t>(r.ptr - sci));
  const std::size_t ePos = text.find('e');
  const bool negative = text[0] == '-';

  // D.DDD x 10^e is 0.DDDD x 10^(e+1); zero keeps exponent 0.
  // to_chars always writes the exponent sign; from_chars does not accept '+'.
  int exponent = 0;
  std::from_chars(text.data() + ePos + 2, text.data() + text.size(), exponent);
  if (text[ePos + 1] == '-') exponent = -exponent;
  if (value != 0.0) ++exponent;

  char body[MaxExponentDigits + 16];
  std::size_t n = 0;
  if (negative) body[n++] = '-';
  body[n++] = '0';
  body[n++] = '.';
  for (std::size_t k = negative ? 1 : 0; k < ePos; ++k)
    if (text[k] != '.') body[n++] = text[k];
  const unsigned long long mag = static_cast<unsigned long long>(std::abs(exponent));
  if (mag <= 99) {
    body[n++] = 'E';
    body[n++] = exponent < 0 ? '-' : '+';
    if (mag < 10) body[n++] = '0';
  } else {
    // Three-digit exponent: the sign takes the place of the letter.
    body[n++] = exponent < 0 ? '-' : '+';
  }
  const auto digits = std::to_chars(body + n, body + sizeof body, mag);
  n = static_cast<std::size_t>(digits.ptr - body);
  appendRightAligned(out, std::string_view(body, n), w);
}

void appendI(std::string& out, long long value, int w, int m) {
  if (w <= 0) return;
  if (m < 0) m = 1;
  if (m == 0 && value == 0) {
    out.append(width(w), ' ');
    return;
  }
  if (m > w) {
    out.append(width(w), '*');
    return;
  }
  const unsigned long long mag =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                : static_cast<unsigned long long>(value);
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, mag);
  const std::size_t count = static_cast<std::size_t>(r.ptr - digits);
  const std::size_t zeros = count < static_cast<std::size_t>(m) ? static_cast<std::size_t>(m) - count : 0;
  const std::size_t size = (value < 0 ? 1 : 0) + zeros + count;
  if (size > width(w)) {
    out.append(width(w), '*');
    return;
  }
  out.append(width(w) - size, ' ');
  if (value < 0) out.push_back('-');
  out.append(zeros, '0');
  out.append(digits, count);
}

void appendA(std::string& out, std::string_view text, int w) {
  const std::size_t n = width(w);
  const std::string_view kept = text.substr(0, n);
  out.append(kept);
  out.append(n - kept.size(), ' ');
}

}  // namespace

std::string fieldF(double value, int w, int d) {
  std::string out;
  appendF(out, value, w, d);
  return out;
}

std::string fieldE(double value, int w, int d) {
  std::string out;
  appendE(out, value, w, d);
  return out;
}

std::string fieldI(long long value, int w, int m) {
  std::string out;
  appendI(out, value, w, m);
  return out;
}

std::string fieldA(std::string_view text, int w) {
  std::string out;
  appendA(out, text, w);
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

Line::Line() { text_.reserve(LineRoom); }

Line& Line::f(double v, int w, int d) {
  appendF(text_, v, w, d);
  return *this;
}

Line& Line::e(double v, int w, int d) {
  appendE(text_, v, w, d);
  return *this;
}

Line& Line::i(long long v, int w, int m) {
  appendI(text_, v, w, m);
  return *this;
}

Line& Line::a(std::string_view s, int w) {
  appendA(text_, s, w);
  return *this;
}

const std::string& Line::str() const { return text_; }

}  // namespace zirpo
