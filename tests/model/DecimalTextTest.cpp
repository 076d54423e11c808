#include "model/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zirpo::internal {
namespace {

// The exact conversions give what the C++ library's correctly rounded ones
// give, byte for byte and bit for bit, over a million conversions of doubles
// of every kind (any bit pattern, subnormals, whole numbers past 2^53, short
// decimals and the values next to them).

std::string libraryText(double v) {
  char buf[400];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string libraryText(double v, std::chars_format format, int precision) {
  char buf[400];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, format, precision).ptr);
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A quarter of a million doubles: every 64th any finite bit pattern (most of them far
// beyond the values of a pile and slow to expand exactly), the others short
// decimals, exact binary fractions, whole numbers and their neighbours.
std::vector<double> manyDoubles() {
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> power(-30, 30);
  std::uniform_int_distribution<long long> integer(0, 1LL << 60);
  std::uniform_int_distribution<int> halvings(-70, 70);
  std::bernoulli_distribution negative(0.3);
  std::vector<double> values;
  for (int k = 0; k < 250000; ++k) {
    double v = 0.0;
    switch (k % 64 == 0 ? 0 : 1 + k % 3) {
      case 0: {
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) v = 1.5;
        break;
      }
      case 1:
        v = static_cast<double>(integer(random) % 100000000) * std::pow(10.0, power(random));
        break;
      case 2:
        v = std::ldexp(static_cast<double>(integer(random)), halvings(random));
        break;
      default:
        v = std::nextafter(static_cast<double>(integer(random) % 1000000) / std::pow(10.0, power(random) % 8),
                           negative(random) ? 0.0 : 1e300);
        break;
    }
    values.push_back(negative(random) ? -v : v);
  }
  for (double v : {0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 2.225073858507201e-308,
                   std::numeric_limits<double>::max(), 1e22, 1e23, 9007199254740993.0, 0.1, 0.5, 2.5,
                   123456789012345680000.0, 1e16, 12345678901234568.0, 0.001, 0.0001, 1e-5}) {
    values.push_back(v);
  }
  return values;
}

TEST(DecimalText, FormattingAgreesWithTheLibrary) {
  const std::vector<double> values = manyDoubles();
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<int> precision(0, 20);
  for (std::size_t k = 0; k < values.size(); ++k) {
    const double v = values[k];
    ASSERT_EQ(shortestText(v), libraryText(v)) << v;
    const int p = precision(random);
    ASSERT_EQ(fixedText(v, p), libraryText(v, std::chars_format::fixed, p)) << v << " fixed " << p;
    ASSERT_EQ(scientificText(v, p), libraryText(v, std::chars_format::scientific, p)) << v << " e " << p;
    ASSERT_EQ(generalText(v, p), libraryText(v, std::chars_format::general, p)) << v << " g " << p;
    // The precisions the plausibility warnings use.
    if (k % 16 == 0) {
      ASSERT_EQ(fixedText(v, 6), libraryText(v, std::chars_format::fixed, 6)) << v;
      ASSERT_EQ(generalText(v, 6), libraryText(v, std::chars_format::general, 6)) << v;
    }
  }
}

// Reads the shortest text, the text of 17 and of 25 significant digits, and
// the text of the midpoints between neighbours (exact ties, where the reading
// rounds to even).
TEST(DecimalText, ReadingAgreesWithTheLibrary) {
  const auto expectRead = [](const std::string& text) {
    double expected = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
    double value = 0.0;
    const DecimalRead read = readDecimal(text, value);
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(expected)) {
      EXPECT_EQ(read, DecimalRead::OutOfRange) << text;
      return;
    }
    ASSERT_EQ(result.ec, std::errc()) << text;
    ASSERT_EQ(read, DecimalRead::Done) << text;
    ASSERT_TRUE(sameBits(value, expected)) << text << " read as " << value << ", library " << expected;
  };
  const std::vector<double> values = manyDoubles();
  for (std::size_t k = 0; k < values.size(); ++k) {
    const double v = values[k];
    expectRead(shortestText(v));
    if (k % 4 == 0) expectRead(scientificText(v, 16));  // 17 digits
    if (k % 8 == 1) expectRead(scientificText(v, 24));
    if (k % 32 == 3 && v != 0.0) {
      // The exact midpoint to the next double up.
      const double next = std::nextafter(v, v > 0 ? 1e308 * 10 : -1e308 * 10);
      if (std::isfinite(next)) {
        const long double middle = (static_cast<long double>(v) + next) / 2;
        char buf[1200];
        std::snprintf(buf, sizeof buf, "%.800Le", middle);
        expectRead(buf);
      }
    }
  }
  for (const char* text : {"0", "-0", "0.000", "1e400", "-1e400", "1e-400", "2.4703282292062327e-324",
                           "2.4703282292062328e-324", "4.9e-324", "1.7976931348623158e308",
                           "1.7976931348623159e308", "000123.4500e2", ".5", "5.", "1e+0",
                           "9007199254740993", "9007199254740992.9999999999999999999999"}) {
    expectRead(text);
  }
}

// The form the exact reading takes, and nothing else: no "inf", "nan",
// hexadecimal, Fortran D exponent, lone sign or point, or text around it.
TEST(DecimalText, TheFormReadingTakes) {
  for (const char* text : {"0", "-1", "+2.5", "3.", ".5", "-.5", "1e5", "1E-05", "2.5e+300", "007"}) {
    EXPECT_TRUE(isDecimalForm(text)) << text;
  }
  for (const char* text : {"", "-", ".", "e5", "1e", "1e+", "inf", "nan", "0x1p3", "1d5", "+-1", "1 ", " 1",
                           "1.2.3", "1e5.0", "--1"}) {
    EXPECT_FALSE(isDecimalForm(text)) << text;
  }
}

}  // namespace
}  // namespace zirpo::internal
