// The cone methods' rules on hand-worked numbers (SI unless stated: kPa, mm
// for diameters, m for depths). The derivations are in the comments;
// tools/reference/cone_methods_checks.md gives them in full.
#include <gtest/gtest.h>

#include "cpt/ConeShared.h"
#include "cpt/FugroMethod.h"
#include "cpt/IcpMethod.h"
#include "cpt/NgiMethod.h"
#include "cpt/UwaMethod.h"
#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-6;

TEST(ConeShared, InterfaceFrictionAngleAndTipGeometry) {
  const double cases[][2] = {{-1, 34}, {0, 34}, {5, 32}, {12.5, 28}, {22, 23.7}, {80, 8.5}, {100, 8.5}};
  for (const auto& c : cases) EXPECT_NEAR(clayInterfaceFrictionAngle(c[0]), c[1], Tol) << c[0];

  PileData pile;
  pile.outsideDiameter = 610.0;
  pile.enhancedEndInsideDiameter = 540.0;
  EXPECT_NEAR(coneTip(pile).Rstar, 141.8626096, Tol);  // sqrt(610^2 - 540^2) / 2
  pile.tipCondition = 1;  // closed whatever the inside diameter says
  EXPECT_EQ(coneTip(pile).Di, 0.0);
  EXPECT_NEAR(coneTip(pile).Rstar, 305.0, Tol);
  EXPECT_EQ(coneTip(pile).Ar, 1.0);
}

// SI 610 mm open pipe (540 mm at the tip), 11 m below ground, 1 m increments.
std::unique_ptr<AnalysisModel> openPipe() {
  auto m = test::incrementModel(2, 14, 11.0, 610.0);
  m->pile.pileType = 1;
  m->pile.enhancedEndInsideDiameter = 540.0;
  return m;
}

void setSand(PileIncrement& inc, double top, double qc, double svt, double svb, double phi) {
  inc.property(SoilType) = 1.0;
  inc.topDepth = top;
  inc.property(ConeResistance) = qc;
  inc.property(FrictionAngle) = phi;
  inc.svt = svt;
  inc.svb = svb;
}

TopBottom sideFriction(AnalysisModel& m, void (*method)(AnalysisModel&), int i) {
  method(m);
  return m.side.incrementUnitFriction(i);
}

// NGI-05 sand at z 0.5 m, qc 3266.667, svt 4.5 and svb 9 (L 11 m):
// Drb = 0.4 ln(qc / (22 sqrt 900)) = 0.6397142 and Drt = 0.7783437;
// f = 210 (sv / 100)^0.25 (Dr - 0.1)^1.7 (0.5 / 11) Ftip Fload Fmat.
TEST(ConeMethods, NgiSandByRelativeDensity) {
  struct Case {
    int tipCondition, loadingType;
    double top, bottom;
  };
  const Case cases[] = {
      {0, 2, 2.9546612, 2.3822051},    // open, compression: 1.0 x 1.3 x 1.0
      {1, 2, 1.6 * 2.9546612, 3.8115282},  // closed: Ftip 1.6
      {0, 1, 2.9546612 / 1.3, 1.8324655},  // tension: Fload 1.0
  };
  for (const Case& c : cases) {
    auto m = openPipe();
    m->pile.tipCondition = c.tipCondition;
    m->options.loadingType = c.loadingType;
    setSand(m->increments.at(2), 0.5, 3266.667, 4.5, 9.0, 30.0);
    const TopBottom f = sideFriction(*m, runNgiMethod, 2);
    EXPECT_NEAR(f.top, c.top, Tol) << c.tipCondition << c.loadingType;
    EXPECT_NEAR(f.bottom, c.bottom, Tol) << c.tipCondition << c.loadingType;
  }
  // A qc far below 22 sqrt(sv pa) is raised to 1.01 times it in SI: Dr at its
  // floor 0.20001; 210 x 1 x 0.10001^1.7 x 0.5 x 1.3 = 2.7239961 at z / L 0.5.
  auto m = openPipe();
  setSand(m->increments.at(6), 5.5, 500.0, 100.0, 100.0, 30.0);
  EXPECT_NEAR(sideFriction(*m, runNgiMethod, 6).bottom, 2.7239961, Tol);
}

// NGI-05 clay (su 20, svb 40, PI 25, sur 8: psi 0.5, open): Ftipc 0.9414214,
// alpha 0.6859040, floor 0.06 x 40 x 13^0.33 = 5.5951605; friction
// max(floor, 20 Ftipc alpha) = 12.9144933; the inside friction keeps the floor.
TEST(ConeMethods, NgiClayByStrengthRatio) {
  auto m = openPipe();
  PileIncrement& clay = m->increments.at(3);
  clay.property(UndisturbedShearStrength) = 20.0;
  clay.property(RemoldedShearStrength) = 8.0;
  clay.property(PlasticityIndex) = 25.0;
  clay.svt = 40.0;
  clay.svb = 40.0;
  EXPECT_NEAR(sideFriction(*m, runNgiMethod, 3).top, 12.9144933, Tol);
  EXPECT_NEAR(m->side.methodUnitFriction(MethodId::Ngi)(3).top, 5.5951605, Tol);
  // psi 0.125 with PI 6 (raised to 10.000001): 0.08 x 40 x (1e-6)^0.3.
  clay.property(UndisturbedShearStrength) = 5.0;
  clay.property(PlasticityIndex) = 6.0;
  EXPECT_NEAR(sideFriction(*m, runNgiMethod, 3).top, 0.0507166, Tol);
}

// Below a strength ratio of 0.25 the inside friction takes alpha1 with PI
// raised to 12.000001, without a floor: su 8, svb 40 (psi 0.2), sur 4, open:
// Ftipc = 0.8 + 0.2 sqrt(0.2) = 0.8894427, alpha1 = 0.32 (2.000001)^0.3 =
// 0.3939663, inside friction 4 x 0.8894427 x 0.3939663 = 1.4016417 for PI 6
// and PI 11 alike. The shaft friction stays 0.08 x 40 x (PI - 10)^0.3 with PI
// raised to 10.000001: 0.0507166 for PI 6, 3.2 for PI 11.
TEST(ConeMethods, NgiInsideClayFrictionBelowAQuarterStrengthRatio) {
  const double cases[][2] = {{6.0, 0.0507166}, {11.0, 3.2}};
  for (const auto& c : cases) {
    auto m = openPipe();
    PileIncrement& clay = m->increments.at(3);
    clay.property(UndisturbedShearStrength) = 8.0;
    clay.property(RemoldedShearStrength) = 4.0;
    clay.property(PlasticityIndex) = c[0];
    clay.svt = 40.0;
    clay.svb = 40.0;
    EXPECT_NEAR(sideFriction(*m, runNgiMethod, 3).bottom, c[1], Tol) << c[0];
    EXPECT_NEAR(m->side.methodUnitFriction(MethodId::Ngi)(3).top, 1.4016417, Tol) << c[0];
    EXPECT_NEAR(m->side.methodUnitFriction(MethodId::Ngi)(3).bottom, 1.4016417, Tol) << c[0];
  }
}

// qc 10000, svt 50, svb 55, phi 35 (t = tan 30 degrees), 5 m above the tip
// (h 5000 mm) or 0.4 m (h 400 mm).
struct SandCase {
  const char* name;
  void (*method)(AnalysisModel&);
  int tipCondition, loadingType;
  double top;  // depth of the increment top, m
  double fTop, fBottom;
};

TEST(ConeMethods, SandShaftRulesNearAndFarFromTheTip) {
  const SandCase cases[] = {
      // ICP-05: (src + dsd) t, dsd = 2 G 0.02 / 305 = 7.8653504; h/R* 35.25.
      {"ICP far", runIcpMethod, 0, 2, 6.0, 44.0599286, 44.5526262},
      {"ICP far, tension open: 0.9 (0.8 src + dsd) t", runIcpMethod, 0, 1, 6.0, 32.5405395, 32.8952817},
      {"ICP far, tension closed (R* 305)", runIcpMethod, 1, 1, 6.0, -1.0, 47.3564258},
      {"ICP near: h/R* 2.82 taken as 8", runIcpMethod, 0, 2, 10.6, 73.9681703, 74.8337460},
      // Fugro-05: 0.08 qc (sv/pa)^0.05 hR^-0.9; near the tip times hR / 4.
      {"Fugro far", runFugroMethod, 0, 2, 6.0, 31.3073734, 31.4569251},
      {"Fugro far, tension", runFugroMethod, 0, 1, 6.0, 19.6345641, 19.9172863},
      {"Fugro near (hR 2.82)", runFugroMethod, 0, 2, 10.6, 214.2879255, 215.3115537},
      {"Fugro near, tension: hR taken as 4", runFugroMethod, 0, 1, 10.6, -1.0, 126.6239697},
      // UWA-05: src = 0.03 qc Are^0.3 / sqrt(hD), Are 0.3611655.
      {"UWA far", runUwaMethod, 0, 2, 6.0, 47.9867258, 48.1110168},
      {"UWA far, tension: 0.75 times", runUwaMethod, 0, 1, 6.0, 35.9900443, 36.0832626},
      {"UWA near: hD taken as 2", runUwaMethod, 0, 2, 10.6, 93.6470632, 93.7713542},
      {"UWA far, closed (Are 1)", runUwaMethod, 1, 2, 6.0, -1.0, 64.0379388},
  };
  for (const SandCase& c : cases) {
    auto m = openPipe();
    m->pile.tipCondition = c.tipCondition;
    m->options.loadingType = c.loadingType;
    setSand(m->increments.at(7), c.top, 10000.0, 50.0, 55.0, 35.0);
    const TopBottom f = sideFriction(*m, c.method, 7);
    if (c.fTop >= 0.0) {
      EXPECT_NEAR(f.top, c.fTop, Tol) << c.name;
    }
    EXPECT_NEAR(f.bottom, c.fBottom, Tol) << c.name;
  }
}

// ICP clay rule (su 30, sur 15, YSR 2, PI 25: delta 22.5 degrees), svt 20,
// svb 24: 4 m below the top, h/R* 49.34, Kc 1.1115022; near the tip h/R* is
// taken as 8 with the warning; a missing plasticity index takes 34 degrees.
TEST(ConeMethods, IcpClayShaftRuleAndItsMessages) {
  struct Case {
    double top, PI, fTop, fBottom;
    std::uint8_t messages;
  };
  const Case cases[] = {
      {4.0, 25.0, 7.3663855, 8.8396626, 0},
      {10.2, 25.0, -1.0, 12.7193146, ConeMessages::ShortDistanceToTip},
      {11.5, -1.0, -1.0, 20.7122275,
       ConeMessages::NoPlasticityIndex | ConeMessages::ShortDistanceToTip},
  };
  for (const Case& c : cases) {
    auto m = openPipe();
    PileIncrement& clay = m->increments.at(9);
    clay.topDepth = c.top;
    clay.property(UndisturbedShearStrength) = 30.0;
    clay.property(RemoldedShearStrength) = 15.0;
    clay.property(BlowCountOrYieldStressRatio) = 2.0;
    clay.property(PlasticityIndex) = c.PI;
    clay.svt = 20.0;
    clay.svb = 24.0;
    const TopBottom f = icpClayUnitFriction(*m, 9);
    if (c.fTop >= 0.0) {
      EXPECT_NEAR(f.top, c.fTop, Tol) << c.top;
    }
    EXPECT_NEAR(f.bottom, c.fBottom, Tol) << c.top;
    EXPECT_EQ(m->coneMessages.atIncrement(9), c.messages) << c.top;
  }
}

TEST(ConeMethods, SandEndBearingRules) {
  auto m = openPipe();
  PileIncrement& sand = m->increments.at(4);
  setSand(sand, 3.0, 10000.0, 100.0, 100.0, 35.0);
  // ICP: a 36 mm closed-ended pile bears qc; 610 mm open 0.1927432 qc.
  m->pile.tipCondition = 1;
  m->pile.outsideDiameter = 36.0;
  EXPECT_NEAR(icpSandEndBearing(*m, 4).top, 10000.0, Tol);
  m->pile.tipCondition = 0;
  m->pile.outsideDiameter = 610.0;
  EXPECT_NEAR(icpSandEndBearing(*m, 4).bottom, 1927.432, 0.001);
  // UWA: a closed pile (Are 1) bears 0.6 qc.
  m->pile.tipCondition = 1;
  EXPECT_NEAR(uwaSandEndBearing(*m, 4).top, 6000.0, Tol);
  // Fugro: closed, Ar = 1: 8.5 pa sqrt(qc / pa) = 8500.
  EXPECT_NEAR(fugroSandEndBearing(*m, 4).top, 8500.0, Tol);
  // NGI: Dr = 0.4 ln(10000 / 2200); closed 0.8 qc / (1 + Dr^2), open 0.7 qc / (1 + 3 Dr^2).
  EXPECT_NEAR(ngiSandEndBearing(*m, 4).bottom, 5853.0308, 0.0001);
  m->pile.tipCondition = 0;
  EXPECT_NEAR(ngiSandEndBearing(*m, 4).bottom, 3332.6355, 0.0001);
  // A given maximum unit bearing caps the cone rules.
  sand.property(MaxUnitBearing) = 3000.0;
  EXPECT_NEAR(ngiSandEndBearing(*m, 4).bottom, 3000.0, Tol);
}

// ICP clay end bearing per unit qc (qc 1000, su 50): closed 0.8 / 1.3
// (undrained / drained), plugged 0.4 / 0.65, unplugged open 1.0 / 1.6, an open
// pile with the plug computed keeps 9 su.
TEST(ConeMethods, IcpClayEndBearingByDrainageAndPlug) {
  struct Case {
    int tipCondition, plug, drained;
    double q;
  };
  const Case cases[] = {{1, 0, 0, 800.0},  {1, 0, 1, 1300.0}, {0, 1, 0, 400.0}, {0, 1, 1, 650.0},
                        {0, 2, 0, 1000.0}, {0, 2, 1, 1600.0}, {0, 0, 1, 450.0}};
  for (const Case& c : cases) {
    auto m = openPipe();
    m->pile.tipCondition = c.tipCondition;
    m->options.plugCondition = c.plug;
    m->options.icpClayCondition = c.drained;
    m->increments.at(4).property(UndisturbedShearStrength) = 50.0;
    m->increments.at(4).property(ConeResistance) = 1000.0;
    EXPECT_NEAR(icpClayEndBearing(*m, 4).top, c.q, Tol) << c.tipCondition << c.plug << c.drained;
  }
}

}  // namespace
}  // namespace zirpo::internal
