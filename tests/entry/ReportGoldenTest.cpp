// Whole runs: the report (header, input echo, result tables) and the plot
// data file, compared byte for byte with the expected files. The expected
// numbers come from an independent calculation (tools/reference/), not from
// the engine; tests/golden/README.md says how each file was made.
//
//   api/english-small   24 in open-ended pipe, 10 ft below ground, sand over
//                       clay, compression, print interval 2: plug check with
//                       core length (API RP-2A alone).
//   api/si-small        610 mm closed-ended pipe battered 10 degrees, clay over
//                       sand, tension with reduction factor 0.8: self weight
//                       below a water table at the surface, two length columns.
//   soil/english-soil   10.75 in open pipe, sand over clay, compression: the
//                       user method, FHWA, USACE, revised Lambda and API.
//   soil/si-soil        square precast pile battered 10 degrees in clay, silt
//                       and sand, tension with reduction factor 0.8: the same
//                       five tables with two length columns.
//   cone/si-open        610 mm open pipe with a 30-point sounding: API and the
//                       four cone methods, core-length layout.
//   cone/si-closed      closed-ended 500 mm pile with an inside diameter given,
//                       battered 5 degrees: the cone rules take it as closed.
//   cone/english-tension  18 in open pipe in tension without a sounding (blow
//                       counts and a layer cone resistance): the clay messages
//                       before the ICP, Fugro and UWA tables.
//   settlement/english  USACE curve shapes, 2 ft stickup, verification depths
//                       with one out of range.
//   settlement/si       API curve shapes, battered 8 degrees, section area
//                       along the pile, zero friction length.
// Every report runs to its end: the load-settlement tables and plot records.

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace zirpo {
namespace {

using test::TempDir;

class ReportGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(ReportGolden, ReportAndPlotMatchTheExpectedFiles) {
  const test::fs::path caseDir = test::testDataDir() / "golden" / GetParam();
  const test::FixedReportTime reportTime;  // the date and time in the expected reports
  TempDir dir("report-golden");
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

INSTANTIATE_TEST_SUITE_P(Cases, ReportGolden,
                         ::testing::Values("api/english-small", "api/si-small",
                                           "soil/english-soil", "soil/si-soil", "cone/si-open",
                                           "cone/si-closed", "cone/english-tension",
                                           "settlement/english", "settlement/si"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           for (char& c : name) {
                             if (c == '-' || c == '/') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace zirpo
