#include "capacity/LambdaMethod.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-7;

TEST(LambdaFactor, BranchesByStrengthRatioAndTheFloor) {
  struct Case {
    double PI, cm, sm, lambda;
  };
  const Case cases[] = {
      {0.5, 2.0, 1.0, 0.2541807},   // cm / sm = 2: 0.232 - 0.032 ln 0.5
      {0.5, 0.4, 1.0, 0.2541807},   // cm / sm = 0.4 exactly: the same line
      {0.5, 0.3, 1.0, 0.1890904},   // cm / sm = 0.3: 0.178 - 0.016 ln 0.5
      {100.0, 2.0, 1.0, 0.14},      // 0.232 - 0.032 ln 100 = 0.0846, floored
      {100.0, 0.3, 1.0, 0.14},      // 0.178 - 0.016 ln 100 = 0.1043, floored
      {0.0, 2.0, 0.0, 0.0},         // the ground surface
  };
  for (const Case& c : cases) EXPECT_NEAR(lambdaFactor(c.PI, c.cm, c.sm), c.lambda, Tol) << c.PI;
}

// English 24 in pipe (enhanced end ID 22.5 in), 3 ft below ground, uniform
// clay su 2 ksf with svt = svb = 1 ksf (cm / sm = 2) and a maximum unit
// friction of 0.1 ksf that limits every interval below the surface:
// P dz = 3.14159 x 2 x 1 = 6.28318, so QL grows by 0.628318 per node.
std::unique_ptr<AnalysisModel> limitedClay(int loadingType) {
  auto m = test::incrementModel(1, 6, 3.0, 24.0);
  m->pile.enhancedEndInsideDiameter = 22.5;
  m->pile.modulus = 29000000.0;
  m->options.loadingType = loadingType;
  m->options.tensionReductionFactor = 0.7;
  for (int i = 1; i <= 7; ++i) {
    PileIncrement& inc = m->increments.at(i);
    inc.property(UndisturbedShearStrength) = 2.0;
    inc.property(MaxUnitFriction) = 0.1;
    inc.svt = 1.0;
    inc.svb = 1.0;
  }
  // LRFD factor 0.5 on the interval above node 3 (increment 3).
  m->increments.at(3).property(LrfdFactorFriction) = 0.5;
  return m;
}

TEST(RunLambdaMethod, MaximumUnitFrictionLimitsEveryInterval) {
  auto m = limitedClay(2);
  runLambdaMethod(*m);
  const MethodResult& r = m->results(MethodId::Lambda);
  // Node 1 at the surface carries nothing; then f = 0.1 ksf per interval.
  const double FL[] = {0.0, 0.1, 0.1, 0.1};
  // Unfactored QL 0, 0.628318, 1.256636, 1.884954 (retained, switch 0);
  // factored: 0, 0.628318, + 0.5 x 0.628318 = 0.942477, + 0.628318 = 1.570795.
  const double retained[] = {0.0, 0.628318, 1.256636, 1.884954};
  const double factored[] = {0.0, 0.628318, 0.942477, 1.570795};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(r.nodeFriction(k), FL[k - 1], Tol) << k;
    EXPECT_NEAR(m->side.methodSideResistance(MethodId::Lambda)(k), retained[k - 1], Tol) << k;
    EXPECT_NEAR(r.sideResistance(k), factored[k - 1], Tol) << k;
  }
}

TEST(RunLambdaMethod, TensionReducesTheStoredTotalAgainWhereTheLimitHolds) {
  auto m = limitedClay(1);
  runLambdaMethod(*m);
  const RunArray1<double, MaxNodes>& retained = m->side.methodSideResistance(MethodId::Lambda);
  // QL(2) = (0 + 0.628318) x 0.7 = 0.4398226, FL(2) = 0.4398226 / 6.28318 = 0.07;
  // QL(3) = (0.4398226 + 0.628318) x 0.7 = 0.74769842, FL(3) = 0.30787582 / 6.28318.
  EXPECT_NEAR(retained(2), 0.4398226, Tol);
  EXPECT_NEAR(retained(3), 0.74769842, Tol);
  EXPECT_NEAR(m->results(MethodId::Lambda).nodeFriction(2), 0.07, Tol);
  EXPECT_NEAR(m->results(MethodId::Lambda).nodeFriction(3), 0.30787582 / 6.28318, Tol);
}

TEST(RunLambdaMethod, SandWithoutEarthPressureCoefficientTakesOne) {
  auto m = limitedClay(2);
  PileIncrement& sand = m->increments.at(5);
  sand.property(SoilType) = 1.0;
  sand.property(FrictionAngle) = 30.0;
  sand.property(EarthPressureCoefficient) = 0.0;
  runLambdaMethod(*m);
  EXPECT_EQ(m->increments.at(5).property(EarthPressureCoefficient), 1.0);
  EXPECT_EQ(m->increments.at(4).property(EarthPressureCoefficient), 0.0);  // clay keeps its 0
}

}  // namespace
}  // namespace zirpo::internal
