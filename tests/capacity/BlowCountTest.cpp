#include "capacity/BlowCount.h"

#include <gtest/gtest.h>

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-9;
constexpr double None = -1.0;  // no friction angle derived yet in the pass

// The three worked values of the chart.
TEST(FrictionAngleFromBlowCount, WorkedValues) {
  // N = 20, s = 10 psi: fB = 36, chart 36 + 10 (45 - 36) / 20 = 40.5; bound at
  // N = 20 is 37.5 (0 psi) and 32.5 (40 psi), at 10 psi 36.25.
  EXPECT_NEAR(frictionAngleFromBlowCount(20.0, 10.0, None), 36.25, Tol);
  // N = 8, s = 30 psi: chart 30 + 0.5 (8 - 6) = 31; bound 34 and 29, at 30 psi 30.25.
  EXPECT_NEAR(frictionAngleFromBlowCount(8.0, 30.0, None), 30.25, Tol);
  // N = 4, s = 0: curve C gives 34, bounded at 32.
  EXPECT_NEAR(frictionAngleFromBlowCount(4.0, 0.0, None), 32.0, Tol);
}

TEST(FrictionAngleFromBlowCount, CurvesHoldTheirEndValues) {
  EXPECT_NEAR(blowCountCurveC(3.0), 33.0, Tol);   // between (2, 32) and (4, 34)
  EXPECT_NEAR(blowCountCurveC(25.0), 45.0, Tol);  // 45 above N = 20
  EXPECT_NEAR(blowCountCurveB(3.0), 30.0, Tol);   // 30 up to N = 6
  EXPECT_NEAR(blowCountCurveB(22.5), 36.5, Tol);  // between (20, 36) and (25, 37)
  EXPECT_NEAR(blowCountCurveB(60.0), 45.0, Tol);  // 45 above N = 55
  EXPECT_NEAR(blowCountCurveA(12.5), 31.5, Tol);
  EXPECT_NEAR(blowCountCurveA(95.0), 44.0, Tol);
}

TEST(FrictionAngleFromBlowCount, UpperBoundInterpolatesInBlowCountAndStress) {
  EXPECT_NEAR(blowCountUpperBound(2.0, 0.0), 30.0, Tol);    // held below N = 3
  EXPECT_NEAR(blowCountUpperBound(70.0, 40.0), 38.0, Tol);  // held above N = 60
  EXPECT_NEAR(blowCountUpperBound(8.0, 0.0), 34.0, Tol);    // 32 + 3 x 4 / 6
  EXPECT_NEAR(blowCountUpperBound(8.0, 50.0), 29.0, Tol);   // 40 psi curve above 40 psi
  EXPECT_NEAR(blowCountUpperBound(20.0, 10.0), 36.25, Tol);
}

struct ChartCase {
  const char* band;
  double n;
  double s;
  double expected;
};

// One case per rule of the chart (previous = 33 where the chart returns it).
TEST(FrictionAngleFromBlowCount, ChartValueByBand) {
  const ChartCase cases[] = {
      // s <= 20 psi
      {"N < 6: fC - (s/20)(fC - 30), 16 + 0.5 x 14", 1.0, 10.0, 23.0},
      {"6 <= N < 20: fC - (fC - fB) s/20, 38 - 6 x 0.9", 10.0, 18.0, 32.6},
      {"20 <= N < 55: fB + (20 - s)(45 - fB)/20, 44 + 15/20", 50.0, 5.0, 44.75},
      {"N = 55: 10..55 rule extrapolated, 45 + 10 x 6 / 20", 55.0, 10.0, 48.0},
      {"55 < N < 90: fA + (40 - s)(45 - fA)/20, 42 + 30 x 3 / 20", 70.0, 10.0, 46.5},
      {"N >= 90", 90.0, 10.0, 50.0},
      // 20 < s < 40 psi
      {"N <= 6", 5.0, 30.0, 30.0},
      {"6 < N < 10: 30 + 0.5 (N - 6)", 8.0, 30.0, 31.0},
      {"10 <= N <= 55: fB - (s - 20)(fB - fA)/20, 39 - 10 x 3 / 20", 30.0, 30.0, 37.5},
      {"55 < N < 90: 42 + 10 x 3 / 20", 70.0, 30.0, 43.5},
      {"N > 90", 95.0, 30.0, 50.0},
      {"N = 90: previous", 90.0, 30.0, 33.0},
      // s >= 40 psi
      {"10 < N < 90: fA", 12.5, 50.0, 31.5},
      {"N <= 10: previous", 10.0, 40.0, 33.0},
      {"N >= 90: previous", 90.0, 45.0, 33.0},
  };
  for (const ChartCase& c : cases) {
    EXPECT_NEAR(blowCountChartAngle(c.n, c.s, 33.0), c.expected, Tol) << c.band;
  }
}

TEST(FrictionAngleFromBlowCount, ResultIsTheSmallerOfChartAndBound) {
  // Chart 23 below the bound 28.75 (N held at 3: 30 and 25, at 10 psi 28.75).
  EXPECT_NEAR(frictionAngleFromBlowCount(1.0, 10.0, None), 23.0, Tol);
  // Chart 32.6 below the bound 35 - 5 x 18 / 40 = 32.75.
  EXPECT_NEAR(frictionAngleFromBlowCount(10.0, 18.0, None), 32.6, Tol);
  // Chart 44.75 above the bound 42 - 5 x 5 / 40 = 41.375.
  EXPECT_NEAR(frictionAngleFromBlowCount(50.0, 5.0, None), 41.375, Tol);
  // s >= 40 psi, N = 30: fA = 36 bounded by 35.
  EXPECT_NEAR(frictionAngleFromBlowCount(30.0, 50.0, None), 35.0, Tol);
}

TEST(FrictionAngleFromBlowCount, PreviousAngleIsBoundedAndTheBoundStandsInForNone) {
  // s = 40 psi, N = 10: no chart value; the bound is 30.
  EXPECT_NEAR(frictionAngleFromBlowCount(10.0, 40.0, 28.0), 28.0, Tol);
  EXPECT_NEAR(frictionAngleFromBlowCount(10.0, 40.0, 33.0), 30.0, Tol);
  EXPECT_NEAR(frictionAngleFromBlowCount(10.0, 40.0, None), 30.0, Tol);
  // 20 < s < 40 psi, N = 90: previous 33 below the bound 43 - 5 x 30 / 40 = 39.25.
  EXPECT_NEAR(frictionAngleFromBlowCount(90.0, 30.0, 33.0), 33.0, Tol);
  EXPECT_NEAR(frictionAngleFromBlowCount(90.0, 30.0, None), 39.25, Tol);
}

}  // namespace
}  // namespace zirpo::internal
