#include "model/Field.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace zirpo {

namespace {

std::size_t width(int w) { return w > 0 ? static_cast<std::size_t>(w) : 0; }

// Appends body right-aligned in w columns, or w asterisks if it is wider.
void appendRightAligned(Line& out, std::string_view body, int w) {
  const std::size_t n = width(w);
  char* p = out.room(n);
  // Fields are a few characters wide: plain loops beat library calls here.
  if (body.size() > n) {
    for (std::size_t k = 0; k < n; ++k) p[k] = '*';
    return;
  }
  const std::size_t blanks = n - body.size();
  for (std::size_t k = 0; k < blanks; ++k) p[k] = ' ';
  for (std::size_t k = 0; k < body.size(); ++k) p[blanks + k] = body[k];
}

// w asterisks: a value that does not fit.
void appendStars(Line& out, int w) { std::memset(out.room(width(w)), '*', width(w)); }

// Exact decimal rounding for the common fields, much cheaper than the general
// conversion: a finite double is m 2^e exactly (m below 2^53), so |v| 10^s
// is an integer ratio whose quotient, rounded half to even on the remainder,
// is the correctly rounded value, the same that std::to_chars gives.
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;
#endif

constexpr unsigned long long PowersOfTen[19] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
    100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
    10000000000000ULL, 100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
    100000000000000000ULL, 1000000000000000000ULL};

// 1e-15 .. 1e15: where the leading digit of a magnitude lies, to a power.
constexpr double PowersAsDoubles[31] = {
    1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,
    1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The range of the exact path: magnitudes and scales whose products fit.
constexpr double FastLargest = 1e15;
constexpr double FastSmallest = 1e-15;
constexpr int FastScale = 18;

#if defined(__SIZEOF_INT128__)
// round(magnitude 10^s), ties to even, for magnitude >= 0 below FastLargest
// and |s| <= FastScale; false when the result does not fit 64 bits.
bool roundScaled(double magnitude, int s, unsigned long long& n) {
  if (magnitude == 0.0) {
    n = 0;
    return true;
  }
  // magnitude = m 2^e exactly, from the bits of the double.
  unsigned long long bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const unsigned long long fraction = bits & ((1ULL << 52) - 1);
  const unsigned long long m = biased == 0 ? fraction : fraction | (1ULL << 52);
  const int e = biased == 0 ? -1074 : biased - 1075;
  Wide numerator = m;
  if (s >= 0) numerator *= PowersOfTen[s];
  Wide q = 0;
  if (s >= 0 && e >= 0) {
    q = numerator << e;  // exact: e <= 50 below 1e15
  } else if (s >= 0) {
    // Dividing by a power of two: the rest is the bits shifted out.
    if (-e >= 120) return false;
    const int shift = -e;
    q = numerator >> shift;
    const Wide rest = numerator - (q << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  } else {
    Wide denominator = PowersOfTen[-s];
    if (e >= 0) {
      numerator <<= e;
    } else if (-e < 64) {
      denominator <<= -e;
    } else {
      return false;  // tiny magnitudes: the general path
    }
    q = numerator / denominator;
    const Wide twiceRest = (numerator - q * denominator) * 2;
    if (twiceRest > denominator || (twiceRest == denominator && (q & 1) != 0)) ++q;
  }
  if (q > static_cast<Wide>(~0ULL)) return false;
  n = static_cast<unsigned long long>(q);
  return true;
}
#else
// Targets without a 128-bit integer (32-bit x86: the 32-bit Windows DLL) take
// the general conversion for every field; it gives the same digits.
bool roundScaled(double, int, unsigned long long&) { return false; }
#endif

// Writes the decimal digits of u at p; returns the end.
char* writeDigits(char* p, unsigned long long u) {
  char reversed[24];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  while (count > 0) *p++ = reversed[--count];
  return p;
}

// Writes u as exactly `count` digits, zeros in front.
char* writeDigitsPadded(char* p, unsigned long long u, int count) {
  for (int k = count - 1; k >= 0; --k) {
    p[k] = static_cast<char>('0' + u % 10);
    u /= 10;
  }
  return p + count;
}

// F w.d by the exact path; false outside its range.
bool appendFixedFast(Line& out, double value, int w, int d) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < FastLargest) || d > 6) return false;
  unsigned long long n = 0;
  if (!roundScaled(magnitude, d, n)) return false;
  char body[48];
  char* p = body;
  if (std::signbit(value)) *p++ = '-';
  p = writeDigits(p, n / PowersOfTen[d]);
  *p++ = '.';
  p = writeDigitsPadded(p, n % PowersOfTen[d], d);
  appendRightAligned(out, std::string_view(body, static_cast<std::size_t>(p - body)), w);
  return true;
}

// The exponent field 0.DDDE+ee from d significant digits and the exponent.
void appendExponentForm(Line& out, bool negative, unsigned long long digits, int d,
                        int exponent, int w) {
  char body[48];
  char* p = body;
  if (negative) *p++ = '-';
  *p++ = '0';
  *p++ = '.';
  p = writeDigitsPadded(p, digits, d);
  const unsigned mag = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  if (mag <= 99) {
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    p = writeDigitsPadded(p, mag, 2);
  } else {
    // Three-digit exponent: the sign takes the place of the letter.
    *p++ = exponent < 0 ? '-' : '+';
    p = writeDigits(p, mag);
  }
  appendRightAligned(out, std::string_view(body, static_cast<std::size_t>(p - body)), w);
}

// E w.d by the exact path; false outside its range.
bool appendExponentFast(Line& out, double value, int w, int d) {
  const double magnitude = std::fabs(value);
  if (d > 15) return false;
  if (magnitude == 0.0) {
    appendExponentForm(out, std::signbit(value), 0, d, 0, w);
    return true;
  }
  if (!(magnitude < FastLargest) || magnitude < FastSmallest) return false;
  // k: the power of ten of the leading digit, first from the powers of ten
  // as doubles, then corrected on the rounded digits (which may also carry
  // into a new digit).
  int k = -15;
  while (k < 14 && magnitude >= PowersAsDoubles[k + 1 + 15]) ++k;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int s = d - 1 - k;
    if (s > FastScale || s < -FastScale) return false;
    unsigned long long n = 0;
    if (!roundScaled(magnitude, s, n)) return false;
    if (n >= PowersOfTen[d]) {
      ++k;
    } else if (n < PowersOfTen[d - 1]) {
      --k;
    } else {
      appendExponentForm(out, std::signbit(value), n, d, k + 1, w);
      return true;
    }
  }
  return false;
}

// Room for any fixed field: the largest double has 309 integer digits; sign,
// point and the decimals on top. Wider decimal counts never fit a line.
constexpr int MaxFixedDecimals = 40;
constexpr std::size_t FixedRoom = 320 + MaxFixedDecimals;

void appendF(Line& out, double value, int w, int d) {
  if (w <= 0) return;
  if (d < 0) d = 0;
  // The shortest possible result is "0." followed by d digits.
  if (!std::isfinite(value) || static_cast<long long>(d) + 2 > w || d > MaxFixedDecimals) {
    appendStars(out, w);
    return;
  }
  if (appendFixedFast(out, value, w, d)) return;
  char body[FixedRoom + 2];
  const auto r = std::to_chars(body, body + FixedRoom, value, std::chars_format::fixed, d);
  if (r.ec != std::errc()) {
    appendStars(out, w);
    return;
  }
  char* end = r.ptr;
  if (d == 0) *end++ = '.';
  appendRightAligned(out, std::string_view(body, static_cast<std::size_t>(end - body)), w);
}

constexpr int MaxExponentDigits = 40;

void appendE(Line& out, double value, int w, int d) {
  if (w <= 0) return;
  // The form needs at least one digit after "0.".
  if (!std::isfinite(value) || d < 1 || static_cast<long long>(d) + 6 > w || d > MaxExponentDigits) {
    appendStars(out, w);
    return;
  }
  if (appendExponentFast(out, value, w, d)) return;
  // d significant digits as "D.DDDe+XX": correctly rounded, ties to even.
  char sci[MaxExponentDigits + 16];
  const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, d - 1);
  if (r.ec != std::errc()) {
    appendStars(out, w);
    return;
  }
  const std::string_view text(sci, static_cast<std::size_t>(r.ptr - sci));
  const std::size_t ePos = text.find('e');
  const bool negative = text[0] == '-';

  // D.DDD x 10^e is 0.DDDD x 10^(e+1); zero keeps exponent 0. to_chars
  // always writes the exponent's sign, then its digits.
  int exponent = 0;
  for (std::size_t k = ePos + 2; k < text.size(); ++k) exponent = 10 * exponent + (text[k] - '0');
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

void appendI(Line& out, long long value, int w, int m) {
  if (w <= 0) return;
  if (m < 0) m = 1;
  if (m == 0 && value == 0) {
    std::memset(out.room(width(w)), ' ', width(w));
    return;
  }
  if (m > w) {
    appendStars(out, w);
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
    appendStars(out, w);
    return;
  }
  char* p = out.room(width(w));
  std::memset(p, ' ', width(w) - size);
  p += width(w) - size;
  if (value < 0) *p++ = '-';
  std::memset(p, '0', zeros);
  std::memcpy(p + zeros, digits, count);
}

void appendA(Line& out, std::string_view text, int w) {
  const std::size_t n = width(w);
  const std::string_view kept = text.substr(0, n);
  char* p = out.room(n);
  std::memcpy(p, kept.data(), kept.size());
  std::memset(p + kept.size(), ' ', n - kept.size());
}

}  // namespace

std::string fieldF(double value, int w, int d) { return Line().f(value, w, d).str(); }

std::string fieldE(double value, int w, int d) { return Line().e(value, w, d).str(); }

std::string fieldI(long long value, int w, int m) { return Line().i(value, w, m).str(); }

std::string fieldA(std::string_view text, int w) { return Line().a(text, w).str(); }

std::string trimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

char* Line::roomInLonger(std::size_t n) {
  if (!isLonger_) {
    longer_.assign(buffer_, size_);
    isLonger_ = true;
  }
  const std::size_t old = longer_.size();
  longer_.resize(old + n);
  return longer_.data() + old;
}

std::string_view Line::view() const {
  return isLonger_ ? std::string_view(longer_) : std::string_view(buffer_, size_);
}

Line& Line::x(int n) {
  std::memset(room(width(n)), ' ', width(n));
  return *this;
}

Line& Line::t(std::string_view literal) {
  std::memcpy(room(literal.size()), literal.data(), literal.size());
  return *this;
}

Line& Line::f(double v, int w, int d) {
  appendF(*this, v, w, d);
  return *this;
}

Line& Line::e(double v, int w, int d) {
  appendE(*this, v, w, d);
  return *this;
}

Line& Line::i(long long v, int w, int m) {
  appendI(*this, v, w, m);
  return *this;
}

Line& Line::a(std::string_view s, int w) {
  appendA(*this, s, w);
  return *this;
}

}  // namespace zirpo
