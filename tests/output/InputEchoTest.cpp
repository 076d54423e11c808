#include "output/InputEcho.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/InputReader.h"
#include "output/ReportWriter.h"
#include "support/TestSupport.h"

namespace zirpo {
namespace {

using test::TempDir;

const std::string PathLinePrefix = "     Path to file locations      : ";
const std::string ResultTitle = "          * COMPUTATION RESULT *";

// The path line names the run's temporary folder: the same mask on both sides.
std::string maskPathLine(const std::string& text) {
  std::string masked;
  for (const auto& line : test::splitLines(text)) {
    masked += line.rfind(PathLinePrefix, 0) == 0 ? PathLinePrefix + "<temp folder>" : line;
    masked += '\n';
  }
  return masked;
}

// The header and the echo: the report up to the star line under the results
// title. What follows belongs to the result sections.
std::string headerAndEcho(const std::string& report) {
  std::string kept;
  const auto lines = test::splitLines(report);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    kept += lines[k] + '\n';
    if (k > 0 && lines[k - 1] == ResultTitle) break;
  }
  return kept;
}

// Each folder holds input.dat, cpt.dat and the expected header and echo.
class EchoGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(EchoGolden, MatchesExpectedReport) {
  const test::fs::path caseDir = test::testDataDir() / "golden" / "echo" / GetParam();
  const std::string expected = test::readFile(caseDir / "expected.out");
  ASSERT_FALSE(expected.empty()) << "missing " << (caseDir / "expected.out");

  TempDir dir(std::string("echo-") + GetParam());
  test::writeCase(dir.path(), test::readFile(caseDir / "input.dat"),
                  test::readFile(caseDir / "cpt.dat"));
  const test::RunOutcome outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 0) << outcome.console;

  const std::string received = maskPathLine(headerAndEcho(test::readFile(dir / "report.out")));
  const std::string difference = test::firstDifference(maskPathLine(expected), received);
  if (!difference.empty()) {
    test::writeFile(caseDir / "report.received.txt", received);
    FAIL() << GetParam() << ": " << difference;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EchoGolden,
                         ::testing::Values("a_open_pipe_all_methods", "b_si_square_precast",
                                           "c_timber_tension", "d_section_table",
                                           "e_no_bearing_limit", "f_no_switches"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param);
                         });

// Runs the echo alone on a model and returns the report lines.
std::vector<std::string> echoLines(AnalysisModel& model) {
  TempDir dir("echo-unit");
  ReportWriter report;
  EXPECT_TRUE(report.open((dir / "echo.out").string()));
  writeInputEcho(model, report);
  EXPECT_TRUE(report.close());
  return test::splitLines(test::readFile(dir / "echo.out"));
}

AnalysisModel readModel(const std::string& input) {
  AnalysisModel model;
  std::istringstream in(input);
  readInputData(model, in, "input.dat");
  setUnitLabels(model.units);
  return model;
}

TEST(InputEcho, LeavesTheConvertedValuesInTheModel) {
  test::InputText input = test::englishPipeInput();
  input.lines[4] = "0 0 24 23 29000000 60 5";  // TL 60 ft, PSL 5 ft
  input.lines[5] = "0 0 10";                   // batter 10 degrees
  input.lines[10] = "2000 100000 0 20 0 0 0 500 1500 1 1 0 0 0";  // user transfers in psf
  input.lines[20] = "0 0";                     // area option 0
  AnalysisModel model = readModel(input.text());
  ASSERT_EQ(model.section.areaOption, 0);

  echoLines(model);

  EXPECT_EQ(model.pile.totalLength, 55.0);
  EXPECT_EQ(model.pile.stickupLength, 5.0);
  // 3.1415927 x 10 / 180
  EXPECT_NEAR(model.pile.batter, 0.17453292777777778, 1e-16);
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

TEST(InputEcho, SectionAreaAndModulusLabel) {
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
    echoLines(model);
    EXPECT_NEAR(model.section.area, c.expectedArea, 1e-9 * c.expectedArea);
    EXPECT_EQ(model.units.modulus, c.expectedModulusLabel);
  }
}

TEST(InputEcho, SoilTypeTextCarriesOverForOtherCodes) {
  AnalysisModel model;
  model.units.code = 1;
  setUnitLabels(model.units);
  const double codes[] = {4.0, 1.0, 5.0, 2.0, 3.0, 2.5, 0.0};
  model.soil.count = 7;
  for (int i = 1; i <= model.soil.count; ++i) {
    model.soil.layer(i).depth = 10.0 * i;
    model.soil.layer(i).property(SoilType) = codes[i - 1];
  }
  // No text before the first known code; unknown codes repeat the row above.
  const std::vector<std::string> rows = {
      "            10.00             0.00         0.00         0.00      0.00",
      "            20.00   SAND      0.00         0.00         0.00      0.00",
      "            30.00   SAND      0.00         0.00         0.00      0.00",
      "            40.00   CLAY      0.00         0.00         0.00      0.00",
      "            50.00   SILT      0.00         0.00         0.00      0.00",
      "            60.00   SILT      0.00         0.00         0.00      0.00",
      "            70.00   SILT      0.00         0.00         0.00      0.00",
  };
  const auto lines = echoLines(model);
  // The rows follow the label line of the soil information table.
  std::size_t label = 0;
  while (label < lines.size() && lines[label] != "            FT.                        LB/CF") ++label;
  ASSERT_LT(label + rows.size(), lines.size());
  const std::vector<std::string> written(lines.begin() + static_cast<std::ptrdiff_t>(label + 1),
                                         lines.begin() +
                                             static_cast<std::ptrdiff_t>(label + 1 + rows.size()));
  EXPECT_EQ(written, rows);
}

// A run stopped by the increment limit has the whole echo, then message C.
TEST(InputEcho, IncrementLimitMessageFollowsTheEcho) {
  test::InputText input = test::englishPipeInput();
  input.lines[6] = "0 0.1 1 0 4 0 0";  // 100 ft / 0.1 ft = 1000 increments
  TempDir dir("echo-limit");
  test::writeCase(dir.path(), input.text());
  const test::RunOutcome outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 1);

  const auto lines = test::splitLines(test::readFile(dir / "report.out"));
  const std::vector<std::string> tail = {
      "1",
      "          **********************",
      "          * COMPUTATION RESULT *",
      "          **********************",
      "",
      "",
      " YOUR NUMBERS OF SEGMENT 1000 IS LARGER THAN",
      " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
      " SEGMENT OR CONSULT VASKOR, INC. FOR CHANGING THE DEFAULT VALUE",
  };
  ASSERT_GE(lines.size(), tail.size());
  const std::vector<std::string> last(lines.end() - static_cast<std::ptrdiff_t>(tail.size()),
                                      lines.end());
  EXPECT_EQ(last, tail);
}

}  // namespace
}  // namespace zirpo
