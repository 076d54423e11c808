// The line the zirpo command prints for each run: one line of tab-separated
// fields, and the tip capacities it takes from a plot data file.
#include "RunSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "PlotFileAtPath.h"
#include "support/TestSupport.h"

namespace zirpo::cli {
namespace {

// One summary and the exact text expected for it, line feed included. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct SummaryCase {
  const char* name;
  RunSummary summary;
  const char* line;
};

// The summaries are filled by position, so a field added or moved in RunSummary shifts every row.
// The last four values are the output failure flag, the depth of the row used, its unit and the
// warning count. A depth of -1.0 prints no "at" part, while 60.0 with "ft" prints "at 60.00 ft".
// The flag changes the wording for status 2 from "unreadable input" to "output file not written".
const SummaryCase SummaryCases[] = {
    {"completed_two_tables",
     {"case1", 0, "case1/report.out", {{"ARMY CORPS METHOD", 156.1}, {"API RP-2A (2010)", 173.2}}, "kips", false, -1.0, "", 0},
     "case1\t0\tcompleted\tcase1/report.out\tARMY CORPS METHOD: 156.1 kips\tAPI RP-2A (2010): 173.2 kips\n"},
    {"completed_si", {"si", 0, "si/r.out", {{"UNIV. OF WESTERN AUSTRALIA (UWA) METHOD", 2537.5}}, "kN", false, -1.0, "", 0},
     "si\t0\tcompleted\tsi/r.out\tUNIV. OF WESTERN AUSTRALIA (UWA) METHOD: 2537.5 kN\n"},
    {"completed_without_tables", {"none", 0, "none/r.out", {}, "kN", false, -1.0, "", 0}, "none\t0\tcompleted\tnone/r.out\n"},
    {"stopped", {"B", 1, "B/report.out", {}, "", false, -1.0, "", 0}, "B\t1\tstopped by an input check\tB/report.out\n"},
    {"unreadable_without_report", {"nope", 2, "", {}, "", false, -1.0, "", 0}, "nope\t2\tunreadable input\t-\n"},
    {"internal_failure", {"C", 3, "C/r.out", {}, "", false, -1.0, "", 0}, "C\t3\tinternal failure\tC/r.out\n"},
    {"tab_and_line_feed_in_names", {"a\tb", 0, "r\n.out", {{"T\t1", 1.0}}, "kips", false, -1.0, "", 0},
     "a?b\t0\tcompleted\tr?.out\tT?1: 1.0 kips\n"},
    {"value_that_is_not_a_number", {"w", 0, "w/r.out", {{"Table 1", std::nan("")}}, "kips", false, -1.0, "", 1},
     "w\t0\tcompleted (1 warning)\tw/r.out\tTable 1: not a number (see the warnings)\n"},
    {"large_capacity_in_full", {"L", 0, "L/r.out", {{"Table 1", 1863588846.8}}, "kips", false, -1.0, "", 0},
     "L\t0\tcompleted\tL/r.out\tTable 1: 1863588846.8 kips\n"},
    {"output_file_not_written", {"D", 2, "", {}, "", true, -1.0, "", 0},
     "D\t2\toutput file not written\t-\n"},
    {"row_above_the_tip", {"E", 0, "E/r.out", {{"API RP-2A (2010)", 98.4}}, "kips", false, 60.0, "ft", 0},
     "E\t0\tcompleted\tE/r.out\tAPI RP-2A (2010): 98.4 kips at 60.00 ft\n"},
    {"warnings_counted", {"F", 0, "F/r.out", {{"API RP-2A (2010)", 98.4}}, "kips", false, -1.0, "", 2},
     "F\t0\tcompleted (2 warnings)\tF/r.out\tAPI RP-2A (2010): 98.4 kips\n"},
    {"one_warning", {"G", 1, "G/r.out", {}, "", false, -1.0, "", 1},
     "G\t1\tstopped by an input check (1 warning)\tG/r.out\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SummaryCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* out) { *out << c.name; }

class SummaryLine : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryLine, IsOneLineOfTabSeparatedFields) {
  EXPECT_EQ(summaryLine(GetParam().summary), GetParam().line);
}

// The lambda replaces the default numeric suffixes, so a failure reads
// Cases/SummaryLine.IsOneLineOfTabSeparatedFields/stopped, for example.
INSTANTIATE_TEST_SUITE_P(Cases, SummaryLine, ::testing::ValuesIn(SummaryCases),
                         [](const ::testing::TestParamInfo<SummaryCase>& param) {
                           return std::string(param.param.name);
                         });

// A plain TEST can share the suite name because the parameterized cases are registered under the
// prefix "Cases/".
TEST(SummaryLine, TipCapacitiesAreTheLastRowOfEachTable) {
  const test::fs::path golden = test::testDataDir() / "golden" / "settlement" / "english";
  const internal::pictures::PlotData plot = readPlotFile((golden / "expected.plt").string());
  std::istringstream report(test::readFile(golden / "expected.out"));
  RunSummary summary;
  // The plot data and the labels read from the report are combined here; the call also fills in
  // the force unit, which the summary starts without.
  addTipCapacities(summary, plot, internal::pictures::labelsFromReport(report));
  EXPECT_EQ(summary.forceUnit, "kips");
  ASSERT_EQ(summary.tipCapacities.size(), 2u);
  EXPECT_EQ(summary.tipCapacities[0].method, "ARMY CORPS METHOD");
  EXPECT_DOUBLE_EQ(summary.tipCapacities[0].ultimate, 156.1);
  EXPECT_EQ(summary.tipCapacities[1].method, "API RP-2A (2010)");
  EXPECT_DOUBLE_EQ(summary.tipCapacities[1].ultimate, 173.2);
}

}  // namespace
}  // namespace zirpo::cli
