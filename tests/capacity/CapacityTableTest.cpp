#include "capacity/CapacityTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-9;
constexpr double A = 0.7853975;  // full section of D = 1 ft, ft2
// Annulus of a 12 in pipe with 11 in inside: 0.7853975 (144 - 121) / 144 ft2.
constexpr double AnnulusArea = 0.7853975 * 23.0 / 144.0;
// Inside friction gained per ft with f = 0.5 ksf top and bottom and Di = 11 in:
// 1 x (3.14159 / 2) x 11 x (0.5 + 0.5) / 12 = 1.4398954166... kips.
constexpr double PlugPerFoot = 1.0 * (3.14159 / 2.0) * 11.0 * 1.0 / 12.0;

// A pile of D = 12 in (300 mm in SI), 5 ft (m) below ground, increments of 1:
// n = 5, nodes 1..6 at depths 0..5; the soil has 10 increments. Clay of su
// 1 ksf (q = 9 su = 9 ksf), remolded su 0.5, effective stresses 5 ksf so that
// su / sv = 0.2 and the inside alpha is 1 (inside friction 0.5 ksf). No caps,
// LRFD factors 1, no water table, no stickup.
std::unique_ptr<AnalysisModel> clayPile(int pileType, int tipCondition, double insideDiameter,
                                        bool english = true) {
  auto m = std::make_unique<AnalysisModel>();
  m->units.code = english ? 1 : 2;
  PileData& p = m->pile;
  p.pileType = pileType;
  p.tipCondition = tipCondition;
  p.outsideDiameter = english ? 12.0 : 300.0;
  p.insideDiameter = insideDiameter;
  p.enhancedEndInsideDiameter = insideDiameter;
  p.enhancedEndLength = 30.0;
  p.embeddedLength = 5.0;
  p.incrementLength = 1.0;
  p.verticalIncrement = 1.0;
  m->increments.count = 10;
  m->increments.pileCount = 5;
  m->increments.nodeCount = 6;
  for (int i = 1; i <= 11; ++i) {
    PileIncrement& inc = m->increments.at(i);
    inc.topDepth = i - 1.0;
    inc.bottomDepth = i;
    inc.thickness = 1.0;
    inc.property(SoilType) = 2.0;
    inc.property(UndisturbedShearStrength) = 1.0;
    inc.property(RemoldedShearStrength) = 0.5;
    inc.property(MaxUnitBearing) = NoLimit;
    inc.property(MaxUnitFriction) = NoLimit;
    inc.property(LrfdFactorBearing) = 1.0;
    inc.property(LrfdFactorFriction) = 1.0;
    inc.svt = 5.0;
    inc.svb = 5.0;
    inc.cappedBottom = 5.0;
  }
  return m;
}

// The same pile in sand of phi 30 with Nq 20 and sv = 0.1 z ksf: the API unit
// end bearing grows as q = 2 z ksf (the limit of phi 30 is 100 ksf).
std::unique_ptr<AnalysisModel> sandPile(int tipCondition, double insideDiameter) {
  auto m = clayPile(1, tipCondition, insideDiameter);
  for (int i = 1; i <= 11; ++i) {
    PileIncrement& inc = m->increments.at(i);
    inc.property(SoilType) = 1.0;
    inc.property(FrictionAngle) = 30.0;
    inc.property(BearingCapacityFactor) = 20.0;
    inc.property(EarthPressureCoefficient) = 0.8;
    inc.svt = 0.1 * (i - 1);
    inc.svb = 0.1 * i;
    inc.cappedBottom = inc.svb;
  }
  return m;
}

void expectNodes(const RunArray1<double, MaxNodes>& actual, const std::vector<double>& want,
                 const char* what) {
  for (std::size_t k = 1; k <= want.size(); ++k) {
    EXPECT_NEAR(actual(static_cast<int>(k)), want[k - 1], Tol) << what << " at node " << k;
  }
}

void expectMarks(const AnalysisModel& m, MethodId id, const std::vector<int>& want) {
  for (std::size_t k = 1; k <= want.size(); ++k) {
    EXPECT_EQ(m.table.tipControlMark(id)(static_cast<int>(k)), want[k - 1])
        << "mark of method " << methodIndex(id) << " at node " << k;
  }
}

// Closed-ended pile in compression, q = 2 z. The tip resistance averages the
// full-section force 2 z A over 1.5 D above and below the node, divided by 3 D
// (D = 1 ft) even where the window starts above ground (which counts 0):
//   node 1 (z 0): integral 0..1.5 of 2 z A = 2.25 A, / 3 = 0.75 A
//   node 2 (z 1): integral 0..2.5 = 6.25 A, / 3 = 2.0833.. A
//   node k >= 3: integral (z - 1.5)..(z + 1.5) / 3 = 2 z A.
TEST(CapacityTable, ClosedEndedPileCompressionAveragesTipResistance) {
  for (MethodId method : {MethodId::Lambda, MethodId::Api}) {
    auto m = sandPile(1, 0.0);
    m->pile.insideDiameter = 11.0;  // a closed pipe: never the plug check
    buildCapacityTable(*m, method);
    const std::vector<double> T = {0.75 * A, 6.25 / 3.0 * A, 4.0 * A, 6.0 * A, 8.0 * A, 10.0 * A};
    expectNodes(m->table.tipResistance, T, "tip resistance");
    expectNodes(m->table.endBearingColumn, T, "column");
    expectMarks(*m, method, {1, 1, 1, 1, 1, 1});
    expectNodes(m->table.coreLength, {0, 0, 0, 0, 0, 0}, "core length");
  }
}

// The averaged cap force QMAX A limits the tip resistance. USACE with QMAX
// 0.0005 (too small to cap the unit bearing itself): node 1 gets 0.0005 A x 1.5
// / 3 = 0.00025 A, deeper nodes 0.0005 A.
TEST(CapacityTable, TipResistanceCappedByAveragedBearingLimit) {
  auto m = sandPile(1, 0.0);
  for (int i = 1; i <= 11; ++i) m->increments.at(i).property(MaxUnitBearing) = 0.0005;
  buildCapacityTable(*m, MethodId::Usace);
  expectNodes(m->table.tipResistance,
              {0.00025 * A, 0.0005 * 2.5 / 3.0 * A, 0.0005 * A, 0.0005 * A, 0.0005 * A, 0.0005 * A},
              "tip resistance");
}

// Closed-ended steel pipe (type 1, 12 in / 11 in) in tension: section weight
// plus stickup weight. Material area Am = 0.7853975 x 23 / 144 ft2, PSL 2 ft.
//   No water table: 0.49 Am (z + 2).
//   Ac = 20 in2 and water table 2.5 ft: Am = 20 / 144 and below the water the
//   whole section displaces water: Ws = 0.49 Am z - 0.0624 x 0.7853975 (z - 2.5),
//   Wp = 0.49 Am 2.
TEST(CapacityTable, ClosedEndedPileTensionSectionAndStickupWeight) {
  auto m = clayPile(1, 1, 11.0);
  m->pile.enhancedEndInsideDiameter = 0.0;
  m->pile.stickupLength = 2.0;
  m->options.loadingType = 1;
  buildCapacityTable(*m, MethodId::Api);
  expectNodes(m->table.endBearingColumn,
              {0.12293652534722221, 0.18440478802083332, 0.24587305069444443, 0.30734131336805554,
               0.36880957604166664, 0.43027783871527775},
              "no water");
  expectMarks(*m, MethodId::Api, {1, 1, 1, 1, 1, 1});

  m->section.area = 20.0;
  m->soil.submergedDepth = 2.5;
  buildCapacityTable(*m, MethodId::Api);
  expectNodes(m->table.endBearingColumn,
              {0.13611111111111113, 0.2041666666666667, 0.27222222222222225, 0.3157733757777778,
               0.3348201273333334, 0.3538668788888889},
              "water at 2.5");
}

// Full-section tip area of a tapered pile: dt = 1 - (2 + 5) x 2 tan(0.5 x
// 0.01745) = 0.87784690032 ft, T = 9 x 0.7853975 dt^2 = 5.44715312539 kips at
// a node whose window lies below ground. A given tip area (0.5 ft2) replaces
// both the full section and the annulus: T = 4.5, force 9 x 0.5 = 4.5.
TEST(CapacityTable, TipAreaWithTaperOrGiven) {
  auto m = clayPile(2, 1, 0.0);
  m->pile.taperAngle = 0.5;
  m->pile.stickupLength = 2.0;
  buildCapacityTable(*m, MethodId::Api);
  EXPECT_NEAR(m->table.endBearingColumn(3), 5.447153125392603, Tol);

  m->pile.tipArea = 0.5;
  buildCapacityTable(*m, MethodId::Api);
  EXPECT_NEAR(m->table.endBearingColumn(3), 4.5, Tol);
  EXPECT_NEAR(m->table.endBearingForce(1), 4.5, Tol);
}

// Open-ended pipe (12 in / 11 in), unplugged: the inside friction profile is
// zeroed, so the column is the annulus bearing 9 x AnnulusArea = 1.12900890625
// kips at every node, marked 2, with no core friction and a core growing by
// the whole node step. The clay floor keeps svb = 0 at 1e-10 (stored back):
// psi = 1 / 1e-10, alpha = 0.5 / 1e10^0.25, f = 0.5 alpha = 7.90569415e-4.
TEST(CapacityTable, UnpluggedOpenPileCoresAtEveryNode) {
  auto m = clayPile(1, 0, 11.0);
  m->options.plugCondition = 2;
  m->increments.at(1).svb = 0.0;
  buildCapacityTable(*m, MethodId::Api);
  const double ann = 9.0 * AnnulusArea;
  expectNodes(m->table.endBearingColumn, {ann, ann, ann, ann, ann, ann}, "column");
  expectMarks(*m, MethodId::Api, {2, 2, 2, 2, 2, 2});
  expectNodes(m->table.coreFriction, {0, 0, 0, 0, 0, 0}, "core friction");
  expectNodes(m->table.coreLength, {0, 1, 2, 3, 4, 5}, "core length");
  for (int p = 1; p <= 21; ++p) EXPECT_EQ(m->table.plugFrictionProfile(p), 0.0) << p;
  EXPECT_EQ(m->increments.at(1).svb, 0.0000000001);
  EXPECT_NEAR(m->table.plugUnitFriction(1), 7.90569415042e-4, 1e-13);
  EXPECT_NEAR(m->table.plugUnitFriction(4), 0.5, Tol);

  // Tension, user method: the coring branch takes the basic weight without
  // the stickup: 0.49 x (0.7853975 x 23 / 144) z, and keeps it as the user
  // method's end bearing.
  m->options.loadingType = 1;
  m->pile.stickupLength = 2.0;
  buildCapacityTable(*m, MethodId::User);
  const std::vector<double> Wb = {0.0, 0.06146826267361111, 0.12293652534722221,
                                  0.18440478802083332, 0.24587305069444443, 0.30734131336805554};
  expectNodes(m->table.endBearingColumn, Wb, "tension column");
  expectNodes(m->table.retainedEndBearing(MethodId::User), Wb, "user copy");
  expectMarks(*m, MethodId::User, {2, 2, 2, 2, 2, 2});
}

// Core friction and length of the calculated plug, inside friction 0.5 ksf:
// plug step 1.43989541667 per node, annulus 1.12900890625, full section
// T = 9 A x (1.5, 2.5, 3, 3, 3, 3) / 3.
//   node 1: R = 1.12901 <= T -> cores, column R, mark 2
//   node k = 2..5: R = CF(k-1) + 1.43990 + 1.12901 (2.56890, 4.00880, 5.44870,
//     6.88859) <= T -> cores, CF grows by the step, CL by 1 ft
//   node 6: R = 5.75958 + 1.43990 + 1.12901 = 8.32849 > 7.0685775 -> plugged,
//     column T, mark 1; E = 7.0685775 - 5.75958 - 1.12901 = 0.17999, CF =
//     5.93957, CL = 4 + E / 1.43990 = 4.125.
const std::vector<double> CoreFriction = {0.0, PlugPerFoot, 2 * PlugPerFoot, 3 * PlugPerFoot,
                                          4 * PlugPerFoot, 5.93956859375};
const std::vector<double> CoreLength = {0, 1, 2, 3, 4, 4.125};

TEST(CapacityTable, CalculatedPlugCoresThenPlugs) {
  auto m = clayPile(1, 0, 11.0);
  buildCapacityTable(*m, MethodId::Lambda);
  expectNodes(m->table.endBearingColumn,
              {1.12900890625, 2.5689043229166666, 4.008799739583333, 5.44869515625,
               6.888590572916667, 7.0685775},
              "column");
  expectMarks(*m, MethodId::Lambda, {2, 2, 2, 2, 2, 1});
  expectNodes(m->table.coreFriction, CoreFriction, "core friction");
  expectNodes(m->table.coreLength, CoreLength, "core length");

  // FHWA before its own friction exists (all 0): no inside friction, the
  // marks follow from the annulus bearing alone.
  buildCapacityTable(*m, MethodId::Fhwa);
  const double ann = 9.0 * AnnulusArea;
  expectNodes(m->table.endBearingColumn, {ann, ann, ann, ann, ann, ann}, "FHWA column");
  expectMarks(*m, MethodId::Fhwa, {2, 2, 2, 2, 2, 2});
  expectNodes(m->table.coreFriction, {0, 0, 0, 0, 0, 0}, "FHWA core friction");
}

// Plugged: the full-section tip resistance at every node with mark 1, through
// the coring branch (nodes 1..5) and the plugged branch (node 6) alike, for
// every method. FHWA and USACE read their own inside friction (0.5 ksf here)
// and keep the column and the core length.
TEST(CapacityTable, PluggedOpenPileFullSectionEverywhere) {
  for (MethodId method : {MethodId::Fhwa, MethodId::Usace, MethodId::Lambda, MethodId::Api}) {
    auto m = clayPile(1, 0, 11.0);
    m->options.plugCondition = 1;
    for (int i = 1; i <= 11; ++i) m->side.methodUnitFriction(method)(i) = {0.5, 0.5};
    buildCapacityTable(*m, method);
    const std::vector<double> T = {4.5 * A, 7.5 * A, 9 * A, 9 * A, 9 * A, 9 * A};
    expectNodes(m->table.endBearingColumn, T, "column");
    expectMarks(*m, method, {1, 1, 1, 1, 1, 1});
    expectNodes(m->table.coreLength, CoreLength, "core length");
    if (method == MethodId::Fhwa || method == MethodId::Usace) {
      expectNodes(m->table.retainedEndBearing(method), T, "retained column");
      expectNodes(m->table.retainedCoreLength(method), CoreLength, "retained core length");
    }
  }
}

// FHWA's own friction inside: both clay points take the top value; sand points
// take top and bottom.
TEST(CapacityTable, MethodFrictionInsideThePile) {
  auto m = clayPile(1, 0, 11.0);
  m->increments.at(2).property(SoilType) = 1.0;
  for (int i = 1; i <= 11; ++i) m->side.methodUnitFriction(MethodId::Fhwa)(i) = {0.3, 0.7};
  buildCapacityTable(*m, MethodId::Fhwa);
  EXPECT_EQ(m->table.plugUnitFriction(1), 0.3);
  EXPECT_EQ(m->table.plugUnitFriction(2), 0.3);
  EXPECT_EQ(m->table.plugUnitFriction(3), 0.3);
  EXPECT_EQ(m->table.plugUnitFriction(4), 0.7);
  // 1 x (3.14159 / 2) x 11 x (0.3 + 0.3) / 12 = 0.86393725
  EXPECT_NEAR(m->table.plugFrictionProfile(2), 0.86393725, Tol);
  EXPECT_NEAR(m->table.plugFrictionProfile(3), 0.86393725, Tol);
}

// Inside friction over an enhanced end of Le = 2 ft above each node:
// P(z) = 1.43990 z, so F(k) = P(z) - P(z - 2) where z - 2 > 0: 0, p, 2p, 2p,
// 2p, 2p; steps 0, p, p, 0, 0, 0.
TEST(CapacityTable, EnhancedEndFrictionOverItsLength) {
  auto m = clayPile(1, 0, 11.0);
  m->pile.enhancedEndLength = 2.0;
  buildCapacityTable(*m, MethodId::Api);
  const double p = PlugPerFoot;
  expectNodes(m->table.enhancedEndFriction, {0, p, 2 * p, 2 * p, 2 * p, 2 * p}, "friction");
  expectNodes(m->table.enhancedEndStep, {0, p, p, 0, 0, 0}, "step");
}

// Open pipe closed at the tip by an enhanced end (Di = 0, Le = 3): the annulus
// is the full section, R = T below 1.5 D, so nodes 3..6 take the coring branch
// and are marked 1 instead of 2.
TEST(CapacityTable, ClosedEnhancedEndIsNeverMarked) {
  auto m = clayPile(1, 0, 11.0);
  m->pile.enhancedEndInsideDiameter = 0.0;
  m->pile.enhancedEndLength = 3.0;
  buildCapacityTable(*m, MethodId::Api);
  expectMarks(*m, MethodId::Api, {1, 1, 1, 1, 1, 1});
  expectNodes(m->table.endBearingColumn, {4.5 * A, 7.5 * A, 9 * A, 9 * A, 9 * A, 9 * A}, "column");
}

// In tension the plugged branch measures the excess on the self weight, which
// can exceed the inside friction gained over the step (here none at all: the
// enhanced end is closed, Di = 0). With PSL 200 ft, Wp = 0.49 x 0.12544543 x
// 200 = 12.29365 kips stays above the annulus (full section) bearing 9 A =
// 7.06858, so every node from 2 on is plugged with a positive excess and no
// friction step: the core advances by the whole node step, 1 ft, and its
// length stays finite.
TEST(CapacityTable, TensionCoreNeverOutrunsThePile) {
  auto m = clayPile(1, 0, 11.0);
  m->pile.enhancedEndInsideDiameter = 0.0;
  m->pile.enhancedEndLength = 3.0;
  m->pile.stickupLength = 200.0;
  m->options.loadingType = 1;
  buildCapacityTable(*m, MethodId::Api);
  expectNodes(m->table.coreLength, {0, 1, 2, 3, 4, 5}, "core length");
  // Node 2: E = 0.06146826 + 12.29365253 - 0 - 7.0685775 = 5.28654330.
  EXPECT_NEAR(m->table.coreFriction(2), 5.2865432974, 1e-9);
  expectMarks(*m, MethodId::Api, {1, 1, 1, 1, 1, 1});
}

// The cone methods and the user method take the cone resistance on the
// annulus of an open pile: the top of increment i reads increment i, the
// bottom reads increment i + 1. Layer qc = 10000 i psf = 10 i ksf.
TEST(CapacityTable, ConeResistanceOnTheAnnulus) {
  auto m = clayPile(1, 0, 11.0);
  m->options.loadingType = 1;
  for (int i = 1; i <= 11; ++i) m->increments.at(i).property(ConeResistance) = 10000.0 * i;
  buildCapacityTable(*m, MethodId::User);
  EXPECT_NEAR(m->table.endBearingForce(1), 10.0 * AnnulusArea, Tol);
  EXPECT_NEAR(m->table.endBearingForce(2), 20.0 * AnnulusArea, Tol);
  EXPECT_NEAR(m->table.endBearingForce(19), 100.0 * AnnulusArea, Tol);
  EXPECT_NEAR(m->table.endBearingForce(20), 110.0 * AnnulusArea, Tol);
  buildCapacityTable(*m, MethodId::Api);
  EXPECT_NEAR(m->table.endBearingForce(20), 9.0 * AnnulusArea, Tol);
}

struct WeightCase {
  const char* name;
  int pileType;
  bool english;
  double waterTable;
  double stickup;
  int node;
  double want;
  double storedWaterTable;
};

// Solid section (full-section path) in tension, Am = 0.7853975 ft2 (English,
// 12 in) or 0.070685775 m2 (SI, 300 mm); node k at depth k - 1.
//   precast, water 2.5, PSL 2, z 1: 0.15 Am 1 + 0.15 Am 2 = 0.353428875
//   precast, water 2.5, PSL 2, z 4: 0.15 Am 2.5 + 0.0876 Am 1.5 + 0.3 Am = 0.633344544
//   precast, water 0.5 -> 0.1, z 1: 0.15 Am 0.1 + 0.0876 Am 0.9 + 0.3 Am = 0.3093209514
//   precast, water exactly 1.0 stays, z 2: 0.15 Am + 0.0876 Am + 0.3 Am = 0.422229696
//   timber, water 0.5 -> 0.1, z 5: 0.05 Am 0.1 - 0.0124 Am 4.9 = -0.0437937646
//   precast SI, water 2.5, z 4: 23.563051 Am 2.5 + 13.763051 Am 1.5 = 5.6232091927
const WeightCase weightCases[] = {
    {"precast z 1", 3, true, 2.5, 2.0, 2, 0.353428875, 2.5},
    {"precast z 4", 3, true, 2.5, 2.0, 5, 0.633344544, 2.5},
    {"shallow water", 3, true, 0.5, 2.0, 2, 0.3093209514, 0.1},
    {"water at 1.0", 3, true, 1.0, 2.0, 3, 0.422229696, 1.0},
    {"timber floats", 2, true, 0.5, 0.0, 6, -0.0437937646, 0.1},
    {"precast SI", 3, false, 2.5, 0.0, 5, 5.6232091926981, 2.5},
};

TEST(CapacityTable, SelfWeightWithBuoyancyInTension) {
  for (const WeightCase& c : weightCases) {
    auto m = clayPile(c.pileType, 0, 0.0, c.english);
    m->options.loadingType = 1;
    m->soil.submergedDepth = c.waterTable;
    m->pile.stickupLength = c.stickup;
    buildCapacityTable(*m, MethodId::Api);
    EXPECT_NEAR(m->table.endBearingColumn(c.node), c.want, Tol) << c.name;
    EXPECT_EQ(m->soil.submergedDepth, c.storedWaterTable) << c.name;
    EXPECT_EQ(m->table.tipControlMark(MethodId::Api)(c.node), 1) << c.name;
  }
}

// LRFD factors on unit bearing 1.0, 0.8, 0.7, 0.6 at nodes 1..4 (n = 3).
// Qs(0..3) = 0, 5, 12, 21 (Qs(4) = 999 must not be read).
//   end bearing 10, 20, 30, 40 -> 10, 16, 21, 24
//   side resistance at node j = Qs(j - 1): 0, 5, 12, 21
//   total 10, 21, 33, 45
void setFactoringNodes(AnalysisModel& m, const std::vector<double>& lrfd) {
  m.increments.count = 4;
  m.increments.pileCount = 3;
  m.increments.nodeCount = 4;
  for (int j = 1; j <= 4; ++j) m.increments.at(j).property(LrfdFactorBearing) = lrfd[static_cast<std::size_t>(j - 1)];
  const double qs[] = {0, 5, 12, 21, 999};
  for (int k = 0; k <= 4; ++k) m.side.cumulativeSideResistance(k) = qs[k];
}

TEST(CapacityTableFactoring, MethodNodesReadQsAboveTheNode) {
  for (MethodId method : {MethodId::Api, MethodId::Icp}) {
    auto m = std::make_unique<AnalysisModel>();
    setFactoringNodes(*m, {1.0, 0.8, 0.7, 0.6});
    for (int j = 1; j <= 4; ++j) m->table.endBearingColumn(j) = 10.0 * j;
    factorMethodNodes(*m, method);
    expectNodes(m->table.endBearingColumn, {10, 20, 30, 40}, "column left unfactored");
    expectNodes(m->results(method).endBearing, {10, 16, 21, 24}, "end bearing");
    expectNodes(m->results(method).unfactoredEndBearing, {10, 20, 30, 40}, "unfactored");
    expectNodes(m->results(method).sideResistance, {0, 5, 12, 21}, "side");
    expectNodes(m->results(method).total, {10, 21, 33, 45}, "total");
  }
}

// Pass block with LRFD 1, 0.5, 0.25, 2:
//   column 10, 20, 30, 40 -> 10, 10, 7.5, 80 (also the Lambda end bearing)
//   FHWA copy 1, 2, 3, 4 -> 1, 1, 0.75, 8; FHWA side 100..400 -> total 101,
//     201, 300.75, 408
//   USACE copy 5, 6, 7, 8 -> 5, 3, 1.75, 16; side Qs(j - 1) -> total 5, 8,
//     13.75, 37
//   Lambda side 1000..4000 -> total 1010, 2010, 3007.5, 4080
TEST(CapacityTableFactoring, PassNodesFhwaUsaceLambda) {
  auto m = std::make_unique<AnalysisModel>();
  setFactoringNodes(*m, {1.0, 0.5, 0.25, 2.0});
  for (int j = 1; j <= 4; ++j) {
    m->table.endBearingColumn(j) = 10.0 * j;
    m->table.retainedEndBearing(MethodId::Fhwa)(j) = j;
    m->table.retainedEndBearing(MethodId::Usace)(j) = 4.0 + j;
    m->results(MethodId::Fhwa).sideResistance(j) = 100.0 * j;
    m->results(MethodId::Lambda).sideResistance(j) = 1000.0 * j;
  }
  factorPassNodes(*m);
  expectNodes(m->table.endBearingColumn, {10, 20, 30, 40}, "column left unfactored");
  expectNodes(m->results(MethodId::Lambda).endBearing, {10, 10, 7.5, 80}, "Lambda report");
  expectNodes(m->results(MethodId::Lambda).total, {1010, 2010, 3007.5, 4080}, "Lambda total");
  expectNodes(m->table.retainedEndBearing(MethodId::Fhwa), {1, 2, 3, 4}, "FHWA copy unfactored");
  expectNodes(m->results(MethodId::Fhwa).endBearing, {1, 1, 0.75, 8}, "FHWA report");
  expectNodes(m->results(MethodId::Fhwa).total, {101, 201, 300.75, 408}, "FHWA total");
  expectNodes(m->table.retainedEndBearing(MethodId::Usace), {5, 6, 7, 8}, "USACE copy unfactored");
  expectNodes(m->results(MethodId::Usace).endBearing, {5, 3, 1.75, 16}, "USACE report");
  expectNodes(m->results(MethodId::Usace).sideResistance, {0, 5, 12, 21}, "USACE side");
  expectNodes(m->results(MethodId::Usace).total, {5, 8, 13.75, 37}, "USACE total");
}

// The factoring works on its own copy: run again (a step added or moved that
// factors once more), it gives the same results, not the factor squared.
TEST(CapacityTableFactoring, FactoringTwiceGivesWhatFactoringOnceGives) {
  auto m = std::make_unique<AnalysisModel>();
  setFactoringNodes(*m, {1.0, 0.5, 0.25, 2.0});
  for (int j = 1; j <= 4; ++j) {
    m->table.endBearingColumn(j) = 10.0 * j;
    m->table.retainedEndBearing(MethodId::Fhwa)(j) = j;
    m->table.retainedEndBearing(MethodId::Usace)(j) = 4.0 + j;
  }
  factorPassNodes(*m);
  factorPassNodes(*m);
  factorMethodNodes(*m, MethodId::Api);
  factorMethodNodes(*m, MethodId::Api);
  expectNodes(m->results(MethodId::Lambda).endBearing, {10, 10, 7.5, 80}, "Lambda");
  expectNodes(m->results(MethodId::Fhwa).endBearing, {1, 1, 0.75, 8}, "FHWA");
  expectNodes(m->results(MethodId::Usace).endBearing, {5, 3, 1.75, 16}, "USACE");
  expectNodes(m->results(MethodId::Api).endBearing, {10, 10, 7.5, 80}, "API");
}

// The result's core length: FHWA and USACE read their retained copies, the
// other methods the shared record as their table step left it.
TEST(CapacityTableFactoring, CoreLengthFromTheRetainedCopyOrTheSharedRecord) {
  auto m = std::make_unique<AnalysisModel>();
  setFactoringNodes(*m, {1.0, 1.0, 1.0, 1.0});
  for (int j = 1; j <= 4; ++j) {
    m->table.coreLength(j) = 0.5 * j;
    m->table.retainedCoreLength(MethodId::Fhwa)(j) = 10.0 * j;
  }
  factorMethodNodes(*m, MethodId::Fhwa);
  factorMethodNodes(*m, MethodId::Api);
  expectNodes(m->results(MethodId::Fhwa).coreLength, {10, 20, 30, 40}, "FHWA core length");
  expectNodes(m->results(MethodId::Api).coreLength, {0.5, 1.0, 1.5, 2.0}, "API core length");
}

// User method: retained end bearing 10..40 times 1, 0.8, 0.7, 0.6; its own
// side resistance per node 0, 5, 12, 21.
TEST(CapacityTableFactoring, UserMethodNodes) {
  auto m = std::make_unique<AnalysisModel>();
  setFactoringNodes(*m, {1.0, 0.8, 0.7, 0.6});
  const double qs[] = {0, 5, 12, 21};
  for (int j = 1; j <= 4; ++j) {
    m->results(MethodId::User).sideResistance(j) = qs[j - 1];
    m->table.retainedEndBearing(MethodId::User)(j) = 10.0 * j;
  }
  factorMethodNodes(*m, MethodId::User);
  expectNodes(m->table.retainedEndBearing(MethodId::User), {10, 20, 30, 40}, "user copy unfactored");
  expectNodes(m->results(MethodId::User).endBearing, {10, 16, 21, 24}, "user end bearing");
  expectNodes(m->results(MethodId::User).sideResistance, {0, 5, 12, 21}, "user side");
  expectNodes(m->results(MethodId::User).total, {10, 21, 33, 45}, "user total");
}

}  // namespace
}  // namespace zirpo::internal
