#include "model/Field.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include <cmath>

#include <charconv>

#include <clocale>
#include <climits>
#include <limits>
#include <string>

#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RealCase {
  double value;
  int w;
  int d;
  const char* expected;
};

struct IntCase {
  long long value;
  int w;
  int m;
  const char* expected;
};

std::string describe(double v, int w, int d) {
  return "value " + std::to_string(v) + " w " + std::to_string(w) + " d " + std::to_string(d);
}

TEST(FieldF, Table) {
  const RealCase cases[] = {
      // Ties of exactly representable values go to the even digit.
      {2.25, 5, 1, "  2.2"},
      {0.125, 5, 2, " 0.12"},
      {0.375, 5, 2, " 0.38"},
      {2.5, 4, 0, "  2."},
      {3.5, 4, 0, "  4."},
      // Decimal-looking ties are decided by the exact binary value.
      {0.35, 6, 1, "   0.3"},     // 0.34999999999999997...
      {0.05, 6, 1, "   0.1"},     // 0.05000000000000000277...
      {-2.675, 6, 2, " -2.67"},   // -2.67499999999999982...
      {-12.345, 8, 2, "  -12.35"},  // -12.34500000000000063...
      {123.456, 10, 3, "   123.456"},
      // Below one: the zero before the point is always written.
      {0.5, 4, 2, "0.50"},
      {0.5, 3, 2, "***"},
      {-0.5, 5, 2, "-0.50"},
      {-0.5, 4, 2, "****"},
      // Zero, and negatives that round to zero keep their sign.
      {0.0, 7, 2, "   0.00"},
      {0.001, 7, 2, "   0.00"},
      {-0.001, 7, 2, "  -0.00"},
      {-0.0, 7, 2, "  -0.00"},
      // No decimals: the point is still written.
      {3.0, 5, 0, "   3."},
      {0.4, 5, 0, "   0."},
      {-0.4, 5, 0, "  -0."},
      {-17.0, 4, 0, "-17."},
      {-17.0, 3, 0, "***"},
      // Exact fit and one past it.
      {9999.994, 7, 2, "9999.99"},
      {9999.995, 7, 2, "*******"},  // 9999.99500000000080... rounds to 10000.00
      {-999.994, 7, 2, "-999.99"},
      {-9999.99, 7, 2, "*******"},
      {1.0e6, 7, 2, "*******"},
      {1.0e6, 10, 2, "1000000.00"},
      // Not a number to print.
      {kNaN, 6, 2, "******"},
      {kInf, 6, 2, "******"},
      {-kInf, 6, 2, "******"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(describe(c.value, c.w, c.d));
    EXPECT_EQ(fieldF(c.value, c.w, c.d), c.expected);
  }
}

TEST(FieldF, HugeValueOverflowsWithoutTrouble) {
  EXPECT_EQ(fieldF(std::numeric_limits<double>::max(), 12, 3), "************");
  EXPECT_EQ(fieldF(-std::numeric_limits<double>::max(), 8, 0), "********");
}

TEST(FieldE, Table) {
  const RealCase cases[] = {
      {29000.0, 9, 3, "0.290E+05"},
      {9999999.0, 9, 2, " 0.10E+08"},
      {-29000.0, 10, 3, "-0.290E+05"},
      {-29000.0, 9, 3, "*********"},
      {0.0, 9, 3, "0.000E+00"},
      {-0.0, 10, 3, "-0.000E+00"},
      {0.001, 9, 2, " 0.10E-02"},
      {123456.0, 12, 4, "  0.1235E+06"},
      {29000.0, 8, 1, " 0.3E+05"},
      {1.0, 9, 3, "0.100E+01"},
      // Rounding carries into the exponent.
      {0.99995, 10, 3, " 0.100E+01"},
      {-999.96, 10, 3, "-0.100E+04"},
      // Ties of exactly representable values go to the even digit.
      {0.125, 8, 2, "0.12E+00"},
      {0.375, 8, 2, "0.38E+00"},
      {-0.0625, 10, 2, " -0.62E-01"},
      // Three-digit exponents drop the letter.
      {1.0e100, 10, 3, " 0.100+101"},
      {1.0e-100, 10, 3, " 0.100E-99"},
      {1.0e-101, 10, 3, " 0.100-100"},
      {std::numeric_limits<double>::denorm_min(), 9, 3, "0.494-323"},
      // Too narrow, no digits asked for, or not a number.
      {1.0, 8, 3, "********"},
      {1.0, 8, 0, "********"},
      {kNaN, 9, 3, "*********"},
      {-kInf, 9, 3, "*********"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(describe(c.value, c.w, c.d));
    EXPECT_EQ(fieldE(c.value, c.w, c.d), c.expected);
  }
}

TEST(FieldI, Table) {
  const IntCase cases[] = {
      {5, 5, 1, "    5"},
      {0, 4, 1, "   0"},
      {-123, 5, 1, " -123"},
      // Exact fit and one past it.
      {123, 3, 1, "123"},
      {1234, 3, 1, "***"},
      {-123, 4, 1, "-123"},
      {-123, 3, 1, "***"},
      // Minimum digits: leading zeros after the sign.
      {5, 5, 2, "   05"},
      {-5, 4, 2, " -05"},
      {-5, 3, 2, "-05"},
      {-5, 3, 3, "***"},
      {42, 6, 4, "  0042"},
      {12345, 6, 3, " 12345"},
      {5, 2, 3, "**"},
      // m = 0 writes zero as blanks only.
      {0, 4, 0, "    "},
      {7, 4, 0, "   7"},
      // The extremes of the type.
      {LLONG_MIN, 20, 1, "-9223372036854775808"},
      {LLONG_MAX, 19, 1, "9223372036854775807"},
      {LLONG_MIN, 19, 1, "*******************"},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value) + " w " + std::to_string(c.w) + " m " +
                 std::to_string(c.m));
    EXPECT_EQ(fieldI(c.value, c.w, c.m), c.expected);
  }
}

TEST(FieldA, TruncatesAndPadsRight) {
  EXPECT_EQ(fieldA("abc", 6), "abc   ");
  EXPECT_EQ(fieldA("abcdef", 3), "abc");
  EXPECT_EQ(fieldA("abc", 3), "abc");
  EXPECT_EQ(fieldA("", 2), "  ");
  EXPECT_EQ(fieldA("abc", 0), "");
}

TEST(TrimRight, DropsTrailingBlanksOnly) {
  EXPECT_EQ(trimRight("PILE 1   "), "PILE 1");
  EXPECT_EQ(trimRight("  a b "), "  a b");
  EXPECT_EQ(trimRight("    "), "");
  EXPECT_EQ(trimRight(""), "");
  EXPECT_EQ(trimRight("x"), "x");
}

TEST(Line, BuildsFieldsLeftToRight) {
  const std::string line = Line()
                               .x(2)
                               .t("L =")
                               .f(12.5, 7, 2)
                               .x(1)
                               .e(29000.0, 10, 3)
                               .t(" n:")
                               .i(7, 3)
                               .a("pile", 6)
                               .f(1.0e6, 7, 2)
                               .t("| ")
                               .str();
  EXPECT_EQ(line, "  L =  12.50  0.290E+05 n:  7pile  *******| ");
  EXPECT_EQ(Line().str(), "");
  EXPECT_EQ(Line().x(0).t("").str(), "");
}

// Restores the "C" locale however the test ends.
struct CLocaleAtExit {
  ~CLocaleAtExit() { std::setlocale(LC_ALL, "C"); }
};

TEST(Field, OutputIgnoresTheProcessLocale) {
  CLocaleAtExit restore;
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    // CI machines must have it (.ci/run generates it); elsewhere it may be missing.
    if (test::runningInCi()) FAIL() << "locale de_DE.UTF-8 is not installed, and CI=true";
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  }
  EXPECT_EQ(fieldF(1234.5, 9, 2), "  1234.50");
  EXPECT_EQ(fieldF(-0.25, 6, 3), "-0.250");
  EXPECT_EQ(fieldE(29000.0, 10, 3), " 0.290E+05");
  EXPECT_EQ(fieldI(1234567, 9), "  1234567");
  EXPECT_EQ(Line().f(2.5, 5, 1).i(12, 4, 3).str(), "  2.5 012");
}

// The field writer's exact decimal rounding agrees with the standard
// library's correctly rounded conversion (std::to_chars, ties to even on the
// exact binary value) over a million values of every size the report prints,
// exact ties among them.
std::string fixedByLibrary(double v, int d) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
  std::string body(buf, r.ptr);
  if (d == 0) body.push_back('.');
  return body;
}

std::string exponentByLibrary(double v, int d) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, d - 1);
  const std::string sci(buf, r.ptr);
  const std::size_t e = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  for (std::size_t k = negative ? 1 : 0; k < e; ++k)
    if (sci[k] != '.') digits.push_back(sci[k]);
  int exponent = std::stoi(sci.substr(e + 1));
  if (v != 0.0) ++exponent;
  const int mag = std::abs(exponent);
  std::string text = std::string(negative ? "-" : "") + "0." + digits;
  if (mag <= 99) {
    text += std::string("E") + (exponent < 0 ? "-" : "+") + (mag < 10 ? "0" : "") + std::to_string(mag);
  } else {
    text += std::string(exponent < 0 ? "-" : "+") + std::to_string(mag);
  }
  return text;
}

std::string trimmed(const std::string& field) { return field.substr(field.find_first_not_of(' ')); }

TEST(Field, ExactRoundingAgreesWithTheLibrary) {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> power(-16, 15);
  std::uniform_int_distribution<int> decimals(0, 6);
  std::uniform_int_distribution<int> digits(1, 8);
  std::bernoulli_distribution negative(0.3);
  for (int k = 0; k < 1000000; ++k) {
    double v = mantissa(random) * std::pow(10.0, power(random));
    if (k % 4 == 0) v = std::round(v * 1000.0) / 1000.0 + 0.0005;  // near a tie
    if (k % 8 == 0) v = std::ldexp(std::round(std::ldexp(v, 4)), -4);  // exact binary ties
    if (negative(random)) v = -v;
    const int d = decimals(random);
    const int e = digits(random);
    ASSERT_EQ(trimmed(fieldF(v, 60, d)), fixedByLibrary(v, d)) << v << " F d=" << d;
    ASSERT_EQ(trimmed(fieldE(v, 40, e)), exponentByLibrary(v, e)) << v << " E d=" << e;
  }
  for (double v : {0.125, 2.5, 0.0, -0.0, 9.9995, 0.99995, 999999999999999.9, 1e-16, 5e-324}) {
    for (int d = 0; d <= 6; ++d) EXPECT_EQ(trimmed(fieldF(v, 60, d)), fixedByLibrary(v, d)) << v;
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(trimmed(fieldE(v, 40, d)), exponentByLibrary(v, d)) << v;
  }
}

// The library's digits right-aligned in w columns, or w asterisks.
std::string inColumns(const std::string& body, int w) {
  const std::size_t n = static_cast<std::size_t>(w);
  return body.size() > n ? std::string(n, '*') : std::string(n - body.size(), ' ') + body;
}

// At the widths the report and plot file print, a million values again, half
// of them exact halfway cases: binary fractions cut in their last halving
// digit (F) and integers ending in 5 where the significant digits end (E,
// whose digits then come from a division rather than a product). Values
// too wide for their columns must give asterisks, as the library's digits
// would not fit either.
TEST(Field, ReportWidthsAgreeWithTheLibrary) {
  struct Width {
    int w;
    int d;
  };
  const Width fixed[] = {{7, 2}, {8, 1}, {9, 1}, {9, 2}, {9, 3}, {10, 2}, {8, 3}, {12, 4}};
  const Width exponent[] = {{10, 3}, {11, 4}, {16, 4}, {17, 4}, {18, 4}, {19, 4}};
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> power(-7, 9);
  std::uniform_int_distribution<long long> integer(0, 1LL << 24);
  std::uniform_int_distribution<int> halvings(1, 14);
  std::uniform_int_distribution<int> zeros(0, 9);
  std::bernoulli_distribution negative(0.3);
  for (int k = 0; k < 1000000; ++k) {
    double v = 0.0;
    switch (k % 4) {
      case 0:
        v = mantissa(random) * std::pow(10.0, power(random));
        break;
      case 1:  // n / 2^j: a tie wherever the decimals stop at its last 5
        v = std::ldexp(static_cast<double>(integer(random)), -halvings(random));
        break;
      case 2:  // (2n + 1) 5 10^t: a tie where the significant digits stop
        v = static_cast<double>(2 * (integer(random) % 100000) + 1) * 5.0 * std::pow(10.0, zeros(random));
        break;
      default:  // next to a tie on either side
        v = std::nextafter(std::ldexp(static_cast<double>(integer(random)), -halvings(random)),
                           negative(random) ? 0.0 : 1e300);
        break;
    }
    if (negative(random)) v = -v;
    const Width& f = fixed[static_cast<std::size_t>(k) % std::size(fixed)];
    const Width& e = exponent[static_cast<std::size_t>(k) % std::size(exponent)];
    ASSERT_EQ(fieldF(v, f.w, f.d), inColumns(fixedByLibrary(v, f.d), f.w)) << v << " F" << f.w << "." << f.d;
    ASSERT_EQ(fieldE(v, e.w, e.d), inColumns(exponentByLibrary(v, e.d), e.w)) << v << " E" << e.w << "." << e.d;
  }
}

// Values a few units in the last place from a decimal halfway point, on both
// sides: the quick rounding from one floating-point product must leave every
// one of them to the exact path or round it as the library does.
TEST(Field, ValuesNextToDecimalHalvesAgreeWithTheLibrary) {
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<long long> integer(0, 99999999);
  std::uniform_int_distribution<int> decimals(0, 6);
  std::uniform_int_distribution<int> steps(-4, 4);
  std::bernoulli_distribution negative(0.3);
  for (int k = 0; k < 300000; ++k) {
    const int d = decimals(random);
    const double halfway = (static_cast<double>(integer(random)) + 0.5) / std::pow(10.0, d);
    double v = halfway;
    const int n = steps(random);
    for (int step = 0; step < std::abs(n); ++step) v = std::nextafter(v, n < 0 ? 0.0 : 1e300);
    if (negative(random)) v = -v;
    // The same value as an exponent field rounds at the same place when its
    // significant digits end there.
    const int significant = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1 + d;
    ASSERT_EQ(trimmed(fieldF(v, 60, d)), fixedByLibrary(v, d)) << v << " F d=" << d;
    if (significant >= 1 && significant <= 15) {
      ASSERT_EQ(trimmed(fieldE(v, 40, significant)), exponentByLibrary(v, significant))
          << v << " E d=" << significant;
    }
  }
}

}  // namespace
}  // namespace zirpo::internal
