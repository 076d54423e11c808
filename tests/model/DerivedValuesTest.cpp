#include "model/DerivedValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "model/InputReader.h"
#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

AnalysisModel readModel(const std::string& input) {
  AnalysisModel model;
  std::istringstream in(input);
  readInputData(model, in, "input.dat");
  setUnitLabels(model.units);
  return model;
}

TEST(EchoedValues, LengthBelowGroundBatterInRadiansAndAreaKeepWhatWasRead) {
  test::InputText input = test::englishPipeInput();
  input.lines[4] = "0 0 24 23 29000000 60 5";  // TL 60 ft, PSL 5 ft
  input.lines[5] = "0 0 10";                   // batter 10 degrees
  input.lines[10] = "2000 100000 0 20 0 0 0 500 1500 1 1 0 0 0";  // user transfers in psf
  input.lines[20] = "0 0";                     // area option 0
  AnalysisModel model = readModel(input.text());
  ASSERT_EQ(model.section.areaOption, 0);

  deriveEchoedValues(model);

  EXPECT_EQ(model.pile.embeddedLength, 55.0);
  EXPECT_EQ(model.pile.totalLength, 60.0);  // the length as read stays
  EXPECT_EQ(model.pile.batter, 10.0);  // the degrees as read stay
  EXPECT_EQ(model.pile.stickupLength, 5.0);
  // 3.1415927 x 10 / 180
  EXPECT_NEAR(model.pile.batterRadians, 0.17453292777777778, 1e-16);
  // 0.7854 x (24^2 - 23^2) = 0.7854 x 47
  EXPECT_NEAR(model.section.area, 36.9138, 1e-12);
  EXPECT_EQ(model.soil.layer(1).property(UserUnitFriction), 500.0);
  EXPECT_EQ(model.soil.layer(1).property(UserUnitBearing), 1500.0);
  EXPECT_EQ(model.units.modulus, "PSI");
  // The enhanced end default still refers to the length as read.
  EXPECT_EQ(model.pile.enhancedEndLength, 60.0 - 1e-7);
}

struct AreaCase {
  const char* what;
  std::int32_t unitCode;
  std::int32_t pileType;
  double perimeter;
  double tipAreaAsRead;
  double outsideDiameter;
  double insideDiameter;
  std::int32_t areaOption;
  double areaRead;
  double expectedArea;
  const char* expectedModulusLabel;
};

TEST(EchoedValues, SectionAreaAndModulusLabel) {
  const AreaCase cases[] = {
      // 0.7854 x (24^2 - 23^2)
      {"English pipe", 1, 1, 0.0, 0.0, 24.0, 23.0, 0, 0.0, 36.9138, "PSI"},
      // 0.7854 x (610^2 - 580^2) = 0.7854 x 35700 mm2, in m2
      {"SI pipe", 2, 1, 0.0, 0.0, 610.0, 580.0, 0, 0.0, 0.02803878, "KPA"},
      // 0.7854 x (18^2 - 12^2) = 0.7854 x 180
      {"English circular precast", 1, 3, 0.0, 0.0, 18.0, 12.0, 0, 0.0, 141.372, "PSI"},
      // the tip area as read, in m2
      {"SI square precast", 2, 3, 1600.0, 0.16, 1600.0 / 3.1416, 0.0, 0, 0.0, 0.16, "KPA"},
      // the tip area as read, still in in2
      {"English H-pile", 1, 6, 56.8, 15.5, 56.8 / 3.1416, 0.0, 0, 0.0, 15.5, "PSI"},
      // 0.7854 x 12^2
      {"English timber", 1, 2, 0.0, 0.0, 12.0, 0.0, 0, 0.0, 113.0976, "PSI"},
      // 0.7854 x 300^2 = 70686 mm2, in m2
      {"SI uniform taper", 2, 5, 0.0, 0.0, 300.0, 0.0, 0, 0.0, 0.070686, "KPA"},
      // another unit code: no mm2 to m2, blank modulus label
      {"unit code 3", 3, 2, 0.0, 0.0, 10.0, 0.0, 0, 0.0, 78.54, "   "},
      // options 1 and 2 keep the area read
      {"constant area", 1, 1, 0.0, 0.0, 24.0, 23.0, 1, 15.5, 15.5, "PSI"},
      {"section table", 2, 1, 0.0, 0.0, 610.0, 580.0, 2, 0.25, 0.25, "KPA"},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnalysisModel model;
    model.units.code = c.unitCode;
    setUnitLabels(model.units);
    model.pile.pileType = c.pileType;
    model.pile.perimeter = c.perimeter;
    model.pile.tipAreaAsRead = c.tipAreaAsRead;
    model.pile.outsideDiameter = c.outsideDiameter;
    model.pile.insideDiameter = c.insideDiameter;
    model.section.areaOption = c.areaOption;
    model.section.area = c.areaRead;
    deriveEchoedValues(model);
    EXPECT_NEAR(model.section.area, c.expectedArea, 1e-9 * c.expectedArea);
    EXPECT_EQ(model.units.modulus, c.expectedModulusLabel);
  }
}

}  // namespace
}  // namespace zirpo::internal
