#include "model/DecimalText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace zirpo::internal {
namespace {

// A non-negative decimal 0.d1d2d3... x 10^point: no leading or trailing zero
// digits; no digits at all for zero.
struct Decimal {
  std::string digits;
  int point = 0;
};

// The digit at `index` (0 is the first), '0' outside the digits.
char digitAt(const Decimal& d, long index) {
  return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

void dropTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// m x 2^e exactly, by a big number in base 10^9 (least significant first):
// 2^e multiplied in for e >= 0, 5^-e for e < 0 with the point moved -e places.
Decimal exactDecimal(std::uint64_t m, int e) {
  constexpr std::uint32_t Base = 1000000000;
  std::vector<std::uint32_t> limbs;
  for (std::uint64_t rest = m; rest != 0; rest /= Base) limbs.push_back(static_cast<std::uint32_t>(rest % Base));
  const auto multiply = [&limbs](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % Base);
      carry = product / Base;
    }
    for (; carry != 0; carry /= Base) limbs.push_back(static_cast<std::uint32_t>(carry % Base));
  };
  // Factors below 2^31 keep a limb's product and carry within 64 bits.
  for (int left = e > 0 ? e : -e; left > 0;) {
    const int step = left < 13 ? left : 13;  // 2^13 and 5^13 are both below 2^31
    std::uint32_t factor = 1;
    for (int k = 0; k < step; ++k) factor *= e > 0 ? 2 : 5;
    multiply(factor);
    left -= step;
  }
  Decimal d;
  if (limbs.empty()) return d;
  d.digits = std::to_string(limbs.back());
  for (std::size_t k = limbs.size() - 1; k-- > 0;) {
    const std::string part = std::to_string(limbs[k]);
    d.digits.append(9 - part.size(), '0');
    d.digits += part;
  }
  d.point = static_cast<int>(d.digits.size()) + (e < 0 ? e : 0);
  dropTrailingZeros(d);
  return d;
}

// A finite double's magnitude as m x 2^e.
struct Binary {
  std::uint64_t m;
  int e;
  int biasedExponent;
};

Binary binaryOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074, 0};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075, biased};
}

// The first `keep` digits, one unit of the last of them added when `up`.
Decimal cut(const Decimal& d, long keep, bool up) {
  Decimal r;
  r.point = d.point;
  if (keep > 0) {
    for (long k = 0; k < keep; ++k) r.digits.push_back(digitAt(d, k));
  }
  if (up) {
    long k = static_cast<long>(r.digits.size()) - 1;
    for (; k >= 0 && r.digits[static_cast<std::size_t>(k)] == '9'; --k) r.digits[static_cast<std::size_t>(k)] = '0';
    if (k >= 0) {
      ++r.digits[static_cast<std::size_t>(k)];
    } else {
      // All nines (or nothing kept): one unit of the next place up.
      r.digits.insert(r.digits.begin(), '1');
      r.point += 1;
    }
  }
  dropTrailingZeros(r);
  return r;
}

// Rounded to `keep` digits (a place left of the first digit when keep <= 0),
// ties to even.
Decimal rounded(const Decimal& d, long keep) {
  const long size = static_cast<long>(d.digits.size());
  if (keep >= size) return d;
  if (keep < 0) return Decimal{};  // below a tenth of the unit kept
  const char next = digitAt(d, keep);
  const bool moreAfter = size > keep + 1;  // the last digit is never zero
  const bool lastOdd = keep > 0 && (digitAt(d, keep - 1) - '0') % 2 == 1;
  return cut(d, keep, next > '5' || (next == '5' && (moreAfter || lastOdd)));
}

int compare(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty()) return static_cast<int>(!a.digits.empty()) - static_cast<int>(!b.digits.empty());
  if (a.point != b.point) return a.point < b.point ? -1 : 1;
  const std::size_t size = a.digits.size() > b.digits.size() ? a.digits.size() : b.digits.size();
  for (std::size_t k = 0; k < size; ++k) {
    const char x = digitAt(a, static_cast<long>(k));
    const char y = digitAt(b, static_cast<long>(k));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Halfway to the next double up and down.
Decimal midpointAbove(const Binary& b) { return exactDecimal(2 * b.m + 1, b.e - 1); }

Decimal midpointBelow(const Binary& b) {
  // Just above a power of two the next double down is half as far away.
  if (b.m == (std::uint64_t{1} << 52) && b.biasedExponent > 1) return exactDecimal(4 * b.m - 1, b.e - 2);
  return exactDecimal(2 * b.m - 1, b.e - 1);
}

void appendExponent(std::string& out, int exponent) {
  out.push_back('e');
  out.push_back(exponent < 0 ? '-' : '+');
  const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (digits.size() < 2) out.push_back('0');
  out += digits;
}

std::string sign(double value) { return std::signbit(value) ? "-" : ""; }

}  // namespace

std::string fixedText(double value, int decimals) {
  const Binary b = binaryOf(value);
  const Decimal exact = exactDecimal(b.m, b.e);
  const Decimal r = rounded(exact, static_cast<long>(exact.point) + decimals);
  std::string out = sign(value);
  if (r.point <= 0) out.push_back('0');
  for (long k = 0; k < r.point; ++k) out.push_back(digitAt(r, k));
  if (decimals > 0) out.push_back('.');
  for (long k = 0; k < decimals; ++k) out.push_back(digitAt(r, r.point + k));
  return out;
}

std::string scientificText(double value, int decimals) {
  const Binary b = binaryOf(value);
  const Decimal r = rounded(exactDecimal(b.m, b.e), static_cast<long>(decimals) + 1);
  std::string out = sign(value);
  out.push_back(digitAt(r, 0));
  if (decimals > 0) out.push_back('.');
  for (long k = 1; k <= decimals; ++k) out.push_back(digitAt(r, k));
  appendExponent(out, r.digits.empty() ? 0 : r.point - 1);
  return out;
}

std::string generalText(double value, int precision) {
  if (precision == 0) precision = 1;
  const Binary b = binaryOf(value);
  const Decimal r = rounded(exactDecimal(b.m, b.e), precision);
  const int exponent = r.digits.empty() ? 0 : r.point - 1;
  std::string text = precision > exponent && exponent >= -4 ? fixedText(value, precision - 1 - exponent)
                                                            : scientificText(value, precision - 1);
  // Without '#', trailing zeros after the point go, and the point with them.
  const std::size_t e = text.find('e');
  std::string tail = e == std::string::npos ? "" : text.substr(e);
  text.erase(text.size() - tail.size());
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text + tail;
}

std::string shortestText(double value) {
  const Binary b = binaryOf(value);
  const Decimal exact = exactDecimal(b.m, b.e);
  if (exact.digits.empty()) return sign(value) + "0";
  // The decimals that read back to `value`: between the midpoints to its
  // neighbours, the midpoints themselves too when its mantissa is even.
  const Decimal low = midpointBelow(b);
  const Decimal high = midpointAbove(b);
  const bool inclusive = b.m % 2 == 0;
  const auto readsBack = [&](const Decimal& d) {
    const int lo = compare(d, low);
    const int hi = compare(d, high);
    return inclusive ? lo >= 0 && hi <= 0 : lo > 0 && hi < 0;
  };
  Decimal shortest = exact;
  for (long n = 1; n <= 17; ++n) {
    // The nearest n digits, else the n digits on the other side of `value`.
    const Decimal nearest = rounded(exact, n);
    if (readsBack(nearest)) {
      shortest = nearest;
      break;
    }
    const Decimal other = cut(exact, n, compare(nearest, exact) < 0);
    if (readsBack(other)) {
      shortest = other;
      break;
    }
  }
  const long n = static_cast<long>(shortest.digits.size());
  const long point = shortest.point;
  const long exponent = point - 1;
  const long exponentDigits = static_cast<long>(std::to_string(exponent < 0 ? -exponent : exponent).size());
  const long scientificSize = n + (n > 1 ? 1 : 0) + 2 + (exponentDigits < 2 ? 2 : exponentDigits);
  const long fixedSize = point >= n ? point : (point > 0 ? n + 1 : 2 - point + n);
  std::string out = sign(value);
  if (fixedSize <= scientificSize) {
    if (point >= n) {
      // A whole number: its exact digits, as the C++ library writes it.
      for (long k = 0; k < exact.point; ++k) out.push_back(digitAt(exact, k));
    } else if (point > 0) {
      out += shortest.digits.substr(0, static_cast<std::size_t>(point)) + "." +
             shortest.digits.substr(static_cast<std::size_t>(point));
    } else {
      out += "0." + std::string(static_cast<std::size_t>(-point), '0') + shortest.digits;
    }
    return out;
  }
  out.push_back(shortest.digits[0]);
  if (n > 1) out += "." + shortest.digits.substr(1);
  appendExponent(out, static_cast<int>(exponent));
  return out;
}

bool isDecimalForm(std::string_view s) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < n && isDigit(s[i])) ++i, ++mantissaDigits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == n;
}

DecimalRead readDecimal(std::string_view text, double& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  Decimal d;
  long point = 0;
  bool afterPoint = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    if (d.digits.empty() && c == '0') {
      if (afterPoint) --point;  // a leading zero after the point
      continue;
    }
    d.digits.push_back(c);
    if (!afterPoint) ++point;
  }
  long exponent = 0;  // held near a million at most: far outside a double's range anyway
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  dropTrailingZeros(d);
  if (d.digits.empty()) {
    value = negative ? -0.0 : 0.0;
    return DecimalRead::Done;
  }
  d.point = static_cast<int>(point + exponent);
  // Beyond 10^310 every double is passed; below 10^-325 the result is zero.
  if (point + exponent > 310) return DecimalRead::OutOfRange;
  if (point + exponent < -325) return DecimalRead::OutOfRange;

  // A first guess from at most 19 digits, then double by double to the one
  // whose midpoints to its neighbours enclose the decimal (ties to even).
  std::uint64_t leading = 0;
  const long used = static_cast<long>(d.digits.size()) < 19 ? static_cast<long>(d.digits.size()) : 19;
  for (long k = 0; k < used; ++k) leading = leading * 10 + static_cast<std::uint64_t>(digitAt(d, k) - '0');
  long scale = d.point - used;
  double guess = static_cast<double>(leading);
  for (; scale > 200; scale -= 200) guess *= 1e200;
  for (; scale < -200; scale += 200) guess *= 1e-200;
  guess *= std::pow(10.0, static_cast<double>(scale));
  if (!std::isfinite(guess)) guess = std::numeric_limits<double>::max();
  if (guess == 0.0) guess = std::numeric_limits<double>::denorm_min();
  for (;;) {
    const Binary b = binaryOf(guess);
    const bool odd = b.m % 2 == 1;
    const int above = compare(d, midpointAbove(b));
    if (above > 0 || (above == 0 && odd)) {
      guess = std::nextafter(guess, std::numeric_limits<double>::infinity());
      if (std::isinf(guess)) return DecimalRead::OutOfRange;
      continue;
    }
    const int below = compare(d, midpointBelow(b));
    if (below < 0 || (below == 0 && odd)) {
      guess = std::nextafter(guess, 0.0);
      if (guess == 0.0) return DecimalRead::OutOfRange;
      continue;
    }
    break;
  }
  value = negative ? -guess : guess;
  return DecimalRead::Done;
}

}  // namespace zirpo::internal
