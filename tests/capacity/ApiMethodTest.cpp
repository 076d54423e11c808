#include "capacity/ApiMethod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-9;

TEST(ApiSandFrictionLimit, TableByDelta) {
  const double cases[][2] = {{10.0, 1.0}, {15.0, 1.0}, {17.5, 1.2}, {20.0, 1.4}, {22.5, 1.55},
                             {27.5, 1.85}, {30.0, 2.0}, {32.5, 2.2}, {35.0, 2.4}, {40.0, 2.4}};
  for (const auto& c : cases) EXPECT_NEAR(apiSandFrictionLimit(c[0]), c[1], Tol) << c[0];
  // Interpolated between the table points, not along rounded slopes: in
  // doubles 1.4 + (1.7 - 1.4) x 4.375 / 5 is 1.6625 exactly, while 1.4 +
  // 0.3 x 4.375 / 5 is 1.6624999999999999, which prints 1.662 at 3 decimals.
  EXPECT_EQ(apiSandFrictionLimit(24.375), 1.6625);
}

TEST(ApiClayAlpha, ByStrengthRatio) {
  EXPECT_NEAR(apiClayAlpha(1.0), 0.5, Tol);
  EXPECT_NEAR(apiClayAlpha(4.0), 0.35355339059327373, Tol);  // 0.5 / 4^0.25
  EXPECT_NEAR(apiClayAlpha(16.0), 0.25, Tol);               // 0.5 / 2
  EXPECT_NEAR(apiClayAlpha(0.5), 0.70710678118654757, Tol);  // 0.5 / sqrt(0.5)
  EXPECT_NEAR(apiClayAlpha(0.25), 1.0, Tol);                // 0.5 / 0.5
  EXPECT_NEAR(apiClayAlpha(0.04), 1.0, Tol);                // 2.5 capped at 1
}

TEST(ApiNodeMaxFriction, EnglishAndSiTables) {
  const double cases[][3] = {
      // phi, ksf, kPa
      {15.0, 1.0, 47.8},   {20.0, 1.0, 47.8},
      {22.5, 1.2, 57.4},   // 1.0 + 0.4 x 2.5 / 5; 47.8 + 19.2 x 2.5 / 5
      {27.5, 1.55, 75.05},  // 1.4 + 0.3 / 2; 67.0 + 16.1 / 2
      {32.5, 1.85, 89.3},   // 1.7 + 0.3 / 2; 83.1 + 12.4 / 2
      {37.5, 2.2, 105.15},  // 2.0 + 0.4 / 2; 95.5 + 19.3 / 2
      {40.0, 2.4, 114.8},  {45.0, 2.4, 114.8}};
  for (const auto& c : cases) {
    EXPECT_NEAR(apiNodeMaxFriction(c[0], true), c[1], Tol) << c[0];
    EXPECT_NEAR(apiNodeMaxFriction(c[0], false), c[2], Tol) << c[0];
  }
}

// 1 ft / 1 m increments, D = 12 in / 1000 mm, n = pileLength increments of
// clay without strength or limits.
std::unique_ptr<AnalysisModel> apiModel(int unitCode, int count, double pileLength) {
  return test::incrementModel(unitCode, count, pileLength, unitCode == 1 ? 12.0 : 1000.0);
}

void setClay(PileIncrement& inc, double su, double svb) {
  inc.property(SoilType) = 2.0;
  inc.property(UndisturbedShearStrength) = su;
  inc.svt = svb;
  inc.svb = svb;
}

void setSand(PileIncrement& inc, double phi, double k, double svt, double svb) {
  inc.property(SoilType) = 1.0;
  inc.property(FrictionAngle) = phi;
  inc.property(EarthPressureCoefficient) = k;
  inc.svt = svt;
  inc.svb = svb;
}

TEST(RunApiMethod, SandFrictionLimitedByDelta) {
  for (int unitCode : {1, 2}) {
    auto model = apiModel(unitCode, 2, 1.0);
    // phi 35 (delta 30) under a large stress: the limit, 2.0 ksf / 95.6 kPa.
    setSand(model->increments.at(1), 35.0, 1.0, 500.0, 600.0);
    // Small stress: beta = 0.8 tan(30 / 57.2958) = 0.46188; top 1.0 x beta, bottom 1.5 x beta.
    setSand(model->increments.at(2), 35.0, 0.8, 1.0, 1.5);
    runApiMethod(*model);
    const double limit = unitCode == 1 ? 2.0 : 95.6;
    const TopBottom f1 = model->side.incrementUnitFriction(1);
    EXPECT_NEAR(f1.top, limit, Tol);
    EXPECT_NEAR(f1.bottom, limit, Tol);
    const TopBottom f2 = model->side.incrementUnitFriction(2);
    EXPECT_NEAR(f2.top, 0.4618800156502896, Tol);
    EXPECT_NEAR(f2.bottom, 0.6928200234754344, Tol);
    EXPECT_NEAR(model->side.methodUnitFriction(MethodId::Api)(2).bottom, f2.bottom, Tol);
  }
}

TEST(RunApiMethod, ClayAlphaAndStressFloor) {
  auto model = apiModel(1, 4, 3.0);
  setClay(model->increments.at(1), 1.0, 1.0);   // psi 1: alpha 0.5
  setClay(model->increments.at(2), 2.0, 0.5);   // psi 4: alpha 0.3536
  setClay(model->increments.at(3), 0.5, 2.0);   // psi 0.25: alpha 1.0
  setClay(model->increments.at(4), 0.5, 0.0);   // no stress: floored at 1e-10
  runApiMethod(*model);
  const auto& f = model->side.incrementUnitFriction;
  EXPECT_NEAR(f(1).top, 0.5, Tol);
  EXPECT_NEAR(f(2).top, 2.0 * 0.35355339059327373, Tol);
  EXPECT_NEAR(f(2).bottom, f(2).top, 0.0);
  EXPECT_NEAR(f(3).top, 0.5, Tol);
  // psi = 0.5 / 1e-10 = 5e9, alpha = 0.5 / 5e9^0.25 = 0.0018803; f = 0.00094015.
  EXPECT_NEAR(f(4).top, 0.0009401507732715984, 1e-15);
  // The floor stays in the stress record.
  EXPECT_DOUBLE_EQ(model->increments.at(4).svb, 0.0000000001);
}

// English clay, D = 12 in (perimeter 3.14159 ft), n = 3:
// increment friction 1.0, 0.70711, 1.5, 1.41421 (top = bottom);
// LRFD factors on unit friction 1.0, 0.9, 0.8, 0.5.
std::unique_ptr<AnalysisModel> clayColumn() {
  auto model = apiModel(1, 4, 3.0);
  setClay(model->increments.at(1), 1.0, 4.0);  // alpha 1
  setClay(model->increments.at(2), 2.0, 0.5);  // alpha 0.35355
  setClay(model->increments.at(3), 3.0, 3.0);  // alpha 0.5
  setClay(model->increments.at(4), 4.0, 1.0);  // alpha 0.35355
  const double lrfd[] = {1.0, 0.9, 0.8, 0.5};
  for (int i = 1; i <= 4; ++i) model->increments.at(i).property(LrfdFactorFriction) = lrfd[i - 1];
  return model;
}

// Node friction F(1..4) = 1.0, 1.0, 0.70711, 1.5 (the bottom of the increment
// above). h = 1 x 3.14159 / 2 = 1.570795; dQ = (F(k) + F(k+1)) h =
// 3.14159, 2.6815148, 3.4669123.
constexpr double NodeF[] = {1.0, 1.0, 0.7071067811865476, 1.5};
constexpr double SideForce[] = {3.14159, 2.6815147963539228, 3.4669122963539225};
constexpr double Qs[] = {3.14159, 5.823104796353922, 9.290017092707846};
// With the factor of increment k + 1 (0.9, 0.8, 0.5).
constexpr double QsF[] = {2.827431, 4.9726428370831375, 6.706098985260098};

TEST(RunApiMethod, NodeFrictionSideForcesAndCumulativeRecords) {
  for (int sw : {0, 1}) {
    auto model = clayColumn();
    model->options.factoredSideFriction = sw;
    model->side.loadTransferFriction(0) = -7.0;
    runApiMethod(*model);
    const SideResistanceRecords& side = model->side;
    for (int k = 1; k <= 4; ++k) {
      EXPECT_NEAR(side.nodeUnitFriction(k), NodeF[k - 1], Tol) << k;
      // API pairs entry k with node k.
      EXPECT_NEAR(side.loadTransferFriction(k), NodeF[k - 1], Tol) << k;
    }
    EXPECT_DOUBLE_EQ(side.loadTransferFriction(0), -7.0);
    EXPECT_DOUBLE_EQ(side.sideForceIncrement(0), 0.0);
    EXPECT_DOUBLE_EQ(side.cumulativeSideResistance(0), 0.0);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_NEAR(side.sideForceIncrement(k), SideForce[k - 1], Tol) << k;
      EXPECT_NEAR(side.factoredSideResistance(k), QsF[k - 1], Tol) << k;
      EXPECT_NEAR(side.cumulativeSideResistance(k), QsF[k - 1], Tol) << k;
      EXPECT_NEAR(side.methodSideResistance(MethodId::Api)(k), sw == 0 ? Qs[k - 1] : QsF[k - 1], Tol) << k;
    }
  }
}

TEST(RunApiMethod, TensionReducesNodeFrictionBy07) {
  auto model = clayColumn();
  model->options.loadingType = 1;
  model->options.tensionReductionFactor = 0.7;
  runApiMethod(*model);
  const SideResistanceRecords& side = model->side;
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(side.nodeUnitFriction(k), 0.7 * NodeF[k - 1], Tol) << k;
    EXPECT_NEAR(side.loadTransferFriction(k), 0.7 * NodeF[k - 1], Tol) << k;
  }
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(side.sideForceIncrement(k), 0.7 * SideForce[k - 1], Tol) << k;
    EXPECT_NEAR(side.cumulativeSideResistance(k), 0.7 * QsF[k - 1], Tol) << k;
  }
  // The increment friction itself is not reduced.
  EXPECT_NEAR(side.incrementUnitFriction(1).top, 1.0, Tol);
}

TEST(RunApiMethod, InputMaximumUnitFrictionLimitsTheSideForceOnly) {
  auto model = clayColumn();
  model->increments.at(2).property(MaxUnitFriction) = 0.5;
  model->increments.at(3).property(MaxUnitFriction) = 0.5;
  runApiMethod(*model);
  const SideResistanceRecords& side = model->side;
  // Interval 2: D = 2.6815 above M = (0.5 + 0.5) x 1.570795.
  EXPECT_NEAR(side.sideForceIncrement(2), 1.570795, Tol);
  // Intervals 1 and 3 have a node without limit.
  EXPECT_NEAR(side.sideForceIncrement(1), SideForce[0], Tol);
  EXPECT_NEAR(side.sideForceIncrement(3), SideForce[2], Tol);
  EXPECT_NEAR(side.loadTransferFriction(2), 0.5, Tol);
  EXPECT_NEAR(side.loadTransferFriction(3), 0.5, Tol);
  EXPECT_NEAR(side.nodeUnitFriction(3), NodeF[2], Tol);
  EXPECT_NEAR(side.incrementUnitFriction(2).top, NodeF[2], Tol);
}

TEST(RunApiMethod, ZeroFrictionLength) {
  auto at = clayColumn();
  at->pile.zeroFrictionLength = 1.0;  // node 2 exactly at it: interpolated
  runApiMethod(*at);
  EXPECT_DOUBLE_EQ(at->side.nodeUnitFriction(1), 0.0);
  EXPECT_NEAR(at->side.nodeUnitFriction(2), 1.0, Tol);
  // Interval 1 starts from 0: (0 + 1.0) x 1.570795.
  EXPECT_NEAR(at->side.sideForceIncrement(1), 1.570795, Tol);

  auto above = clayColumn();
  above->pile.zeroFrictionLength = 1.000002;  // node 2 above it by more than 1e-6
  runApiMethod(*above);
  EXPECT_DOUBLE_EQ(above->side.nodeUnitFriction(2), 0.0);
  EXPECT_NEAR(above->side.nodeUnitFriction(3), NodeF[2], Tol);
}

TEST(RunApiMethod, NodeInsideAnIncrementIsInterpolated) {
  // Nodes every 0.5 ft over sand increments of 1 ft, top 0.4619 / bottom 0.6928.
  auto model = apiModel(1, 4, 3.0);
  model->pile.verticalIncrement = 0.5;
  for (int i = 1; i <= 4; ++i) setSand(model->increments.at(i), 35.0, 0.8, 1.0, 1.5);
  runApiMethod(*model);
  // z = 0.5 in increment 1: top + (bottom - top) x 0.5 / 1.
  EXPECT_NEAR(model->side.nodeUnitFriction(2), (0.4618800156502896 + 0.6928200234754344) / 2.0, Tol);
  // z = 1.0: still increment 1 (its bottom).
  EXPECT_NEAR(model->side.nodeUnitFriction(3), 0.6928200234754344, Tol);
}

TEST(RunApiMethod, SandMaximumFriction9999IsReplacedForThePass) {
  for (int unitCode : {1, 2}) {
    const bool english = unitCode == 1;
    auto model = apiModel(unitCode, 4, 2.0);
    setSand(model->increments.at(1), 32.5, 1.0, 0.0, 0.1);
    setSand(model->increments.at(2), 40.0, 1.0, 0.1, 0.2);
    setClay(model->increments.at(3), 1.0, 1.0);
    setSand(model->increments.at(4), 32.5, 1.0, 0.2, 0.3);
    for (int i = 1; i <= 4; ++i) model->increments.at(i).property(MaxUnitFriction) = 9999.0;
    model->increments.at(3).property(MaxUnitFriction) = 9999.0;
    runApiMethod(*model);
    const IncrementSet& set = model->increments;
    // Nodes 1..3 read increments 1..3: phi 32.5 gives 1.85 ksf / 89.3 kPa.
    EXPECT_NEAR(set.at(1).property(MaxUnitFriction), english ? 1.85 : 89.3, Tol);
    // phi 40: 2.4 ksf, and 114.8 kPa in SI (not 2.4 x 47.8 = 114.72).
    EXPECT_NEAR(set.at(2).property(MaxUnitFriction), english ? 2.4 : 114.8, Tol);
    // Clay keeps 9999; increment 4 is below the last node.
    EXPECT_DOUBLE_EQ(set.at(3).property(MaxUnitFriction), 9999.0);
    EXPECT_DOUBLE_EQ(set.at(4).property(MaxUnitFriction), 9999.0);
  }
  // A value that is not exactly 9999 stays.
  auto model = apiModel(1, 2, 1.0);
  setSand(model->increments.at(1), 32.5, 1.0, 0.0, 0.1);
  model->increments.at(1).property(MaxUnitFriction) = 9999.5;
  runApiMethod(*model);
  EXPECT_DOUBLE_EQ(model->increments.at(1).property(MaxUnitFriction), 9999.5);
  EXPECT_DOUBLE_EQ(model->increments.at(2).property(MaxUnitFriction), NoLimit);
}

TEST(RunApiMethod, PileOfOneIncrement) {
  auto model = clayColumn();
  model->pile.embeddedLength = 1.0;
  model->increments.pileCount = 1;
  model->side.sideForceIncrement(2) = -7.0;
  runApiMethod(*model);
  // One interval: (1.0 + 1.0) x 1.570795, factored with 0.9.
  EXPECT_NEAR(model->side.sideForceIncrement(1), 3.14159, Tol);
  EXPECT_NEAR(model->side.cumulativeSideResistance(1), 2.827431, Tol);
  EXPECT_NEAR(model->side.methodSideResistance(MethodId::Api)(1), 3.14159, Tol);
  EXPECT_DOUBLE_EQ(model->side.sideForceIncrement(2), -7.0);
  EXPECT_NEAR(model->side.loadTransferFriction(2), 1.0, Tol);
}

// Below phi = 5 degrees K tan(phi - 5) is negative: the sand friction is 0,
// for the API method and for the friction inside the pile alike.
TEST(RunApiMethod, SandFrictionNeverNegative) {
  EXPECT_EQ(apiSandBeta(0.8, 3.0), 0.0);  // 0.8 tan(-2 / 57.2958) = -0.0279
  EXPECT_NEAR(apiSandBeta(0.8, 35.0), 0.4618800156502896, Tol);
  auto model = apiModel(1, 2, 1.0);
  setSand(model->increments.at(1), 3.0, 0.8, 1.0, 2.0);
  runApiMethod(*model);
  EXPECT_EQ(model->side.incrementUnitFriction(1).top, 0.0);
  EXPECT_EQ(model->side.incrementUnitFriction(1).bottom, 0.0);
}

// The 9999 marker asks for the node limit from phi (phi 32: 1.7 + 0.3 x 2 / 5
// = 1.82 ksf, 83.1 + 12.4 x 2 / 5 = 88.06 kPa): held as 9999, or typed as
// 9999 psf and held as 9.999 ksf in English. 9.999 kPa in SI is a real limit.
TEST(RunApiMethod, TableMarkerAsHeldOrTypedInPsf) {
  struct Case {
    int unitCode;
    double held;
    double expected;
  };
  const Case cases[] = {{1, 9999.0, 1.82}, {1, 9.999, 1.82}, {2, 9999.0, 88.06}, {2, 9.999, 9.999}};
  for (const Case& c : cases) {
    auto model = apiModel(c.unitCode, 2, 1.0);
    setSand(model->increments.at(1), 32.0, 0.8, 1.0, 2.0);
    model->increments.at(1).property(MaxUnitFriction) = c.held;
    runApiMethod(*model);
    EXPECT_NEAR(model->increments.at(1).property(MaxUnitFriction), c.expected, Tol)
        << c.unitCode << " " << c.held;
  }
}

}  // namespace
}  // namespace zirpo::internal
