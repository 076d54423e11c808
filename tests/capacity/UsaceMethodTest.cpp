#include "capacity/UsaceMethod.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zirpo {
namespace {

constexpr double Tol = 1e-7;
// tan(0.75 x 30 / 57.2958): delta of a steel pipe in sand of phi 30.
constexpr double TanDelta = 0.4142133978666175;

TEST(UsaceRules, AdhesionBreakpointsAndFrictionAngleByPileType) {
  const double english[][2] = {{0.2, 1.0}, {0.5, 1.0}, {1.0, 0.75}, {1.5, 0.5}, {3.0, 0.5}};
  for (const auto& c : english) EXPECT_NEAR(usaceClayAlpha(c[0], true), c[1], Tol) << c[0];
  const double si[][2] = {{24.0, 1.0}, {48.0, 0.75}, {72.0, 0.5}};
  for (const auto& c : si) EXPECT_NEAR(usaceClayAlpha(c[0], false), c[1], Tol) << c[0];
  const double delta[][2] = {{1, 22.5}, {2, 27.0}, {3, 28.5}, {4, 22.5}, {5, 22.5},
                             {6, 26.25}, {7, 22.5}, {9, 25.0}};
  for (const auto& c : delta) {
    EXPECT_NEAR(usaceFrictionAngle(30.0, static_cast<int>(c[0])), c[1], Tol) << c[0];
  }
}

// English 24 in steel pipe, 2 ft below ground; increment 1 sand of phi 30
// and K 1.25 with capped stresses 1 and 1.5 ksf.
std::unique_ptr<AnalysisModel> sandPipe() {
  auto m = test::incrementModel(1, 4, 2.0, 24.0);
  m->pile.pileType = 1;
  PileIncrement& sand = m->increments.at(1);
  sand.property(SoilType) = 1.0;
  sand.property(FrictionAngle) = 30.0;
  sand.property(EarthPressureCoefficient) = 1.25;
  sand.cappedTop = 1.0;
  sand.cappedBottom = 1.5;
  return m;
}

TEST(RunUsaceMethod, SandFrictionAndTheBatterTerm) {
  auto vertical = sandPipe();
  runUsaceMethod(*vertical);
  EXPECT_NEAR(vertical->side.incrementUnitFriction(1).top, 1.25 * TanDelta, Tol);
  EXPECT_NEAR(vertical->side.incrementUnitFriction(1).bottom, 1.875 * TanDelta, Tol);

  // Battered 10 degrees: (K cos b + sin b) / K = 1.1237263 times the vertical value.
  auto battered = sandPipe();
  battered->pile.batter = 3.1415927 * 10.0 / 180.0;
  runUsaceMethod(*battered);
  EXPECT_NEAR(battered->side.incrementUnitFriction(1).top, 1.1237263 * 1.25 * TanDelta, Tol);
}

TEST(RunUsaceMethod, SiltAddsClayAndSandValues) {
  auto m = sandPipe();
  PileIncrement& silt = m->increments.at(1);
  silt.property(SoilType) = 3.0;
  silt.property(UndisturbedShearStrength) = 1.0;  // alpha 0.75
  silt.property(RemoldedShearStrength) = 0.4;
  runUsaceMethod(*m);
  EXPECT_NEAR(m->side.incrementUnitFriction(1).top, 0.75 + 1.25 * TanDelta, Tol);      // 1.2677667
  EXPECT_NEAR(m->side.incrementUnitFriction(1).bottom, 0.75 + 1.875 * TanDelta, Tol);  // 1.5266501
  EXPECT_NEAR(m->side.methodUnitFriction(MethodId::Usace)(1).top, 0.3, Tol);  // 0.75 x 0.4
}

TEST(RunUsaceMethod, DefaultKWhenApiIsSelectedAndTheTensionReduction) {
  // API on, tension: K = 0.6 whatever the input gives.
  auto m = sandPipe();
  m->increments.at(1).property(EarthPressureCoefficient) = 3.0;
  m->options.methodSwitch(4) = 1;
  m->options.loadingType = 1;
  m->options.tensionReductionFactor = 0.7;
  runUsaceMethod(*m);
  EXPECT_NEAR(m->side.incrementUnitFriction(1).bottom, 0.6 * 1.5 * TanDelta, Tol);
  // F(1) = 0.6 x 1 x tan = 0.2485280 is not reduced, F(2) = 0.6 x 1.5 x tan
  // = 0.3727921 is: dQ(1) = (0.2485280 + 0.7 x 0.3727921) / 2 x 1 ft x 6.28318.
  const double F1 = 0.6 * TanDelta;
  const double F2 = 0.9 * TanDelta;
  EXPECT_NEAR(m->side.sideForceIncrement(1), (F1 + 0.7 * F2) / 2.0 * 6.28318, Tol);
}

TEST(RunUsaceMethod, CriticalDepthOption1SetOnlyWhenNoneWasFound) {
  auto m = sandPipe();
  m->options.criticalDepthMethod = 1;
  m->increments.at(1).svb = 4.0;  // above 3.5 ksf
  runUsaceMethod(*m);
  EXPECT_EQ(m->options.criticalDepth, 1.0);  // the bottom of increment 1

  auto found = sandPipe();
  found->options.criticalDepthMethod = 1;
  found->options.criticalDepth = 3.0;  // found by the increments
  found->increments.at(1).svb = 4.0;
  runUsaceMethod(*found);
  EXPECT_EQ(found->options.criticalDepth, 3.0);
}

}  // namespace
}  // namespace zirpo
