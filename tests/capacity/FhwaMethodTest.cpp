#include "capacity/FhwaMethod.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-6;

TEST(FhwaCharts, FrictionRatioKdeltaAndCorrectionFactor) {
  // D = 12 in, full tip: V = 0.7854 ft3/ft, between 0.516 (V 0.6) and 0.593 (V 0.8).
  EXPECT_NEAR(fhwaFrictionRatio(0.7854, 1), 0.516 + 0.1854 / 0.2 * 0.077, Tol);
  EXPECT_NEAR(fhwaFrictionRatio(0.25, 6), 0.85725, Tol);  // H-pile, midway 0.827 / 0.8875
  EXPECT_NEAR(fhwaFrictionRatio(0.05, 2), 0.404, Tol);    // held below 0.08
  EXPECT_NEAR(fhwaFrictionRatio(3.0, 5), 1.27, Tol);      // held above 1.9
  // phi 27.5: the mean of the 25 and 30 degree charts.
  EXPECT_NEAR(fhwaKdelta(27.5, 0.0, 0.1), (0.7 + 0.85) / 2.0, Tol);
  // V 0.7854: chart 25 = 0.7 + 0.15 x 0.6854 / 0.9, chart 30 = 0.85 + 0.3 x 0.6854 / 0.9.
  EXPECT_NEAR(fhwaKdelta(27.5, 0.0, 0.7854), 0.94635, Tol);
  EXPECT_NEAR(fhwaKdelta(45.0, 0.0, 20.0), 4.3, Tol);   // 40 degree chart, V = 10 column
  EXPECT_NEAR(fhwaKdelta(20.0, 5.0, 0.1), 2.917, Tol);  // 25 degree chart, last omega
  for (double phi : {10.0, 14.0, 30.0, 45.0, 50.0}) EXPECT_EQ(fhwaCorrectionFactor(1.0, phi), 1.0) << phi;
  // ratio 0.587379 at phi 30: 0.69 + 0.13 x 0.187379 / 0.2.
  EXPECT_NEAR(fhwaCorrectionFactor(0.587379, 30.0), 0.8117963, Tol);
}

TEST(FhwaCharts, TomlinsonAdhesionByCase) {
  struct Case {
    int tomlinsonCase;
    double su, r, alpha;
  };
  const Case cases[] = {
      {1, 3.0, 5.0, 1.0},     // sand above, r below 10: A1
      {1, 2.5, 15.0, 0.9375}, // B1 + (20 - r)(A1 - B1) / 10 = 0.875 + 0.0625
      {1, 2.5, 30.0, 0.6875}, // C1 + (40 - r)(B1 - C1) / 20 = 0.5 + 0.1875
      {1, 2.5, 50.0, 0.5},    // C1
      {2, 1.0, 15.0, 0.572},  // 0.398 + 0.5 (0.746 - 0.398)
      {2, 1.0, 25.0, 0.746},  // B2
      {3, 5.0, 5.0, 0.238},   // A3 held above 4.5 ksf
      {3, 2.25, 25.0, 0.683}, // A3 0.5655, B3 0.8005: 0.5655 + 15 x 0.235 / 30
  };
  for (const Case& c : cases) {
    double alpha = -1.0;
    EXPECT_TRUE(tomlinsonAlpha(c.tomlinsonCase, c.su, c.r, alpha));
    EXPECT_NEAR(alpha, c.alpha, Tol) << c.tomlinsonCase << " " << c.su << " " << c.r;
  }
  double kept = 0.42;
  EXPECT_FALSE(tomlinsonAlpha(0, 1.0, 5.0, kept));
  EXPECT_EQ(kept, 0.42);
}

// English 12 in closed pipe, 5 ft below ground: sand, then clay of su 3 ksf
// (sur 1) in one soil layer from 0 to 20 ft. The penetration ratio is
// (0 - 0 + min(20, 5)) / 1 ft = 5, below 10.
std::unique_ptr<AnalysisModel> sandOverClay() {
  auto m = test::incrementModel(1, 6, 5.0, 12.0);
  m->pile.pileType = 1;
  m->soil.count = 2;
  m->soil.layer(1).depth = 0.0;
  m->soil.layer(2).depth = 20.0;
  PileIncrement& sand = m->increments.at(1);
  sand.property(SoilType) = 1.0;
  sand.property(FrictionAngle) = 30.0;
  sand.svt = 1.0;
  sand.svb = 2.0;
  for (int i = 2; i <= 7; ++i) {
    m->increments.at(i).property(UndisturbedShearStrength) = 3.0;
    m->increments.at(i).property(RemoldedShearStrength) = 1.0;
  }
  return m;
}

TEST(RunFhwaMethod, TomlinsonCaseFromAboveAndFromTheSoilData) {
  auto m = sandOverClay();
  m->increments.at(4).property(TipReferenceMovement) = 0.4;  // names no case: kept
  m->increments.at(5).property(TipReferenceMovement) = 2.5;  // case 2 from here on
  runFhwaMethod(*m);
  // Case 1 below the sand: A1 = 1, f = 3 ksf, the remolded adhesion 1 ksf.
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(2).top, 3.0, Tol);
  EXPECT_NEAR(m->side.methodUnitFriction(MethodId::Fhwa)(2).bottom, 1.0, Tol);
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(3).top, 3.0, Tol);
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(4).top, 3.0, Tol);
  // Case 2, A2 at 3 ksf = 0.246, for this and the following clay increment.
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(5).top, 0.738, Tol);
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(6).bottom, 0.738, Tol);
}

TEST(RunFhwaMethod, ClayAtTheSurfaceIsStiffClayWithoutStrataAbove) {
  auto m = sandOverClay();
  m->increments.at(1).property(SoilType) = 2.0;
  m->increments.at(1).property(UndisturbedShearStrength) = 1.0;
  runFhwaMethod(*m);
  // Case 3, r below 10, su 1 ksf: A3 = 0.923.
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(1).top, 0.923, Tol);
}

// English timber pile (D 12 in), 14 ft below ground, in 15 ft of clay with su
// 0.6 ksf at the top and 0.9 ksf at 15 ft (records at 0, 15, 15 and 20 ft),
// 1 ft increments: su(i) = 0.6 + 0.02 (i - 0.5), remolded su half of it.
// Above 14.05 ft no increment bottom reaches the record bottom, so
// r = (0 - 0 + min(15, 14)) / 1 ft = 14 for increments 1 to 14.
std::unique_ptr<AnalysisModel> softClayFromTheSurface(int count) {
  auto m = test::incrementModel(1, count, count >= 15 ? 14.0 : count - 1.0, 12.0);
  m->pile.pileType = 2;
  m->soil.count = 4;
  const double depth[] = {0.0, 15.0, 15.0, 20.0};
  for (int u = 1; u <= 4; ++u) m->soil.layer(u).depth = depth[u - 1];
  for (int i = 1; i <= count + 1; ++i) {
    const double su = 0.6 + 0.02 * (i - 0.5);
    m->increments.at(i).property(UndisturbedShearStrength) = su;
    m->increments.at(i).property(RemoldedShearStrength) = su / 2.0;
  }
  return m;
}

TEST(RunFhwaMethod, SoftClayFromTheSurfaceTakesItsCaseFromTheIncrementAbove) {
  auto m = softClayFromTheSurface(15);
  runFhwaMethod(*m);
  // Increment 1, nothing above: case 3 for itself. su 0.61: A3 = 0.984 -
  // 0.22 x 0.061 = 0.97058, B3 = 1; alpha = A3 + 4 (B3 - A3) / 30 = 0.9745027.
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(1).top, 0.9745027 * 0.61, Tol);
  EXPECT_NEAR(m->side.methodUnitFriction(MethodId::Fhwa)(1).top, 0.9745027 * 0.305, Tol);
  // Increment 2: clay of su 0.61 above (below 0.8): case 2. su 0.63: A2 =
  // 0.519 - 0.26 x 0.121 = 0.48754, B2 = 0.84 - 0.26 x 0.094 = 0.81556;
  // alpha = A2 + 4 (B2 - A2) / 10 = 0.618748.
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(2).top, 0.618748 * 0.63, Tol);
  // Increment 12 (su 0.83, su above 0.81): case 2 stays in force. A2 =
  // 0.519 - 0.66 x 0.121 = 0.43914, B2 = 0.84 - 0.66 x 0.094 = 0.77796;
  // alpha = 0.43914 + 0.4 x 0.33882 = 0.574668.
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(12).bottom, 0.574668 * 0.83, Tol);

  // A case chosen in the soil data at the first increment stays in force:
  // case 3 at increment 2 (r 14, su 0.63): A3 = 0.984 - 0.26 x 0.061 =
  // 0.96814, alpha = 0.96814 + 4 x 0.03186 / 30 = 0.972388.
  auto chosen = softClayFromTheSurface(15);
  chosen->increments.at(1).property(TipReferenceMovement) = 3.0;
  runFhwaMethod(*chosen);
  EXPECT_NEAR(chosen->fhwa.incrementUnitFriction(2).top, 0.972388 * 0.63, Tol);
}

TEST(RunFhwaMethod, TwoIncrementsTakeCaseThreeEach) {
  // r = (0 - 0 + min(15, 1)) / 1 = 1, below 10: A3 at su 0.61 and 0.63.
  auto m = softClayFromTheSurface(2);
  runFhwaMethod(*m);
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(1).top, 0.97058 * 0.61, Tol);
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(2).top, 0.96814 * 0.63, Tol);
}

TEST(RunFhwaMethod, NordlundSandFrictionOfAFullTip) {
  auto m = sandOverClay();
  m->table.tipControlMark(MethodId::Fhwa)(1) = 1;  // the plug carries: V = 0.7854
  runFhwaMethod(*m);
  // ratio 0.587379, delta = 17.62137 degrees, CF 0.8117963, Kd 1.0784667:
  // f = sv x 0.8117963 x sin(17.62137 / 57.2958) x 1.0784667 = 0.2650346 sv.
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(1).top, 0.2650346, Tol);
  EXPECT_NEAR(m->fhwa.incrementUnitFriction(1).bottom, 2.0 * 0.2650346, Tol);
}

TEST(RunFhwaMethod, TaperNarrowsThePerimeterOfTheLimit) {
  // 16 in pile tapered 1 degree, stickup 2 ft, maximum unit friction 1 ksf:
  // interval 10 (lower node at 10 ft) has p = (16 / 12 - 2 tan(0.01745)
  // (10 + 2)) 3.14159 = 2.8729552 ft, so dG(10) = 1 x 1 ft x p.
  auto m = test::incrementModel(1, 12, 11.0, 16.0);
  m->pile.taperAngle = 1.0;
  m->pile.stickupLength = 2.0;
  for (int i = 1; i <= 13; ++i) m->increments.at(i).property(MaxUnitFriction) = 1.0;
  runFhwaMethod(*m);
  EXPECT_NEAR(m->fhwa.sideForceLimit(10), 2.8729552, Tol);
}

}  // namespace
}  // namespace zirpo::internal
