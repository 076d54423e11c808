#include "model/Field.h"

#include "model/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace zirpo::internal {

namespace {

std::size_t width(int w) { return w > 0 ? static_cast<std::size_t>(w) : 0; }

// Puts a field's text right-aligned in w columns, or w asterisks if it is
// wider. The room a line hands out is already blank, so only the text itself
// is written.
void appendRightAligned(Line& out, std::string_view body, int w) {
  const std::size_t n = width(w);
  char* p = out.room(n);
  if (body.size() > n) {
    std::memset(p, '*', n);
    return;
  }
  std::memcpy(p + (n - body.size()), body.data(), body.size());
}

// w asterisks: a value that does not fit.
void appendStars(Line& out, int w) { std::memset(out.room(width(w)), '*', width(w)); }

// Exact decimal rounding for the common fields, much cheaper than the general
// conversion: a finite double is m 2^e exactly (m below 2^53), so |v| 10^s
// is an integer ratio whose quotient, rounded half to even on the remainder,
// is the correctly rounded value, the same that std::to_chars gives. Only
// multiplications and shifts are used (a division by a constant compiles to
// a multiplication).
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

// A positive finite double as m 2^e, m below 2^53.
struct BinaryValue {
  unsigned long long m = 0;
  int e = 0;
};

BinaryValue binaryValue(double magnitude) {
  unsigned long long bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const unsigned long long fraction = bits & ((1ULL << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (1ULL << 52), biased - 1075};
}

// a / 10^t for t = 1..18 with the divisor a constant in each case, which the
// compiler turns into a multiplication (a division instruction by a power
// of ten from a table costs tens of cycles).
unsigned long long divideByPowerOfTen(unsigned long long a, int t) {
  switch (t) {
    case 1: return a / 10ULL;
    case 2: return a / 100ULL;
    case 3: return a / 1000ULL;
    case 4: return a / 10000ULL;
    case 5: return a / 100000ULL;
    case 6: return a / 1000000ULL;
    case 7: return a / 10000000ULL;
    case 8: return a / 100000000ULL;
    case 9: return a / 1000000000ULL;
    case 10: return a / 10000000000ULL;
    case 11: return a / 100000000000ULL;
    case 12: return a / 1000000000000ULL;
    case 13: return a / 10000000000000ULL;
    case 14: return a / 100000000000000ULL;
    case 15: return a / 1000000000000000ULL;
    case 16: return a / 10000000000000000ULL;
    case 17: return a / 100000000000000000ULL;
    case 18: return a / 1000000000000000000ULL;
    default: return a;
  }
}

#if defined(__SIZEOF_INT128__)
// quotient rounded half to even, given twice the remainder and the divisor.
unsigned long long roundedHalfToEven(unsigned long long quotient, Wide twiceRest, Wide divisor) {
  if (twiceRest > divisor || (twiceRest == divisor && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// round(magnitude 10^s), ties to even, for magnitude >= 0 below FastLargest
// and |s| <= FastScale; false when the result does not fit 64 bits or the
// magnitude is too small for this path.
bool roundScaled(double magnitude, int s, unsigned long long& n) {
  if (magnitude == 0.0) {
    n = 0;
    return true;
  }
  const BinaryValue b = binaryValue(magnitude);
  if (s >= 0) {
    // m 10^s 2^e: a product below 2^117, then a shift.
    const Wide scaled = static_cast<Wide>(b.m) * PowersOfTen[s];
    if (b.e >= 0) {
      const Wide q = scaled << b.e;  // exact: e <= 50 below 1e15
      if (q > static_cast<Wide>(~0ULL)) return false;
      n = static_cast<unsigned long long>(q);
      return true;
    }
    const int shift = -b.e;
    if (shift < 64) {
      // The usual case (magnitudes from about 1e-4 up): the quotient and the
      // remainder from the two 64-bit halves of the product.
      const unsigned long long high = static_cast<unsigned long long>(scaled >> 64);
      const unsigned long long low = static_cast<unsigned long long>(scaled);
      if ((high >> shift) != 0) return false;
      const unsigned long long q = (high << (64 - shift)) | (low >> shift);
      if (q == ~0ULL) return false;
      const unsigned long long rest = low & ((1ULL << shift) - 1);
      const unsigned long long half = 1ULL << (shift - 1);
      n = (rest > half || (rest == half && (q & 1) != 0)) ? q + 1 : q;
      return true;
    }
    if (shift >= 120) return false;
    const Wide q = scaled >> shift;
    if (q >= static_cast<Wide>(~0ULL)) return false;
    const Wide rest = scaled - (q << shift);
    n = roundedHalfToEven(static_cast<unsigned long long>(q), rest * 2, static_cast<Wide>(1) << shift);
    return true;
  }
  // m 2^e / 10^t: the integer part a = floor(m 2^e) divided by 10^t, the
  // remainder kept exactly as r 2^shift + (the bits shifted out of m).
  const unsigned long long powerOfTen = PowersOfTen[-s];
  if (b.e >= 0) {
    const unsigned long long a = b.m << b.e;  // exact: e <= 50 below 1e15
    const unsigned long long q = divideByPowerOfTen(a, -s);
    const unsigned long long r = a - q * powerOfTen;
    n = roundedHalfToEven(q, static_cast<Wide>(r) * 2, powerOfTen);
    return true;
  }
  const int shift = -b.e;
  if (shift >= 64) return false;  // tiny magnitudes: the general path
  const unsigned long long a = b.m >> shift;
  const unsigned long long low = b.m - (a << shift);
  const unsigned long long q = divideByPowerOfTen(a, -s);
  const unsigned long long r = a - q * powerOfTen;
  const Wide rest = (static_cast<Wide>(r) << shift) + low;
  n = roundedHalfToEven(q, rest * 2, static_cast<Wide>(powerOfTen) << shift);
  return true;
}
#else
// Targets without a 128-bit integer (32-bit x86: the 32-bit Windows DLL) take
// the general conversion for every field; it gives the same digits.
bool roundScaled(double, int, unsigned long long&) { return false; }
#endif

// 1e0 .. 1e22: the powers of ten a double holds exactly.
constexpr double ExactPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// round(magnitude 10^s), ties to even, from one floating-point product (or
// quotient, for s < 0) t. Below 2^48 every halfway point n + 0.5 is a double,
// and rounding is monotonic, so t lies on the same side of it as the exact
// value, or on it: only then (an exact tie, or a value next to one) does the
// exact path decide. t - floor(t) is exact.
bool roundScaledQuickly(double magnitude, int s, unsigned long long& n) {
  if (s > 22 || s < -22) return false;
  const double t = s >= 0 ? magnitude * ExactPowersOfTen[s] : magnitude / ExactPowersOfTen[-s];
  if (!(t < 0x1p48)) return false;
  const auto whole = static_cast<long long>(t);
  const double fraction = t - static_cast<double>(whole);
  if (fraction == 0.5) return false;
  n = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

// round(magnitude 10^s), ties to even: quickly where that is certain, else
// exactly; false when neither path can give it.
bool roundScaledValue(double magnitude, int s, unsigned long long& n) {
  return roundScaledQuickly(magnitude, s, n) || roundScaled(magnitude, s, n);
}

// "00" .. "99": digits are taken two at a time (division by the constant 100
// compiles to a multiplication).
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of u so that the last one is just before `end`;
// returns where the first one is.
char* digitsBefore(char* end, unsigned long long u) {
  while (u >= 100) {
    const unsigned long long pair = u % 100;
    u /= 100;
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * pair, 2);
  }
  if (u >= 10) {
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * u, 2);
  } else {
    *--end = static_cast<char>('0' + u);
  }
  return end;
}

// Writes exactly `count` digits of u (zeros in front) just before `end`;
// returns where the first one is and leaves in u what lies above them.
char* lowDigitsBefore(char* end, unsigned long long& u, int count) {
  for (; count >= 2; count -= 2) {
    const unsigned long long pair = u % 100;
    u /= 100;
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * pair, 2);
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + u % 10);
    u /= 10;
  }
  return end;
}

// Whether u has at most `count` decimal digits.
bool hasAtMostDigits(unsigned long long u, long long count) {
  if (count >= 20) return true;
  if (count == 19) return u < 10000000000000000000ULL;
  return count >= 1 && u < PowersOfTen[count];
}

// F w.d by the exact path; false outside its range. The text is written
// straight into the field's columns from its last digit backwards: the d
// decimals of n, the point, the digits left of it.
bool appendFixedFast(Line& out, double value, int w, int d) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < FastLargest) || d > 6) return false;
  unsigned long long n = 0;
  if (!roundScaledValue(magnitude, d, n)) return false;
  const bool negative = std::signbit(value);
  const std::size_t columns = width(w);
  // Digits left for n once the sign and the point are placed; at least one
  // digit stands before the point ("0.25").
  const long long digitRoom = static_cast<long long>(columns) - 1 - (negative ? 1 : 0);
  char* const field = out.room(columns);
  if (digitRoom < d + 1 || !hasAtMostDigits(n, digitRoom)) {
    std::memset(field, '*', columns);
    return true;
  }
  char* p = lowDigitsBefore(field + columns, n, d);
  *--p = '.';
  p = digitsBefore(p, n);
  if (negative) *--p = '-';
  return true;
}

// The exponent field 0.DDDE+ee from d significant digits and the exponent,
// written straight into the field's columns from its last character
// backwards.
void appendExponentForm(Line& out, bool negative, unsigned long long digits, int d,
                        int exponent, int w) {
  // "0." d digits and four characters of exponent ("E+ee" or "+eee").
  const std::size_t size = static_cast<std::size_t>(negative) + static_cast<std::size_t>(d) + 6;
  const std::size_t columns = width(w);
  char* const field = out.room(columns);
  unsigned long long mag = static_cast<unsigned long long>(exponent < 0 ? -exponent : exponent);
  if (size > columns || mag > 999) {
    std::memset(field, '*', columns);
    return;
  }
  char* p = field + columns;
  if (mag <= 99) {
    p -= 2;
    std::memcpy(p, DigitPairs + 2 * mag, 2);
    *--p = exponent < 0 ? '-' : '+';
    *--p = 'E';
  } else {
    // Three-digit exponent: the sign takes the place of the letter.
    p = lowDigitsBefore(p, mag, 3);
    *--p = exponent < 0 ? '-' : '+';
  }
  p = lowDigitsBefore(p, digits, d);
  *--p = '.';
  *--p = '0';
  if (negative) *--p = '-';
}

// floor(log10(2^p)) for |p| below 1000: log10(2) is about 1233 / 4096.
int floorLog10OfPowerOfTwo(int p) { return (p * 1233) >> 12; }

// E w.d by the exact path; false outside its range.
bool appendExponentFast(Line& out, double value, int w, int d) {
  const double magnitude = std::fabs(value);
  if (d > 15) return false;
  if (magnitude == 0.0) {
    appendExponentForm(out, std::signbit(value), 0, d, 0, w);
    return true;
  }
  if (!(magnitude < FastLargest) || magnitude < FastSmallest) return false;
  // k: the power of ten of the leading digit, first estimated from the
  // binary exponent and one power of ten, then corrected on the rounded
  // digits (which may also carry into a new digit).
  int k = floorLog10OfPowerOfTwo(binaryValue(magnitude).e + 52);
  if (k < -15) k = -15;
  if (k < 14 && magnitude >= PowersAsDoubles[k + 1 + 15]) ++k;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int s = d - 1 - k;
    if (s > FastScale || s < -FastScale) return false;
    unsigned long long n = 0;
    if (!roundScaledValue(magnitude, s, n)) return false;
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

// Wider decimal counts never fit a line.
constexpr int MaxFixedDecimals = 40;

void appendF(Line& out, double value, int w, int d) {
  if (w <= 0) return;
  if (d < 0) d = 0;
  // The shortest possible result is "0." followed by d digits.
  if (!std::isfinite(value) || static_cast<long long>(d) + 2 > w || d > MaxFixedDecimals) {
    appendStars(out, w);
    return;
  }
  if (appendFixedFast(out, value, w, d)) return;
  std::string body = fixedText(value, d);
  if (d == 0) body.push_back('.');
  appendRightAligned(out, body, w);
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
  const std::string text = scientificText(value, d - 1);
  const std::size_t ePos = text.find('e');
  const bool negative = text[0] == '-';

  // D.DDD x 10^e is 0.DDDD x 10^(e+1); zero keeps exponent 0. The text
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
  longer_.resize(old + n, ' ');
  return longer_.data() + old;
}

Line::Line() { std::memset(buffer_, ' ', Room); }

std::string_view Line::view() const {
  return isLonger_ ? std::string_view(longer_) : std::string_view(buffer_, size_);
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

}  // namespace zirpo::internal
