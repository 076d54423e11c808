#include "capacity/Increments.h"

#include "capacity/SideResistance.h"
#include "model/InputReader.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-9;

struct Record {
  double depth;
  double soilType;
  double unitWeight;  // pcf / kN/m3
  double frictionAngle;
  double blowCount;
  double su;  // ksf / kPa
  double qc;  // psf / kPa
};

// A model as the run leaves it before the passes: increment count set, pile
// length below ground, vertical increment.
std::unique_ptr<AnalysisModel> makeModel(int unitCode, std::initializer_list<Record> records,
                                         int incrementCount, double pileLength,
                                         double verticalIncrement = 1.0) {
  auto model = std::make_unique<AnalysisModel>();
  model->units.code = unitCode;
  model->pile.outsideDiameter = unitCode == 1 ? 24.0 : 600.0;
  model->pile.incrementLength = 1.0;
  model->pile.verticalIncrement = verticalIncrement;
  model->pile.embeddedLength = pileLength;
  model->incrementCount = incrementCount;
  int i = 0;
  for (const Record& r : records) {
    SoilLayer& layer = model->soil.layer(++i);
    layer.depth = r.depth;
    layer.property(SoilType) = r.soilType;
    layer.property(EarthPressureCoefficient) = 1.0;
    layer.property(EffectiveUnitWeight) = r.unitWeight;
    layer.property(FrictionAngle) = r.frictionAngle;
    layer.property(BlowCountOrYieldStressRatio) = r.blowCount;
    layer.property(UndisturbedShearStrength) = r.su;
    layer.property(ConeResistance) = r.qc;
    layer.property(LrfdFactorFriction) = 1.0;
  }
  model->soil.count = i;
  return model;
}

// English sand, 0 to 40 ft, 120 pcf, no friction angle, blow count 10 to 30,
// no su, qc 2000 to 4000 psf; K 0.8 to 1.2; user unit friction 500 psf and
// user unit bearing 1000 to 3000 psf; tension reduction 0.8; pile 30 ft.
std::unique_ptr<AnalysisModel> englishSand() {
  auto model = makeModel(1, {{0.0, 1, 120.0, 0.0, 10.0, 0.0, 2000.0},
                             {40.0, 1, 120.0, 0.0, 30.0, 0.0, 4000.0}},
                         40, 30.0);
  model->soil.layer(1).property(EarthPressureCoefficient) = 0.8;
  model->soil.layer(2).property(EarthPressureCoefficient) = 1.2;
  model->soil.layer(1).property(UserUnitFriction) = 500.0;
  model->soil.layer(2).property(UserUnitFriction) = 500.0;
  model->soil.layer(1).property(UserUnitBearing) = 1000.0;
  model->soil.layer(2).property(UserUnitBearing) = 3000.0;
  model->options.tensionReductionFactor = 0.8;
  model->options.criticalDepthMethod = 1;
  model->options.criticalDepth = 99.0;  // a stale value: option 1 finds its own
  return model;
}

TEST(PrepareIncrements, GeometryCountsAndMidDepthProperties) {
  auto model = englishSand();
  prepareIncrements(*model);
  const IncrementSet& set = model->increments;
  EXPECT_EQ(set.count, 40);
  EXPECT_EQ(set.pileCount, 30);  // 30 ft / 1 ft
  EXPECT_EQ(set.nodeCount, 31);
  EXPECT_DOUBLE_EQ(set.at(7).topDepth, 6.0);
  EXPECT_DOUBLE_EQ(set.at(7).bottomDepth, 7.0);
  EXPECT_DOUBLE_EQ(set.at(7).thickness, 1.0);
  // K at mid-depth: 0.8 + 0.4 (i - 0.5) / 40.
  EXPECT_NEAR(set.at(1).property(EarthPressureCoefficient), 0.805, Tol);
  EXPECT_NEAR(set.at(20).property(EarthPressureCoefficient), 0.995, Tol);
  EXPECT_NEAR(set.at(40).property(EarthPressureCoefficient), 1.195, Tol);
  EXPECT_DOUBLE_EQ(set.at(40).property(SoilType), 1.0);
  // User unit transfers: times RT 0.8 and / 1000 in English: 500 -> 0.4 ksf;
  // bearing at 0.5 ft 1000 + 2000 x 0.5 / 40 = 1025 -> 0.82 ksf.
  EXPECT_NEAR(set.at(1).property(UserUnitFriction), 0.4, Tol);
  EXPECT_NEAR(set.at(1).property(UserUnitBearing), 0.82, Tol);
  // Spare entry below the last increment: its soil, one increment lower.
  EXPECT_DOUBLE_EQ(set.at(41).topDepth, 40.0);
  EXPECT_DOUBLE_EQ(set.at(41).bottomDepth, 41.0);
  EXPECT_NEAR(set.at(41).property(EarthPressureCoefficient), 1.195, Tol);
}

TEST(PrepareIncrements, StressesGrowLinearlyAndMissingValuesAreFilled) {
  auto model = englishSand();
  prepareIncrements(*model);
  const IncrementSet& set = model->increments;
  for (int i = 1; i <= 40; ++i) {
    // 120 pcf x 1 ft / 1000 = 0.12 ksf per increment.
    EXPECT_NEAR(set.at(i).svt, 0.12 * (i - 1), Tol) << i;
    EXPECT_NEAR(set.at(i).svb, 0.12 * i, Tol) << i;
  }
  // su = qc / 15 with qc in ksf: (2000 + 2000 x 0.5 / 40) / 1000 / 15 = 0.135.
  EXPECT_NEAR(set.at(1).property(UndisturbedShearStrength), 0.135, Tol);
  // Increment 1: N = 10.25, s = 0.12 x 1000 / 144 = 0.8333 psi.
  // fC = 38.2, fB = 32.1, chart 38.2 - 6.1 x 0.8333 / 20 = 37.9458;
  // bound 35.0625 - 5 x 0.8333 / 40 = 34.958333.
  EXPECT_NEAR(set.at(1).property(FrictionAngle), 34.958333333333333, Tol);
  // Increment 30: N = 24.75, svb = 3.6 ksf, s = 25 psi (middle band):
  // fB = 36.95, fA = 34.95, chart 36.95 - 5 x 2 / 20 = 36.45;
  // bound 38.6875 - 5 x 25 / 40 = 35.5625.
  EXPECT_NEAR(set.at(30).property(FrictionAngle), 35.5625, Tol);
}

TEST(PrepareIncrements, CriticalDepthOption1IsFoundAndCapsTheStress) {
  auto model = englishSand();
  prepareIncrements(*model);
  // svb = 0.12 i exceeds 3.5 ksf first at i = 30 (3.6): zc = ZB(30) = 30 ft.
  EXPECT_NEAR(model->options.criticalDepth, 30.0, Tol);
  const IncrementSet& set = model->increments;
  for (int i = 1; i <= 29; ++i) EXPECT_NEAR(set.at(i).cappedBottom, set.at(i).svb, Tol) << i;
  // Below: the stress at 30 ft, svt(29) + (30 - 28) x 0.12 = 3.6.
  for (int i = 30; i <= 40; ++i) EXPECT_NEAR(set.at(i).cappedBottom, 3.6, Tol) << i;
  EXPECT_DOUBLE_EQ(set.at(1).cappedTop, 0.0);
  EXPECT_NEAR(set.at(30).cappedTop, 3.48, Tol);
  EXPECT_NEAR(set.at(31).cappedTop, 3.6, Tol);
}

TEST(PrepareIncrements, NoCriticalDepthKeepsTheUnlimitedStress) {
  // Option 1 on a light soil that never reaches 3.5 ksf (10 pcf: 0.4 ksf at 40 ft).
  auto light = makeModel(1, {{0.0, 1, 10.0, 30.0, 0.0, 0.0, 0.0}, {40.0, 1, 10.0, 30.0, 0.0, 0.0, 0.0}},
                         40, 30.0);
  light->options.criticalDepthMethod = 1;
  prepareIncrements(*light);
  EXPECT_DOUBLE_EQ(light->options.criticalDepth, 0.0);
  EXPECT_NEAR(light->increments.at(40).cappedBottom, 0.4, Tol);

  // Option 2 given as 0.
  auto given = makeModel(1, {{0.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}, {40.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}},
                         40, 30.0);
  given->options.criticalDepthMethod = 2;
  prepareIncrements(*given);
  EXPECT_NEAR(given->increments.at(40).cappedBottom, 4.8, Tol);

  // Option 2 at 12 ft: 12 x 0.12 = 1.44 ksf below, the given depth kept.
  given->options.criticalDepth = 12.0;
  prepareIncrements(*given);
  EXPECT_DOUBLE_EQ(given->options.criticalDepth, 12.0);
  EXPECT_NEAR(given->increments.at(11).cappedBottom, 1.32, Tol);
  EXPECT_NEAR(given->increments.at(12).cappedBottom, 1.44, Tol);
  EXPECT_NEAR(given->increments.at(40).cappedBottom, 1.44, Tol);
}

TEST(PrepareIncrements, CappedStressContinuesTheIncrementAboveTheOneHoldingTheCriticalDepth) {
  // g from 100 pcf at 0 ft to 200 pcf at 10 ft: 105, 115, 125 pcf at mid-depth.
  // Critical depth 2.5 ft lies in increment 3; the rule continues increment
  // m = 2 from its top: svt(2) + (2.5 - 1) x 0.115 = 0.105 + 0.1725 = 0.2775
  // (increment 3's own weight would give 0.22 + 0.5 x 0.125 = 0.2825).
  auto model = makeModel(1, {{0.0, 1, 100.0, 30.0, 0.0, 0.0, 0.0}, {10.0, 1, 200.0, 30.0, 0.0, 0.0, 0.0}},
                         10, 5.0);
  model->options.criticalDepthMethod = 2;
  model->options.criticalDepth = 2.5;
  prepareIncrements(*model);
  const IncrementSet& set = model->increments;
  EXPECT_NEAR(set.at(2).cappedBottom, 0.22, Tol);
  EXPECT_NEAR(set.at(3).cappedBottom, 0.2775, Tol);
  EXPECT_NEAR(set.at(10).cappedBottom, 0.2775, Tol);
}

TEST(PrepareIncrements, CriticalDepthOption0ByFrictionAngleAndClayCarry) {
  // OD 6 in = 0.5 ft; sand of phi 30: 10 D = 5 ft. Clay 0 to 10 ft over sand.
  auto model = makeModel(1, {{0.0, 2, 120.0, 0.0, 0.0, 1.0, 0.0}, {10.0, 2, 120.0, 0.0, 0.0, 1.0, 0.0},
                             {10.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}, {40.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}},
                         40, 30.0);
  model->pile.outsideDiameter = 6.0;
  prepareIncrements(*model);
  const IncrementSet& set = model->increments;
  // The clay on top keeps the critical depth of the deepest sand increment.
  EXPECT_NEAR(set.at(4).cappedBottom, 0.48, Tol);
  // Stress at 5 ft: svt(4) + (5 - 3) x 0.12 = 0.6, in clay and sand alike.
  EXPECT_NEAR(set.at(5).cappedBottom, 0.6, Tol);
  EXPECT_NEAR(set.at(10).cappedBottom, 0.6, Tol);
  EXPECT_NEAR(set.at(40).cappedBottom, 0.6, Tol);

  // A profile of clay only has no critical depth: the stress is not capped.
  auto clay = makeModel(1, {{0.0, 2, 120.0, 0.0, 0.0, 1.0, 0.0}, {40.0, 2, 120.0, 0.0, 0.0, 1.0, 0.0}},
                        40, 30.0);
  prepareIncrements(*clay);
  EXPECT_NEAR(clay->increments.at(40).cappedBottom, 4.8, Tol);
}

TEST(PrepareIncrements, CriticalDepthOption0FollowsEachSandLayerDownTheProfile) {
  // OD 6 in = 0.5 ft; sand of phi 30 (10 D = 5 ft) to 10 ft, phi 40 (20 D =
  // 10 ft) to 20 ft, phi 30 again below: the stress held below the critical
  // depth changes with the layer, and back again (0.12 ksf per ft).
  auto model = makeModel(1, {{0.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}, {10.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0},
                             {10.0, 1, 120.0, 40.0, 0.0, 0.0, 0.0}, {20.0, 1, 120.0, 40.0, 0.0, 0.0, 0.0},
                             {20.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}, {40.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}},
                         40, 30.0);
  model->pile.outsideDiameter = 6.0;
  prepareIncrements(*model);
  const IncrementSet& set = model->increments;
  EXPECT_NEAR(set.at(4).cappedBottom, 0.48, Tol);
  for (int i : {5, 10, 21, 30, 40}) EXPECT_NEAR(set.at(i).cappedBottom, 0.6, Tol) << i;
  for (int i : {11, 15, 20}) EXPECT_NEAR(set.at(i).cappedBottom, 1.2, Tol) << i;
}

TEST(PrepareIncrements, RecordsAtOneDepthAndTheDerivedAngleCarriedDown) {
  // Clay (no friction angle, no blow count) to 10 ft; sand with N = 20 from
  // 10 to 15 ft; sand with neither friction angle nor blow count below.
  auto model = makeModel(1, {{0.0, 2, 100.0, 0.0, 0.0, 1.0, 0.0}, {10.0, 2, 100.0, 0.0, 0.0, 1.0, 0.0},
                             {10.0, 1, 100.0, 0.0, 20.0, 0.0, 0.0}, {15.0, 1, 120.0, 0.0, 20.0, 0.0, 0.0},
                             {15.0, 1, 120.0, 0.0, 0.0, 0.0, 0.0}, {20.0, 1, 120.0, 0.0, 0.0, 0.0, 0.0}},
                         20, 10.0);
  prepareIncrements(*model);
  const IncrementSet& set = model->increments;
  EXPECT_DOUBLE_EQ(set.at(10).property(SoilType), 2.0);
  // The increment whose top is at 10 ft takes the lower record: sand, g at
  // 10.5 ft = 100 + 20 x 0.5 / 5 = 102.
  EXPECT_DOUBLE_EQ(set.at(11).property(SoilType), 1.0);
  EXPECT_NEAR(set.at(11).property(EffectiveUnitWeight), 102.0, Tol);
  EXPECT_NEAR(set.at(16).property(EffectiveUnitWeight), 120.0, Tol);
  // su given in clay is kept; none in sand without qc: 0 / 15.
  EXPECT_DOUBLE_EQ(set.at(5).property(UndisturbedShearStrength), 1.0);
  EXPECT_DOUBLE_EQ(set.at(12).property(UndisturbedShearStrength), 0.0);
  // No friction angle derived yet above: 0.
  for (int i = 1; i <= 10; ++i) EXPECT_DOUBLE_EQ(set.at(i).property(FrictionAngle), 0.0) << i;
  // Increment 15: svb = 1.0 + (102 + 106 + 110 + 114 + 118) / 1000 = 1.55 ksf,
  // s = 1550 / 144 = 10.7639 psi; N = 20: chart 36 + 9.2361 x 9 / 20 = 40.16,
  // bound 37.5 - 5 x 10.7639 / 40 = 36.1545139.
  EXPECT_NEAR(set.at(15).svb, 1.55, Tol);
  const double phi15 = 37.5 - 5.0 * (1550.0 / 144.0) / 40.0;
  EXPECT_NEAR(set.at(15).property(FrictionAngle), phi15, Tol);
  // Below, blow count 0: the angle last derived.
  for (int i = 16; i <= 20; ++i) EXPECT_NEAR(set.at(i).property(FrictionAngle), phi15, Tol) << i;
}

TEST(PrepareIncrements, SiBatteredPile) {
  // SI, 10 kN/m3, batter with dv = 0.9 m; qc 1500 kPa, no su; RT not applied in SI.
  auto model = makeModel(2, {{0.0, 2, 10.0, 0.0, 0.0, 0.0, 1500.0}, {40.0, 2, 10.0, 0.0, 0.0, 0.0, 1500.0}},
                         40, 30.0, 0.9);
  model->soil.layer(1).property(UserUnitFriction) = 50.0;
  model->soil.layer(2).property(UserUnitFriction) = 50.0;
  model->options.tensionReductionFactor = 0.8;
  model->options.criticalDepthMethod = 1;
  prepareIncrements(*model);
  const IncrementSet& set = model->increments;
  EXPECT_NEAR(set.at(3).topDepth, 1.8, Tol);
  EXPECT_NEAR(set.at(3).svb, 27.0, Tol);  // 3 x 0.9 x 10
  EXPECT_NEAR(set.at(3).property(UndisturbedShearStrength), 100.0, Tol);  // 1500 / 15
  EXPECT_NEAR(set.at(3).property(UserUnitFriction), 50.0, Tol);
  // 9 i kPa exceeds 167.58 first at i = 19: zc = 19 x 0.9 = 17.1 m, and the
  // capped stress below is the stress there, 171 kPa.
  EXPECT_NEAR(model->options.criticalDepth, 17.1, Tol);
  EXPECT_NEAR(set.at(18).cappedBottom, 162.0, Tol);
  EXPECT_NEAR(set.at(25).cappedBottom, 171.0, Tol);
}

TEST(PrepareIncrements, PureHelpers) {
  EXPECT_NEAR(stressInPsi(1.44, true), 10.0, Tol);
  EXPECT_NEAR(stressInPsi(68.948, false), 10.0, Tol);
  EXPECT_NEAR(undrainedStrengthFromCone(30.0), 2.0, Tol);
  EXPECT_DOUBLE_EQ(sandCriticalDepth(32.9, 2.0), 20.0);
  EXPECT_DOUBLE_EQ(sandCriticalDepth(33.0, 2.0), 30.0);
  EXPECT_DOUBLE_EQ(sandCriticalDepth(36.0, 2.0), 40.0);
  EXPECT_DOUBLE_EQ(criticalStressThreshold(true), 3.5);
  EXPECT_DOUBLE_EQ(criticalStressThreshold(false), 167.58);
  PileData pile;
  pile.embeddedLength = 2.9999995;  // within 0.000001 of three increments
  pile.incrementLength = 1.0;
  EXPECT_EQ(pileIncrementCount(pile), 3);
  pile.embeddedLength = 2.99;
  EXPECT_EQ(pileIncrementCount(pile), 2);
}

// Increments of 1, 2 and 1.5 ft: cumulative thickness 1, 3, 4.5. A depth
// belongs to the first increment whose cumulative thickness reaches it less
// 0.000001; one below the last increment stays in the last.
TEST(LocateIncrement, FirstIncrementReachingTheDepth) {
  IncrementSet set;
  set.count = 3;
  set.at.resize(4);  // the three and the spare below
  const double thickness[] = {1.0, 2.0, 1.5};
  for (int i = 1; i <= 3; ++i) set.at(i).thickness = thickness[i - 1];
  struct Case {
    double x;
    int j;
    bool first;
    double above;
    double through;
  };
  const Case cases[] = {
      {0.0, 1, true, 0.0, 1.0},
      {1.0000009, 1, true, 0.0, 1.0},   // within the tolerance of the first boundary
      {1.0000011, 2, false, 1.0, 3.0},
      {2.9999995, 2, false, 1.0, 3.0},  // reaches 3 less the tolerance
      {3.5, 3, false, 3.0, 4.5},
      {7.0, 3, false, 3.0, 4.5},        // below the set: the last increment
  };
  for (const Case& c : cases) {
    const IncrementLocation at = locateIncrement(set, c.x);
    EXPECT_EQ(at.j, c.j) << c.x;
    EXPECT_EQ(at.inFirstIncrement, c.first) << c.x;
    EXPECT_DOUBLE_EQ(at.cumulativeAbove, c.above) << c.x;
    EXPECT_DOUBLE_EQ(at.cumulativeThrough, c.through) << c.x;
  }
}

TEST(IncrementCursor, SameAsASearchFromTheTopForDepthsGoingDown) {
  // Uneven thicknesses; depths in the first increment, on and near the
  // boundaries, repeated, skipping increments and below the set.
  IncrementSet set;
  set.count = 6;
  set.at.resize(7);
  const double thickness[] = {1.0, 0.3, 2.0, 0.1, 0.1, 1.7};
  for (int i = 1; i <= 6; ++i) set.at(i).thickness = thickness[i - 1];
  const double depths[] = {0.0, 0.5, 1.0000009, 1.0000011, 1.0000011, 1.3, 1.3000005,
                           1.31, 3.4, 3.4, 3.45, 3.6, 5.2, 5.2, 9.0, 12.0};
  IncrementCursor cursor(set);
  for (double x : depths) {
    const IncrementLocation walked = cursor.at(x);
    const IncrementLocation searched = locateIncrement(set, x);
    EXPECT_EQ(walked.j, searched.j) << x;
    EXPECT_EQ(walked.inFirstIncrement, searched.inFirstIncrement) << x;
    EXPECT_EQ(walked.cumulativeAbove, searched.cumulativeAbove) << x;
    EXPECT_EQ(walked.cumulativeThrough, searched.cumulativeThrough) << x;
  }
}

// The sounding's cone resistance kept in every increment, the spare one below
// the tip included, is the interpolation at its own top; what the cone rules
// read through it is what they read interpolating themselves.
TEST(PrepareIncrements, KeepsTheSoundingConeAtEveryIncrementTop) {
  auto model = makeModel(1, {{0.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}, {40.0, 1, 120.0, 30.0, 0.0, 0.0, 0.0}},
                         6, 6.0, 0.7);
  CptProfile& cpt = model->cpt;
  cpt.count = 4;
  const double depth[] = {0.5, 2.0, 1.5, 5.0};  // one point out of order
  const double qc[] = {1000.0, 3000.0, 2000.0, 5000.0};
  for (int k = 1; k <= 4; ++k) {
    cpt.depth(k) = depth[k - 1];
    cpt.qc(k) = qc[k - 1];
  }
  indexCptDepths(cpt);
  prepareIncrements(*model);
  const IncrementSet& set = model->increments;
  ASSERT_EQ(set.count, 6);
  for (int i = 1; i <= set.count + 1; ++i) {
    const PileIncrement& inc = set.at(i);
    EXPECT_TRUE(inc.soundingConeKnown) << i;
    EXPECT_EQ(inc.soundingCone, interpolateCptProfile(cpt, inc.topDepth)) << i;
  }
  // The spare increment's top is one vertical increment below the last one's.
  EXPECT_EQ(set.at(7).soundingCone, interpolateCptProfile(cpt, 6 * 0.7));
  // Kept values against a reading by hand-set increments, which interpolate.
  PileIncrement byHand = set.at(3);
  byHand.soundingConeKnown = false;
  byHand.soundingCone = 0.0;
  const double kept = resolveConeResistance(*model, 3, ShaftBlowCountConstantEnglish);
  model->increments.at(3) = byHand;
  EXPECT_EQ(resolveConeResistance(*model, 3, ShaftBlowCountConstantEnglish), kept);

  // Without a sounding nothing is kept.
  model->cpt = CptProfile{};
  prepareIncrements(*model);
  for (int i = 1; i <= set.count + 1; ++i) EXPECT_FALSE(set.at(i).soundingConeKnown) << i;
}

}  // namespace
}  // namespace zirpo::internal
