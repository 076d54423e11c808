// Whole runs that end with the API RP-2A (2010) capacity table: the report
// (header, input echo, result table) and the plot data file, compared byte
// for byte with files written by hand from the report layouts. The expected
// numbers come from an independent calculation (tools/reference/api_capacity.py),
// not from the engine.
//
//   english-small  24 in open-ended pipe, 10 ft below ground, sand over clay,
//                  compression, print interval 2: plug check with core length.
//   si-small       610 mm closed-ended pipe battered 10 degrees, clay over
//                  sand, tension with reduction factor 0.8: self weight below
//                  a water table at the surface, two length columns.

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace zirpo {
namespace {

using test::TempDir;

class ApiGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(ApiGolden, ReportAndPlotMatchTheHandWrittenFiles) {
  const test::fs::path caseDir = test::testDataDir() / "golden" / "api" / GetParam();
  const test::FixedReportTime reportTime;  // the date and time in the expected reports
  TempDir dir(std::string("api-") + GetParam());
  test::writeFile(dir / "names.dat", test::namesDat());
  test::writeFile(dir / "input.dat", test::readFile(caseDir / "input.dat"));
  test::writeFile(dir / "cpt.dat", test::readFile(caseDir / "cpt.dat"));

  const test::RunOutcome outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 0) << outcome.console;

  const std::string report = test::compareWithExpectedFile(
      caseDir / "expected.out", test::readFile(dir / "report.out"), dir.path());
  EXPECT_EQ(report, "") << GetParam() << " report.out: " << report;

  const std::string plot = test::compareWithExpectedFile(
      caseDir / "expected.plt", test::readFile(dir / "plot.plt"), dir.path());
  EXPECT_EQ(plot, "") << GetParam() << " plot.plt: " << plot;
}

INSTANTIATE_TEST_SUITE_P(Cases, ApiGolden, ::testing::Values("english-small", "si-small"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace zirpo
