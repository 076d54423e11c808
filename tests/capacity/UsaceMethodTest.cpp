#include "capacity/UsaceMethod.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "capacity/EndBearing.h"
#include "support/TestSupport.h"

namespace zirpo::internal {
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
  battered->pile.batterRadians = 3.1415927 * 10.0 / 180.0;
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

// Option 1: the method searches the critical depth again by its own rule,
// whatever the increments stored; option 2 keeps the user's depth.
TEST(RunUsaceMethod, CriticalDepthOption1SearchedAgainByItsOwnRule) {
  struct Case {
    const char* name;
    int option;
    double stored;  // left by the increments (option 1) or given (option 2)
    double svb;     // unlimited bottom stress of the sand increment 1, ksf
    double want;
  };
  const Case cases[] = {
      {"none stored, found at the bottom of increment 1", 1, 0.0, 4.0, 1.0},
      {"the increments' depth replaced", 1, 3.0, 4.0, 1.0},
      {"none found by this rule: reset to 0", 1, 3.0, 2.0, 0.0},
      {"option 2 keeps the given depth", 2, 3.0, 4.0, 3.0},
  };
  for (const Case& c : cases) {
    auto m = sandPipe();
    m->options.criticalDepthMethod = c.option;
    m->options.criticalDepth = c.stored;
    m->increments.at(1).svb = c.svb;
    runUsaceMethod(*m);
    EXPECT_EQ(m->options.criticalDepth, c.want) << c.name;
  }
}

// English 12 in steel pipe, 9 ft below ground, 1 ft increments with
// svt = i - 1 and svb = i ksf; critical depth option 1. Sand has phi 30
// (Nu = 23). Top and bottom unit end bearing of increment i after the method.
struct EndBearingProfile {
  std::unique_ptr<AnalysisModel> m;
  double top(int i) const { return m->table.unitEndBearing(2 * i - 1); }
  double bottom(int i) const { return m->table.unitEndBearing(2 * i); }
};

EndBearingProfile usaceProfile(int firstSand, int lastSand, double incrementsDepth) {
  EndBearingProfile p{test::incrementModel(1, 10, 9.0, 12.0)};
  AnalysisModel& m = *p.m;
  m.pile.pileType = 1;
  m.options.criticalDepthMethod = 1;
  m.options.criticalDepth = incrementsDepth;  // as the increments stored it
  for (int i = 1; i <= 11; ++i) {
    PileIncrement& inc = m.increments.at(i);
    const bool sand = i >= firstSand && i <= lastSand;
    inc.property(SoilType) = sand ? 1.0 : 2.0;
    inc.property(FrictionAngle) = sand ? 30.0 : 0.0;
    inc.property(BearingCapacityFactor) = 20.0;
    inc.property(UndisturbedShearStrength) = 1.0;
    inc.svt = i - 1.0;
    inc.svb = i;
    // Capped by the increments' critical depth (stress = depth in ksf).
    inc.cappedTop = std::min(i - 1.0, incrementsDepth);
    inc.cappedBottom = std::min(static_cast<double>(i), incrementsDepth);
  }
  runUsaceMethod(m);
  computeUnitEndBearing(m, MethodId::Usace);
  return p;
}

TEST(RunUsaceMethod, EndBearingUsesTheDepthOfItsOwnRule) {
  // Clay to 6 ft (the increments found 4 ft, in the clay), sand below: the
  // sand rule finds 7 ft (increment 7, svb 7 above 3.5). Increments 7 and 8
  // (tops 6 and 7 ft, not deeper than 7) take 23 sv; from increment 9 on the
  // capped bottom stress of increment 9 (4 ksf) is held: 23 x 4 = 92.
  const EndBearingProfile p = usaceProfile(7, 10, 4.0);
  EXPECT_DOUBLE_EQ(p.m->options.criticalDepth, 7.0);
  EXPECT_NEAR(p.top(7), 138.0, Tol);
  EXPECT_NEAR(p.bottom(7), 161.0, Tol);
  EXPECT_NEAR(p.bottom(8), 184.0, Tol);
  for (int i = 9; i <= 10; ++i) {
    EXPECT_NEAR(p.top(i), 92.0, Tol) << i;
    EXPECT_NEAR(p.bottom(i), 92.0, Tol) << i;
  }
  EXPECT_NEAR(p.top(3), 9.0, Tol);  // clay: 9 su
}

TEST(RunUsaceMethod, NoDepthByItsOwnRuleHoldsNoStress) {
  // Sand to 3 ft (svb at most 3), clay below (the increments found 4 ft, in
  // the clay): the sand rule finds none, and no stress is held: 23 sv
  // throughout (holding the capped stress of increment 2 would give 46 at
  // the bottom of increment 3).
  const EndBearingProfile p = usaceProfile(1, 3, 4.0);
  EXPECT_DOUBLE_EQ(p.m->options.criticalDepth, 0.0);
  EXPECT_NEAR(p.top(2), 23.0, Tol);
  EXPECT_NEAR(p.bottom(2), 46.0, Tol);
  EXPECT_NEAR(p.top(3), 46.0, Tol);
  EXPECT_NEAR(p.bottom(3), 69.0, Tol);
}

}  // namespace
}  // namespace zirpo::internal
