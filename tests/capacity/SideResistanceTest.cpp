#include "capacity/SideResistance.h"

#include "model/InputReader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-9;

CptProfile sounding() {
  // (2, 100), (4, 200), (8, 400)
  CptProfile cpt;
  cpt.count = 3;
  cpt.depth(1) = 2.0;
  cpt.qc(1) = 100.0;
  cpt.depth(2) = 4.0;
  cpt.qc(2) = 200.0;
  cpt.depth(3) = 8.0;
  cpt.qc(3) = 400.0;
  indexCptDepths(cpt);
  return cpt;
}

TEST(InterpolateCptProfile, LinearBetweenPointsAndHeldOutside) {
  const CptProfile cpt = sounding();
  EXPECT_DOUBLE_EQ(interpolateCptProfile(cpt, 1.0), 100.0);  // above the first point
  EXPECT_DOUBLE_EQ(interpolateCptProfile(cpt, 2.0), 100.0);
  EXPECT_NEAR(interpolateCptProfile(cpt, 3.0), 150.0, Tol);
  EXPECT_NEAR(interpolateCptProfile(cpt, 6.0), 300.0, Tol);
  EXPECT_DOUBLE_EQ(interpolateCptProfile(cpt, 8.0), 400.0);
  EXPECT_DOUBLE_EQ(interpolateCptProfile(cpt, 10.0), 400.0);  // below the last point
  EXPECT_DOUBLE_EQ(interpolateCptProfile(CptProfile{}, 3.0), 0.0);
}

// Points out of depth order: the first point from the second on whose depth
// reaches the depth is taken, as a scan from the top would find it.
TEST(InterpolateCptProfile, PointsOutOfOrderTakeTheFirstPointReachingTheDepth) {
  CptProfile cpt;
  cpt.count = 4;
  const double depth[] = {1.0, 5.0, 3.0, 9.0};
  const double qc[] = {10.0, 50.0, 30.0, 90.0};
  for (int k = 1; k <= 4; ++k) {
    cpt.depth(k) = depth[k - 1];
    cpt.qc(k) = qc[k - 1];
  }
  indexCptDepths(cpt);
  // 4.0: point 2 (depth 5) is the first at or below it: 50 - 1 x 40 / 4 = 40.
  EXPECT_NEAR(interpolateCptProfile(cpt, 4.0), 40.0, Tol);
  // 6.0: point 4 (depth 9) after point 3 (depth 3): 90 - 3 x 60 / 6 = 60.
  EXPECT_NEAR(interpolateCptProfile(cpt, 6.0), 60.0, Tol);
}

// The cursor reads what the binary search reads over depths going down, on
// and between points, repeated, and over depths that go back up (where it
// starts again), on a sounding with points out of order, one of a single
// point and an empty one.
TEST(CptCursor, ReadsWhatTheSearchReads) {
  CptProfile unordered;
  unordered.count = 5;
  const double depth[] = {1.0, 5.0, 3.0, 9.0, 7.0};
  const double qc[] = {10.0, 50.0, 30.0, 90.0, 70.0};
  for (int k = 1; k <= 5; ++k) {
    unordered.depth(k) = depth[k - 1];
    unordered.qc(k) = qc[k - 1];
  }
  indexCptDepths(unordered);
  CptProfile single;
  single.count = 1;
  single.depth(1) = 2.0;
  single.qc(1) = 100.0;
  indexCptDepths(single);
  const CptProfile soundings[] = {sounding(), unordered, single, CptProfile{}};
  const double depths[] = {0.0, 1.0, 2.0, 2.5, 3.0, 4.0, 4.0, 4.5, 6.0, 8.0, 8.5, 12.0,
                           3.5, 2.0000001, 7.0, 1.5, 9.0, 20.0, 0.5, 6.5};
  for (std::size_t n = 0; n < std::size(soundings); ++n) {
    CptCursor cursor(soundings[n]);
    for (double d : depths) {
      EXPECT_EQ(cursor.at(d), interpolateCptProfile(soundings[n], d)) << "sounding " << n << " depth " << d;
    }
  }
}

// Increment 3 of 1 ft / 1 m (top at 2), blow count 10.
std::unique_ptr<AnalysisModel> coneModel(int unitCode, double layerQc, bool withSounding) {
  auto model = std::make_unique<AnalysisModel>();
  model->units.code = unitCode;
  model->increments.count = 5;
  for (int i = 1; i <= 5; ++i) {
    PileIncrement& inc = model->increments.at(i);
    inc.topDepth = i - 1.0;
    inc.bottomDepth = i;
    inc.thickness = 1.0;
    inc.property(ConeResistance) = layerQc;
    inc.property(BlowCountOrYieldStressRatio) = 10.0;
  }
  if (withSounding) {
    model->cpt = sounding();
    model->increments.at(3).topDepth = 3.0;  // between the first two points: 150
  }
  return model;
}

TEST(ResolveConeResistance, LayerValueThenSoundingThenBlowCount) {
  // English: the layer value 2000 psf is 2.0 ksf, preferred to the sounding.
  EXPECT_NEAR(resolveConeResistance(*coneModel(1, 2000.0, true), 3, ShaftBlowCountConstantEnglish),
              2.0, Tol);
  // No layer value: the sounding at the increment top (150 psf), even with a
  // blow count given.
  EXPECT_NEAR(resolveConeResistance(*coneModel(1, 0.0, true), 3, ShaftBlowCountConstantEnglish),
              0.15, Tol);
  EXPECT_NEAR(resolveConeResistance(*coneModel(2, 0.0, true), 3, ShaftBlowCountConstantSi), 150.0, Tol);
  // A layer value below 0.00001 counts as none.
  EXPECT_NEAR(resolveConeResistance(*coneModel(2, 0.000009, true), 3, ShaftBlowCountConstantSi), 150.0,
              Tol);
  // Neither: N x constant, already ksf / kPa.
  EXPECT_NEAR(resolveConeResistance(*coneModel(1, 0.0, false), 3, ShaftBlowCountConstantEnglish),
              58.47952838489789, Tol);
  EXPECT_NEAR(resolveConeResistance(*coneModel(1, 0.0, false), 3, EndBearingBlowCountConstantEnglish),
              59.2704, Tol);
  EXPECT_NEAR(resolveConeResistance(*coneModel(2, 0.0, false), 3, ShaftBlowCountConstantSi),
              2799.999952, Tol);
  EXPECT_NEAR(resolveConeResistance(*coneModel(2, 0.0, false), 3, EndBearingBlowCountConstantSi),
              2800.0, Tol);
  // SI layer value as given.
  EXPECT_NEAR(resolveConeResistance(*coneModel(2, 1500.0, false), 3, ShaftBlowCountConstantSi), 1500.0,
              Tol);
}

// English, D = 12 in (perimeter 3.14159 ft), 1 ft increments, pile 3 ft
// (n = 3). Increment friction (top / bottom): 0/1, 1.5/2, 2.5/3, 5/6, 6/6;
// LRFD factors on unit friction 1.0, 0.9, 0.8, 0.7, 0.6.
std::unique_ptr<AnalysisModel> frictionModel(double pileLength) {
  auto model = std::make_unique<AnalysisModel>();
  model->units.code = 1;
  model->pile.outsideDiameter = 12.0;
  model->pile.incrementLength = 1.0;
  model->pile.verticalIncrement = 1.0;
  model->pile.embeddedLength = pileLength;
  IncrementSet& set = model->increments;
  set.count = 5;
  set.pileCount = static_cast<int>(pileLength + 0.000001);
  set.nodeCount = set.pileCount + 1;
  const double top[] = {0, 1.5, 2.5, 5, 6};
  const double bottom[] = {1, 2, 3, 6, 6};
  const double lrfd[] = {1.0, 0.9, 0.8, 0.7, 0.6};
  for (int i = 1; i <= 5; ++i) {
    PileIncrement& inc = set.at(i);
    inc.topDepth = i - 1.0;
    inc.bottomDepth = i;
    inc.thickness = 1.0;
    inc.property(LrfdFactorFriction) = lrfd[i - 1];
    model->side.incrementUnitFriction(i) = {top[i - 1], bottom[i - 1]};
  }
  return model;
}

TEST(BuildSideResistanceProfiles, NodeFrictionNodeDepthsAndLoadTransferFriction) {
  auto model = frictionModel(3.0);
  buildSideResistanceProfiles(*model, MethodId::Ngi);
  const SideResistanceRecords& side = model->side;
  // A node at an increment boundary takes the bottom value of the increment above.
  const double f[] = {0.0, 1.0, 2.0, 3.0};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(side.nodeUnitFriction(k), f[k - 1], Tol) << k;
    EXPECT_NEAR(side.loadTransferFriction(k - 1), f[k - 1], Tol) << k;
  }
  for (int k = 0; k <= 4; ++k) EXPECT_DOUBLE_EQ(side.nodeDepth(k), k * 1.0) << k;
  // The method keeps its own node friction at every node, printed or not.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(model->results(MethodId::Ngi).nodeFriction(k), f[k - 1], Tol) << k;
  }
  EXPECT_EQ(model->results(MethodId::Icp).nodeFriction(2), 0.0);
}

TEST(BuildSideResistanceProfiles, FactoredAndUnfactoredCumulativeRecords) {
  // dQ(k) = (F(k) + F(k+1)) / 2 x 1 ft x 3.14159: 1.570795, 4.712385, 7.853975.
  // Qs: 1.570795, 6.28318, 14.137155.
  // QsF with the factor of increment k + 1 (0.9, 0.8, 0.7): 1.4137155,
  // 5.1836235, 10.681406.
  const double dq[] = {1.570795, 4.712385, 7.853975};
  const double qs[] = {1.570795, 6.28318, 14.137155};
  const double qsf[] = {1.4137155, 5.1836235, 10.681406};
  for (int sw : {0, 1, 2}) {
    auto model = frictionModel(3.0);
    model->options.factoredSideFriction = sw;
    for (int k = 1; k <= 3; ++k) model->side.methodSideResistance(MethodId::Uwa)(k) = -7.0;
    buildSideResistanceProfiles(*model, MethodId::Uwa);
    const SideResistanceRecords& side = model->side;
    EXPECT_DOUBLE_EQ(side.sideForceIncrement(0), 0.0);
    EXPECT_DOUBLE_EQ(side.cumulativeSideResistance(0), 0.0);
    EXPECT_DOUBLE_EQ(side.factoredSideResistance(0), 0.0);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_NEAR(side.sideForceIncrement(k), dq[k - 1], Tol) << k;
      EXPECT_NEAR(side.factoredSideResistance(k), qsf[k - 1], Tol) << k;
      // The working cumulative record always ends with the factored sums.
      EXPECT_NEAR(side.cumulativeSideResistance(k), qsf[k - 1], Tol) << k;
      const double retained = sw == 0 ? qs[k - 1] : sw == 1 ? qsf[k - 1] : -7.0;
      EXPECT_NEAR(side.methodSideResistance(MethodId::Uwa)(k), retained, Tol) << "switch " << sw;
    }
  }
}

TEST(BuildSideResistanceProfiles, ZeroFrictionLength) {
  auto atNode = frictionModel(3.0);
  atNode->pile.zeroFrictionLength = 2.0;  // node 3 exactly at it: interpolated
  buildSideResistanceProfiles(*atNode, MethodId::Ngi);
  EXPECT_DOUBLE_EQ(atNode->side.nodeUnitFriction(2), 0.0);
  EXPECT_NEAR(atNode->side.nodeUnitFriction(3), 2.0, Tol);
  // Side force of interval 2 starts from 0: (0 + 2) / 2 x 3.14159.
  EXPECT_NEAR(atNode->side.sideForceIncrement(2), 3.14159, Tol);

  auto within = frictionModel(3.0);
  within->pile.zeroFrictionLength = 2.0000005;  // above by less than 1e-6
  buildSideResistanceProfiles(*within, MethodId::Ngi);
  EXPECT_NEAR(within->side.nodeUnitFriction(3), 2.0, Tol);

  auto above = frictionModel(3.0);
  above->pile.zeroFrictionLength = 2.000002;  // node 3 above it by more than 1e-6
  buildSideResistanceProfiles(*above, MethodId::Ngi);
  EXPECT_DOUBLE_EQ(above->side.nodeUnitFriction(3), 0.0);
  EXPECT_NEAR(above->side.nodeUnitFriction(4), 3.0, Tol);
}

TEST(BuildSideResistanceProfiles, NodeInsideAnIncrementIsInterpolated) {
  // Nodes every 0.5 ft over increments of 1 ft.
  auto model = frictionModel(3.0);
  model->pile.verticalIncrement = 0.5;
  buildSideResistanceProfiles(*model, MethodId::Ngi);
  // z = 0.5: 0 + (1 - 0) / 1 x 0.5; z = 1.5: 1.5 + (2 - 1.5) / 1 x (1 + 1.5 - 2).
  EXPECT_NEAR(model->side.nodeUnitFriction(2), 0.5, Tol);
  EXPECT_NEAR(model->side.nodeUnitFriction(4), 1.75, Tol);
  EXPECT_DOUBLE_EQ(model->side.nodeDepth(4), 2.0);
}

TEST(BuildSideResistanceProfiles, PileOfOneIncrement) {
  auto model = frictionModel(1.0);
  model->side.sideForceIncrement(2) = -7.0;
  buildSideResistanceProfiles(*model, MethodId::Ngi);
  // One interval: (0 + 1) / 2 x 3.14159; factored with 0.9.
  EXPECT_NEAR(model->side.sideForceIncrement(1), 1.570795, Tol);
  EXPECT_NEAR(model->side.factoredSideResistance(1), 1.4137155, Tol);
  EXPECT_NEAR(model->side.methodSideResistance(MethodId::Ngi)(1), 1.570795, Tol);
  EXPECT_DOUBLE_EQ(model->side.sideForceIncrement(2), -7.0);

  // Less than one increment (n = 0): one node, no side force.
  auto none = frictionModel(0.5);
  none->side.methodSideResistance(MethodId::Ngi)(1) = -7.0;
  buildSideResistanceProfiles(*none, MethodId::Ngi);
  EXPECT_DOUBLE_EQ(none->side.cumulativeSideResistance(0), 0.0);
  EXPECT_DOUBLE_EQ(none->side.loadTransferFriction(0), 0.0);
  EXPECT_DOUBLE_EQ(none->side.methodSideResistance(MethodId::Ngi)(1), -7.0);
}

TEST(BuildSideResistanceProfiles, SiPerimeter) {
  UnitSystem si;
  si.code = 2;
  UnitSystem english;
  english.code = 1;
  EXPECT_NEAR(pilePerimeter(si, 1000.0), 3.14159, Tol);
  EXPECT_NEAR(pilePerimeter(english, 24.0), 6.28318, Tol);
}

}  // namespace
}  // namespace zirpo::internal
