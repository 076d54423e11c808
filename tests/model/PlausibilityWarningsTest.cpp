// Values far outside what a driven pile and its soil can have, most often
// typed in another unit, are named on the console: record, field, unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/InputReader.h"
#include "model/PlausibilityWarnings.h"

namespace zirpo::internal {
namespace {

// A 24 in pipe pile, wall 0.5 in, in sand over clay with a sounding: every
// value plausible. Strengths as held after reading (English: ksf).
AnalysisModel plausibleModel(int unitCode) {
  // Unit code 1 is English; the other branch gives the same kind of pile and soil in SI, for
  // instance a wall of (610 - 585) / 2 = 12.5 mm.
  const bool english = unitCode == 1;
  AnalysisModel m;
  m.units.code = unitCode;
  setUnitLabels(m.units);
  m.pile.outsideDiameter = english ? 24.0 : 610.0;
  m.pile.insideDiameter = english ? 23.0 : 585.0;
  m.pile.modulus = english ? 29e6 : 2e8;
  m.soil.count = 4;
  for (int i = 1; i <= 4; ++i) {
    auto& p = m.soil.layer(i).property;
    // Records 1 and 2 are sand with a friction angle and no strengths, 3 and 4 are clay with the
    // reverse. The zeros on either side must count as not given, or this model would not be free
    // of warnings.
    const bool sand = i <= 2;
    p(SoilType) = sand ? 1.0 : 2.0;
    p(EffectiveUnitWeight) = english ? 60.0 : 9.5;
    p(FrictionAngle) = sand ? 32.0 : 0.0;
    p(UndisturbedShearStrength) = sand ? 0.0 : (english ? 1.0 : 50.0);
    p(RemoldedShearStrength) = sand ? 0.0 : (english ? 0.5 : 25.0);
    // Cone resistance stays in psf in English units while the strengths above are in ksf, so
    // 200000 here and 1.0 there are both ordinary values.
    p(ConeResistance) = english ? 200000.0 : 8000.0;
  }
  m.cpt.count = 2;
  m.cpt.qc(1) = english ? 100000.0 : 5000.0;
  m.cpt.qc(2) = english ? 400000.0 : 20000.0;
  return m;
}

TEST(PlausibilityWarnings, PlausibleValuesAndValuesNotGivenPassQuietly) {
  // Both unit systems are tried because the ranges differ with the unit: 100 to 12700 mm for a
  // diameter in SI, 4 to 500 in. in English units.
  for (int unitCode : {1, 2}) {
    AnalysisModel m = plausibleModel(unitCode);
    EXPECT_TRUE(plausibilityWarnings(m).empty()) << unitCode;
    // Zero lies below the lower limit of 20 psf, so the check has to skip it before comparing.
    m.soil.layer(3).property(UndisturbedShearStrength) = 0.0;  // not given: derived from qc
    m.soil.layer(1).property(ConeResistance) = 0.0;
    EXPECT_TRUE(plausibilityWarnings(m).empty()) << unitCode;
  }
}

// Starts from the plausible model and spoils one kind of value per case, so a single warning is
// expected and its whole text is compared, including the number format and the range.
TEST(PlausibilityWarnings, OneWarningPerKindOfValueNamesRecordFieldAndUnit) {
  struct Case {
    const char* what;
    int unitCode;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(AnalysisModel&);
    const char* warning;
  };
  // The diameter cases also zero the inside diameter, which leaves the diameter as the one value
  // to complain about. In the foil case the wall is (24 - 23.95) / 2 = 0.025 in., below 0.1.
  // Strengths are reported in the unit of the input: a held 0.002 ksf is shown as 2 PSF and
  // compared with 20.
  const Case cases[] = {
      {"diameter in metres", 2, [](AnalysisModel& m) { m.pile.outsideDiameter = 0.762; m.pile.insideDiameter = 0.0; },
       "RECORD 5, OUTSIDE DIAMETER IS 0.762 MM.: FAR OUTSIDE 100 TO 12700 MM. (IS IT GIVEN IN MM.?)"},
      {"diameter in millimetres", 1, [](AnalysisModel& m) { m.pile.outsideDiameter = 610.0; m.pile.insideDiameter = 0.0; },
       "RECORD 5, OUTSIDE DIAMETER IS 610 IN.: FAR OUTSIDE 4 TO 500 IN. (IS IT GIVEN IN IN.?)"},
      {"wall of foil", 1, [](AnalysisModel& m) { m.pile.insideDiameter = 23.95; },
       "RECORD 5, WALL THICKNESS (OD - ID) / 2 IS 0.025 IN.: FAR BELOW 0.1 IN. (IS IT GIVEN IN IN.?)"},
      {"modulus in ksi", 1, [](AnalysisModel& m) { m.pile.modulus = 29000.0; },
       "RECORD 5, MODULUS OF ELASTICITY IS 29000 PSI: FAR OUTSIDE 500000 TO 50000000 PSI (IS IT GIVEN IN PSI?)"},
      {"unit weight in pcf", 2, [](AnalysisModel& m) { m.soil.layer(2).property(EffectiveUnitWeight) = 120.0; },
       "SOIL RECORD 2 (RECORD 10A), EFFECTIVE UNIT WEIGHT IS 120 KN/M3: FAR OUTSIDE 0.3 TO 25 KN/M3 (IS IT GIVEN IN KN/M3?)"},
      {"friction angle in radians", 1, [](AnalysisModel& m) { m.soil.layer(1).property(FrictionAngle) = 0.55; },
       "SOIL RECORD 1 (RECORD 10A), FRICTION ANGLE IS 0.55 DEGREES: FAR OUTSIDE 15 TO 50 DEGREES (IS IT GIVEN IN DEGREES?)"},
      {"shear strength in ksf", 1, [](AnalysisModel& m) { m.soil.layer(3).property(UndisturbedShearStrength) = 0.002; },
       "SOIL RECORD 3 (RECORD 10B), UNDRAINED SHEAR STRENGTH IS 2 PSF: FAR OUTSIDE 20 TO 25000 PSF (IS IT GIVEN IN PSF?)"},
      {"remolded strength in MPa", 2, [](AnalysisModel& m) { m.soil.layer(4).property(RemoldedShearStrength) = 0.02; },
       "SOIL RECORD 4 (RECORD 10B), REMOLDED SHEAR STRENGTH IS 0.02 KPA: FAR OUTSIDE 0.1 TO 1200 KPA (IS IT GIVEN IN KPA?)"},
      {"record cone resistance in tsf", 1, [](AnalysisModel& m) { m.soil.layer(2).property(ConeResistance) = 200.0; },
       "SOIL RECORD 2 (RECORD 10B), CONE RESISTANCE IS 200 PSF: FAR OUTSIDE 400 TO 2000000 PSF (IS IT GIVEN IN PSF?)"},
      {"sounding in MPa", 2, [](AnalysisModel& m) { m.cpt.qc(2) = 8.2; },
       "CPT DATA FILE, CPT POINT 2, CONE RESISTANCE IS 8.2 KPA: FAR OUTSIDE 20 TO 100000 KPA (IS IT GIVEN IN KPA?)"},
      {"every clay record in ksf", 1,
       [](AnalysisModel& m) {
         // Sets all four records, yet the two sand records are expected to be passed over. Record
         // 3 is therefore the first one named, and record 4 is the "1 MORE LIKE IT".
         for (int i = 1; i <= 4; ++i) m.soil.layer(i).property(UndisturbedShearStrength) = 0.0025;
       },
       "SOIL RECORD 3 (RECORD 10B), UNDRAINED SHEAR STRENGTH IS 2.5 PSF: FAR OUTSIDE 20 TO 25000 PSF "
       "(IS IT GIVEN IN PSF?); 1 MORE LIKE IT"},
  };
  for (const Case& c : cases) {
    AnalysisModel m = plausibleModel(c.unitCode);
    c.change(m);
    const std::vector<std::string> warnings = plausibilityWarnings(m);
    // Has to be an ASSERT, since the next line reads warnings[0]. The message shows the first
    // warning when there is one, which helps when a case yields two.
    ASSERT_EQ(warnings.size(), 1u) << c.what << (warnings.empty() ? "" : ": " + warnings[0]);
    EXPECT_EQ(warnings[0], c.warning) << c.what;
  }
}

}  // namespace
}  // namespace zirpo::internal
