// The same pile written in English and in SI units gives the same results, as
// far as the format's own constants let it (docs/input-guide.md, "The same
// pile in English and SI units").
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/TestSupport.h"
#include "zirpo/analysis.hpp"
#include "zirpo/input.hpp"

namespace zirpo {
namespace {

// Exact unit factors from English to SI.
constexpr double MetresPerFoot = 0.3048;
constexpr double MillimetresPerInch = 25.4;
constexpr double SquareMetresPerSquareInch = 0.00064516;
constexpr double KilopascalsPerPsi = 6.894757293168361;
constexpr double KilopascalsPerPsf = KilopascalsPerPsi / 144.0;
constexpr double KilonewtonsPerCubicMetrePerPcf = 0.157087463846239;
constexpr double KilonewtonsPerKip = 4.4482216152605;

InputData inSi(InputData d) {
  d.unitSystem = UnitSystem::SI;
  PileInput& p = d.pile;
  p.perimeter *= MillimetresPerInch;
  p.tipArea *= SquareMetresPerSquareInch;
  p.outsideDiameter *= MillimetresPerInch;
  p.insideDiameter *= MillimetresPerInch;
  p.modulus *= KilopascalsPerPsi;
  p.totalLength *= MetresPerFoot;
  p.stickupLength *= MetresPerFoot;
  p.enhancedEndLength *= MetresPerFoot;
  p.enhancedEndInsideDiameter *= MillimetresPerInch;
  p.zeroFrictionLength *= MetresPerFoot;
  p.incrementLength *= MetresPerFoot;
  d.options.criticalDepth *= MetresPerFoot;
  d.deepestSoilDepth *= MetresPerFoot;
  d.sectionArea *= SquareMetresPerSquareInch;
  for (SoilRecord& r : d.soil) {
    r.depth *= MetresPerFoot;
    r.effectiveUnitWeight *= KilonewtonsPerCubicMetrePerPcf;
    for (double* stress : {&r.maxUnitFriction, &r.maxUnitBearing, &r.undisturbedShearStrength,
                           &r.coneResistance, &r.userUnitFriction, &r.userUnitBearing}) {
      *stress *= KilopascalsPerPsf;
    }
    if (r.soilType > 1.000001) r.remoldedShearStrength *= KilopascalsPerPsf;  // sand: a blow count
    r.tipReferenceMovement *= MillimetresPerInch;
    r.sidePeakMovement *= MillimetresPerInch;
  }
  for (double& z : d.tzDepths) z *= MetresPerFoot;
  for (SectionPoint& point : d.section) {
    point.distance *= MetresPerFoot;
    point.area *= SquareMetresPerSquareInch;
  }
  return d;
}

CptData inSi(CptData c) {
  for (CptPoint& point : c.points) {
    point.depth *= MetresPerFoot;
    point.qc *= KilopascalsPerPsf;
  }
  return c;
}

Outcome analysed(const InputData& input, const CptData& cpt) {
  Sources sources;
  sources.input = writeInput(input);
  sources.cpt = writeCpt(cpt);
  sources.time = ReportTime{};
  return analyse(sources);
}

// The example pile (24 in open pipe, 80 ft in sand over clay) with every
// method but the user's (whose English values carry the tension factor and
// the SI ones do not) and the cone methods on the example's sounding.
TEST(UnitSystems, TheSamePileInEnglishAndSiGivesTheSameResults) {
  const test::fs::path folder = test::testDataDir().parent_path() / "examples" / "pipe24-sand-clay";
  InputData english = readInput(test::readFile(folder / "pipe24.inp"));
  english.options.methodSwitches = {1, 1, 1, 1, 0, 1, 1, 1, 1};
  english.options.cptSwitch = 1;
  const CptData sounding = readCpt(test::readFile(folder / "pipe24.cpt"));

  const Outcome e = analysed(english, sounding);
  const Outcome s = analysed(inSi(english), inSi(sounding));
  ASSERT_EQ(e.status, Status::Completed) << e.message;
  ASSERT_EQ(s.status, Status::Completed) << s.message;
  ASSERT_EQ(e.tables.size(), 8u);
  ASSERT_EQ(s.tables.size(), e.tables.size());

  // Capacities at the tip: within 0.1 % (the English cone rules' tip
  // reference pressure of 2.1168 ksf is 101.35 kPa, not the SI rules' 100).
  for (std::size_t t = 0; t < e.tables.size(); ++t) {
    const CapacityRow& tipE = e.tables[t].rows.back();
    const CapacityRow& tipS = s.tables[t].rows.back();
    EXPECT_EQ(s.tables[t].method, e.tables[t].method);
    EXPECT_NEAR(tipS.depth / MetresPerFoot, tipE.depth, 1e-9) << e.tables[t].name;
    EXPECT_NEAR(tipS.capacity / KilonewtonsPerKip, tipE.capacity, 0.001 * tipE.capacity)
        << e.tables[t].name;
  }

  // The load-settlement curve: the same imposed tip movements (to the inch
  // per metre of the format, 39.37), and from a tip
  // movement of 0.2 in on the same head loads and movements. Below that the
  // iteration's tolerance of 0.0001 (in, or m: 40 times looser) is no longer
  // small beside the movements, and the SI curve may differ by some percent.
  ASSERT_EQ(e.loadSettlement.size(), 13u);
  ASSERT_EQ(s.loadSettlement.size(), 13u);
  for (std::size_t k = 0; k < 13; ++k) {
    const SettlementPoint& pe = e.loadSettlement[k];
    const SettlementPoint& ps = s.loadSettlement[k];
    const std::string where = "point " + std::to_string(k + 1);
    // The SI movements are the English ones over 39.37 in/m: 2 millionths more.
    EXPECT_NEAR(ps.tipMovement * 1000.0 / MillimetresPerInch, pe.tipMovement,
                0.00001 * pe.tipMovement) << where;
    // 0.03 %: the friction limits and the tip curve meet the rounded constants.
    const double loadTolerance = pe.tipMovement >= 0.2 ? 0.0003 : 0.1;
    EXPECT_NEAR(ps.headLoad / KilonewtonsPerKip, pe.headLoad, loadTolerance * pe.headLoad + 1e-9)
        << where;
    EXPECT_NEAR(ps.headMovement * 1000.0 / MillimetresPerInch, pe.headMovement,
                loadTolerance * pe.headMovement + 1e-9)
        << where;
  }
}

}  // namespace
}  // namespace zirpo
