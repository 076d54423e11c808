#include "capacity/EndBearing.h"

#include "capacity/ApiMethod.h"
#include "capacity/FhwaMethod.h"
#include "capacity/UsaceMethod.h"
#include "cpt/ConeEndBearing.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace zirpo::internal {
namespace {

constexpr double Tol = 1e-9;

// Increments of 1 ft (or 1 m) from the ground surface; pile D = 12 in (or
// 300 mm), 25 ft (7.5 m) below ground, so L / D = 25. Every increment is sand
// of the given friction angle with no Nq, no bearing cap and no stresses: the
// tests set what they read.
std::unique_ptr<AnalysisModel> sandModel(int count, double phi, bool english = true) {
  auto model = std::make_unique<AnalysisModel>();
  model->units.code = english ? 1 : 2;
  model->pile.outsideDiameter = english ? 12.0 : 300.0;
  model->pile.embeddedLength = english ? 25.0 : 7.5;
  model->increments.count = count;
  for (int i = 1; i <= count + 1; ++i) {
    PileIncrement& inc = model->increments.at(i);
    inc.topDepth = i - 1.0;
    inc.bottomDepth = i;
    inc.thickness = 1.0;
    inc.property(SoilType) = 1.0;
    inc.property(FrictionAngle) = phi;
    inc.property(MaxUnitBearing) = NoLimit;
  }
  return model;
}

void setStress(PileIncrement& inc, double svt, double svb) {
  inc.svt = svt;
  inc.svb = svb;
  inc.cappedBottom = svb;
}

double top(const AnalysisModel& m, int i) { return m.table.unitEndBearing(2 * i - 1); }
double bottom(const AnalysisModel& m, int i) { return m.table.unitEndBearing(2 * i); }

struct TableCase {
  double (*table)(double);
  const char* name;
  double x;
  double want;
};

// Hand values: points of the tables and midpoints between them, e.g.
// API (27.5): 20 + (40 - 20) x 2.5 / 5 = 30; USACE (31): 23 + 7 x 0.5 = 26.5;
// USACE (47.5): 200 + 215.1 x 0.5 = 307.55; Nordlund Nq' (31.25): 30 + 13 x 0.5
// = 36.5; (41.25): 160 + 105 x 0.5 = 212.5; limiting tip (34.375): 32.5 + 21.3
// x 0.5 = 43.15. Outside the tables the end values hold.
const TableCase tableCases[] = {
    {apiBearingFactor, "api", 10.0, 8.0},         {apiBearingFactor, "api", 15.0, 8.0},
    {apiBearingFactor, "api", 17.5, 10.0},        {apiBearingFactor, "api", 27.5, 30.0},
    {apiBearingFactor, "api", 35.0, 50.0},        {apiBearingFactor, "api", 40.0, 50.0},
    {usaceBearingFactor, "usace", -3.0, 1.0},     {usaceBearingFactor, "usace", 31.0, 26.5},
    {usaceBearingFactor, "usace", 37.0, 62.0},    {usaceBearingFactor, "usace", 47.5, 307.55},
    {usaceBearingFactor, "usace", 55.0, 415.1},   {nordlundBearingFactor, "nq'", 10.0, 4.8},
    {nordlundBearingFactor, "nq'", 31.25, 36.5},  {nordlundBearingFactor, "nq'", 41.25, 212.5},
    {nordlundBearingFactor, "nq'", 50.0, 475.0},  {limitingTipResistance, "ql", 25.0, 6.66},
    {limitingTipResistance, "ql", 34.375, 43.15}, {limitingTipResistance, "ql", 43.75, 368.8},
    {limitingTipResistance, "ql", 45.0, 368.8},
};

TEST(EndBearingTables, InterpolateAndHoldEndValues) {
  for (const TableCase& c : tableCases) {
    EXPECT_NEAR(c.table(c.x), c.want, Tol) << c.name << " at " << c.x;
  }
}

struct TipCase {
  double phi;
  double r;
  double want;
};

// r = 25 (phi 30): midway between r = 20 (0.580) and r = 30 (0.520): 0.55.
// r = 28 (phi 30): 0.520 + (30 - 28)(0.580 - 0.520) / 10 = 0.532.
// r = 37.5 (phi 25): 0.318 + (45 - 37.5)(0.389 - 0.318) / 15 = 0.3535.
// r <= 20 reads curve 1 alone: phi 21.5 is midway between 20.5 (0.375) and
// 22.5 (0.416): 0.3955; phi 18 holds 0.365. r >= 45 reads curve 3 alone.
const TipCase tipCases[] = {
    {30.0, 25.0, 0.55},  {30.0, 28.0, 0.532},  {25.0, 37.5, 0.3535}, {32.5, 10.0, 0.637},
    {32.5, 20.0, 0.637}, {21.5, 20.0, 0.3955}, {18.0, 20.0, 0.365},  {25.0, 45.0, 0.318},
    {25.0, 60.0, 0.318}, {27.5, 30.0, 0.400},  {47.0, 25.0, 0.800},
};

TEST(EndBearingTables, NordlundTipFactorBetweenCurves) {
  for (const TipCase& c : tipCases) {
    EXPECT_NEAR(nordlundTipFactor(c.phi, c.r), c.want, Tol) << "phi " << c.phi << " r " << c.r;
  }
}

struct LimitCase {
  double phi;
  bool english;
  double want;
};

// phi 35 sits on a row boundary: 100 + 100 x 5 / 5 = 200 and 200 + 50 x 0 / 5
// = 200 ksf; SI 4800 + 4800 = 9600 = 9600 + 0 kPa. Between rows, e.g. 32.5:
// 100 + 100 x 2.5 / 5 = 150 ksf, 4800 + 4800 x 0.5 = 7200 kPa.
const LimitCase limitCases[] = {
    {35.0, true, 200.0},   {35.0, false, 9600.0}, {32.5, true, 150.0}, {32.5, false, 7200.0},
    {22.5, true, 50.0},    {27.5, false, 3850.0}, {37.5, true, 225.0}, {37.5, false, 10800.0},
    {15.0, true, 40.0},    {15.0, false, 1900.0}, {45.0, true, 250.0}, {45.0, false, 12000.0},
};

TEST(EndBearingTables, ApiSandLimit) {
  for (const LimitCase& c : limitCases) {
    EXPECT_NEAR(apiEndBearingLimit(c.phi, c.english), c.want, Tol)
        << "phi " << c.phi << (c.english ? " ksf" : " kPa");
  }
  EXPECT_EQ(apiEndBearingLimit(35.0, true), 200.0);
  EXPECT_EQ(apiEndBearingLimit(35.0, false), 9600.0);
}

// Sand with phi 32.5 and no Nq takes Nq = apiBearingFactor(27.5) = 30 and keeps
// it; q = 30 sv up to the limit 150 ksf of phi 32.5.
TEST(UnitEndBearing, ApiNqFromTableIsKeptInTheIncrement) {
  for (MethodId method : {MethodId::Lambda, MethodId::Api}) {
    auto m = sandModel(3, 32.5);
    setStress(m->increments.at(1), 0.0, 0.12);
    setStress(m->increments.at(2), 0.12, 0.24);
    setStress(m->increments.at(3), 6.0, 7.0);  // 180 and 210 ksf, above the limit
    computeUnitEndBearing(*m, method);
    EXPECT_NEAR(top(*m, 1), 0.0, Tol);
    EXPECT_NEAR(bottom(*m, 1), 3.6, Tol);  // 30 x 0.12
    EXPECT_NEAR(top(*m, 2), 3.6, Tol);
    EXPECT_NEAR(bottom(*m, 2), 7.2, Tol);  // 30 x 0.24
    EXPECT_NEAR(top(*m, 3), 150.0, Tol);
    EXPECT_NEAR(bottom(*m, 3), 150.0, Tol);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(m->increments.at(i).property(BearingCapacityFactor), 30.0, Tol);

    // A later method of the same pass finds the table value, not 0.
    computeUnitEndBearing(*m, MethodId::Fhwa);
    EXPECT_NEAR(m->increments.at(2).property(BearingCapacityFactor), 30.0, Tol);
  }
}

// A given Nq is used as it is; a given QMAX replaces the table limit.
TEST(UnitEndBearing, ApiGivenNqAndBearingCap) {
  auto m = sandModel(2, 30.0);
  m->increments.at(1).property(BearingCapacityFactor) = 20.0;
  m->increments.at(1).property(MaxUnitBearing) = 2.0;
  setStress(m->increments.at(1), 0.05, 0.15);  // 1.0 and 3.0 -> cap 2.0
  m->increments.at(2).property(BearingCapacityFactor) = 20.0;
  setStress(m->increments.at(2), 0.15, 0.25);
  computeUnitEndBearing(*m, MethodId::Api);
  EXPECT_NEAR(top(*m, 1), 1.0, Tol);
  EXPECT_NEAR(bottom(*m, 1), 2.0, Tol);
  EXPECT_NEAR(top(*m, 2), 3.0, Tol);
  EXPECT_NEAR(bottom(*m, 2), 5.0, Tol);
  EXPECT_NEAR(m->increments.at(1).property(BearingCapacityFactor), 20.0, Tol);
}

// SI, phi 35: Nq = apiBearingFactor(30) = 40; 40 x 300 = 12000 kPa is held at
// the limit of exactly 9600 kPa.
TEST(UnitEndBearing, ApiLimitPhi35Si) {
  auto m = sandModel(1, 35.0, false);
  setStress(m->increments.at(1), 300.0, 320.0);
  computeUnitEndBearing(*m, MethodId::Api);
  EXPECT_EQ(top(*m, 1), 9600.0);
  EXPECT_EQ(bottom(*m, 1), 9600.0);
}

// Clay: 9 su top and bottom whatever the stresses, capped by QMAX when given.
// su 2.0 ksf -> 18 capped at 15; su 1.0 without cap -> 9.
TEST(UnitEndBearing, ClayNineSuCappedAndEqualTopBottom) {
  for (MethodId method : {MethodId::Fhwa, MethodId::Usace, MethodId::Lambda, MethodId::Api, MethodId::Ngi, MethodId::User}) {
    auto m = sandModel(2, 0.0);
    for (int i = 1; i <= 2; ++i) {
      m->increments.at(i).property(SoilType) = 2.0;
      setStress(m->increments.at(i), 1.0 * i, 1.0 * i + 0.5);
    }
    m->increments.at(1).property(UndisturbedShearStrength) = 2.0;
    m->increments.at(1).property(MaxUnitBearing) = 15.0;
    m->increments.at(2).property(UndisturbedShearStrength) = 1.0;
    computeUnitEndBearing(*m, method);
    EXPECT_NEAR(top(*m, 1), 15.0, Tol) << methodIndex(method);
    EXPECT_NEAR(bottom(*m, 1), 15.0, Tol) << methodIndex(method);
    EXPECT_NEAR(top(*m, 2), 9.0, Tol) << methodIndex(method);
    EXPECT_NEAR(bottom(*m, 2), 9.0, Tol) << methodIndex(method);
  }
}

// USACE in uniform sand, phi 30 (Nu = 23), D = 1 ft: zc10 = 10 x 1 + 1 = 11 ft.
// The first increment whose top is deeper than 11 ft is 13 (top 12 ft). Its
// capped bottom stress (set to svb - 0.1 = 0.68 ksf, still growing with depth
// so that each increment's own value differs from the held one) is held for
// every increment below: 23 x 0.68 = 15.64 ksf top and bottom. Above, q = 23 sv.
// Increment 19 has QMAX 0.0005 (at most 0.001: no cap), increment 20 QMAX 10.
TEST(UnitEndBearing, UsaceHeldStressBelowCriticalDepth) {
  auto m = sandModel(20, 30.0);
  for (int i = 1; i <= 20; ++i) {
    PileIncrement& inc = m->increments.at(i);
    setStress(inc, 0.06 * (i - 1), 0.06 * i);
    inc.cappedBottom = inc.svb - 0.1;
  }
  m->increments.at(19).property(MaxUnitBearing) = 0.0005;
  m->increments.at(20).property(MaxUnitBearing) = 10.0;
  for (int call = 1; call <= 2; ++call) {  // nothing is held from one call to the next
    computeUnitEndBearing(*m, MethodId::Usace);
    EXPECT_NEAR(top(*m, 1), 0.0, Tol);
    EXPECT_NEAR(bottom(*m, 1), 1.38, Tol);    // 23 x 0.06
    EXPECT_NEAR(top(*m, 12), 15.18, Tol);     // 23 x 0.66
    EXPECT_NEAR(bottom(*m, 12), 16.56, Tol);  // 23 x 0.72
    for (int i = 13; i <= 19; ++i) {
      EXPECT_NEAR(top(*m, i), 15.64, Tol) << i;
      EXPECT_NEAR(bottom(*m, i), 15.64, Tol) << i;
    }
    EXPECT_NEAR(top(*m, 20), 10.0, Tol);
    EXPECT_NEAR(bottom(*m, 20), 10.0, Tol);
    EXPECT_NEAR(m->increments.at(5).property(BearingCapacityFactor), 20.0, Tol);  // delta 25
  }
}

// Critical depth option 2 (5 ft) for all three depths; phi 38 (Nu = 68) takes
// the stress held at 20 diameters, from increment 7 (top 6 ft) on:
// 68 x (0.42 - 0.1) = 21.76. Increment 6 (top 5 ft, not deeper) stays 68 sv.
TEST(UnitEndBearing, UsaceUserCriticalDepthDenseSand) {
  auto m = sandModel(10, 38.0);
  m->options.criticalDepthMethod = 2;
  m->options.criticalDepth = 5.0;
  for (int i = 1; i <= 10; ++i) {
    PileIncrement& inc = m->increments.at(i);
    setStress(inc, 0.06 * (i - 1), 0.06 * i);
    inc.cappedBottom = inc.svb - 0.1;
  }
  computeUnitEndBearing(*m, MethodId::Usace);
  EXPECT_NEAR(top(*m, 6), 20.4, Tol);     // 68 x 0.30
  EXPECT_NEAR(bottom(*m, 6), 24.48, Tol);  // 68 x 0.36
  for (int i = 7; i <= 10; ++i) {
    EXPECT_NEAR(top(*m, i), 21.76, Tol) << i;
    EXPECT_NEAR(bottom(*m, i), 21.76, Tol) << i;
  }
}

// FHWA, L / D = 25, phi 30: alpha_t = 0.55 (midway between curves), Nq' = 30,
// so q = 16.5 sv; limit 6.66 tsf x 2 = 13.32 ksf (SI x 47.88 = 637.7616 kPa).
// Nq of the increment is left as given (12).
TEST(UnitEndBearing, FhwaNordlundRule) {
  auto m = sandModel(3, 30.0);
  setStress(m->increments.at(1), 0.5, 0.6);  // 8.25, 9.9
  setStress(m->increments.at(2), 0.8, 0.9);  // 13.2, 14.85 -> 13.32
  setStress(m->increments.at(3), 0.5, 0.6);
  m->increments.at(3).property(MaxUnitBearing) = 9.0;  // 8.25, 9.9 -> 9
  m->increments.at(2).property(BearingCapacityFactor) = 12.0;
  computeUnitEndBearing(*m, MethodId::Fhwa);
  EXPECT_NEAR(top(*m, 1), 8.25, Tol);
  EXPECT_NEAR(bottom(*m, 1), 9.9, Tol);
  EXPECT_NEAR(top(*m, 2), 13.2, Tol);
  EXPECT_NEAR(bottom(*m, 2), 13.32, Tol);
  EXPECT_NEAR(top(*m, 3), 8.25, Tol);
  EXPECT_NEAR(bottom(*m, 3), 9.0, Tol);
  EXPECT_EQ(m->increments.at(2).property(BearingCapacityFactor), 12.0);

  auto si = sandModel(1, 30.0, false);  // 300 mm, 7.5 m: L / D = 25
  setStress(si->increments.at(1), 20.0, 50.0);  // 330, 825 -> 637.7616
  computeUnitEndBearing(*si, MethodId::Fhwa);
  EXPECT_NEAR(top(*si, 1), 330.0, Tol);
  EXPECT_NEAR(bottom(*si, 1), 637.7616, Tol);
}

// The user method (tension only) has no sand rule: sand points keep what the
// previous computation left; clay still gets 9 su. The cone methods have no
// sand rule yet: 0.
TEST(UnitEndBearing, UserMethodKeepsSandValuesConeMethodsZero) {
  auto m = sandModel(2, 30.0);
  setStress(m->increments.at(1), 0.5, 0.6);
  m->increments.at(2).property(SoilType) = 2.0;
  m->increments.at(2).property(UndisturbedShearStrength) = 0.5;
  m->table.unitEndBearing(1) = 7.7;
  m->table.unitEndBearing(2) = 8.8;
  computeUnitEndBearing(*m, MethodId::User);
  EXPECT_EQ(top(*m, 1), 7.7);
  EXPECT_EQ(bottom(*m, 1), 8.8);
  EXPECT_NEAR(top(*m, 2), 4.5, Tol);
  EXPECT_NEAR(bottom(*m, 2), 4.5, Tol);

  computeUnitEndBearing(*m, MethodId::Icp, coneEndBearing(MethodId::Icp));
  EXPECT_EQ(top(*m, 1), 0.0);
  EXPECT_EQ(bottom(*m, 1), 0.0);
}

// A cone method's rules come from the cone folder; a capacity-table step
// asked for a cone method without them stops as an internal error rather
// than leaving the previous method's values.
TEST(UnitEndBearing, ConeMethodWithoutItsRulesIsAnInternalError) {
  for (MethodId method : {MethodId::Ngi, MethodId::Icp, MethodId::Fugro, MethodId::Uwa}) {
    auto m = sandModel(2, 30.0);
    setStress(m->increments.at(1), 0.5, 0.6);
    EXPECT_THROW(computeUnitEndBearing(*m, method), std::logic_error) << methodIndex(method);
    EXPECT_NE(coneEndBearing(method).sand, nullptr) << methodIndex(method);
  }
  EXPECT_EQ(coneEndBearing(MethodId::Api).sand, nullptr);
  EXPECT_EQ(coneEndBearing(MethodId::Api).clay, nullptr);
  EXPECT_NE(coneEndBearing(MethodId::Uwa).clay, nullptr);  // the ICP clay rule
}

}  // namespace
}  // namespace zirpo::internal
