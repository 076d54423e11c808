#include "output/InputEcho.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/InputReader.h"
#include "output/ReportWriter.h"
#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

using test::TempDir;

const std::string PathLinePrefix = "     Path to file locations      : ";
const std::string ResultTitle = "          * COMPUTATION RESULT *";

// The path line names the run's temporary folder; the expected files hold it
// masked the same way.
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
  const test::FixedReportTime reportTime;  // the date and time in the expected reports
  TempDir dir(std::string("echo-") + GetParam());
  test::writeCase(dir.path(), test::readFile(caseDir / "input.dat"),
                  test::readFile(caseDir / "cpt.dat"));
  const test::RunOutcome outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 0) << outcome.console;

  const std::string received = maskPathLine(headerAndEcho(test::readFile(dir / "report.out")));
  const std::string difference =
      test::compareWithExpectedFile(caseDir / "expected.out", received);
  EXPECT_EQ(difference, "") << GetParam() << ": " << difference;
}

INSTANTIATE_TEST_SUITE_P(Cases, EchoGolden,
                         ::testing::Values("a_open_pipe_all_methods", "b_si_square_precast",
                                           "c_timber_tension", "d_section_table",
                                           "e_no_bearing_limit", "f_no_switches"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param);
                         });

// Runs the echo alone on a model and returns the report lines.
std::vector<std::string> echoLines(const AnalysisModel& model) {
  ReportWriter report;
  writeInputEcho(model, report);
  return test::splitLines(report.text());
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

// A run stopped by the too-many-increments check has the whole echo, then
// that check's message.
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
}  // namespace zirpo::internal
