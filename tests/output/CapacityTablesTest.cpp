/*
 * Checks the text of the capacity tables and of the plot data that goes with them. A five-node
 * model is filled by hand with invented results for one method, written through fresh report and
 * plot writers, and the text is compared with expected files or fixed lines. Separate tests cover
 * the decisions behind that text: which columns a table has, which nodes get a row, and how many
 * tables and rows the plot header announces. The expected files depend on the node values and
 * setups below, so changing either means changing the files too.
 */
#include "output/CapacityTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "output/ReportWriter.h"
#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {


// A pile of 4 increments of 1 ft: nodes 1..5. Battered piles lean at
// atan(0.75), so cos(batter) = 0.8 and the node depth step is dv = 0.8 ft.
constexpr int NodeCount = 5;
// A 3-4-5 triangle makes the cosine a round 0.8. It is const and not constexpr because std::atan
// cannot portably be used in a constant expression.
const double BatterAngle = std::atan(0.75);  // radians
constexpr double BatteredDv = 0.8;

// Per node: side resistance, end bearing, total (kips / kN), node unit
// friction (ksf / kPa), shared core length, retained core length (ft / m),
// tip control mark. Values are chosen away from rounding ties.
struct NodeValues {
  // The two core lengths are kept apart so that a table printing the wrong one is noticed;
  // tableModel picks one of them by method.
  double qs, qb, qult, f, core, retainedCore;
  int mark;
};
// Total is side plus end in each row, for example 13.46 + 15.47 = 28.93 at node 5. Mark 2 is the
// one that shows up in the table: with every second node printed, rows 1, 3 and 5 carry marks 1,
// 2, 2, hence markers at nodes 3 and 5.
constexpr std::array<NodeValues, NodeCount> Nodes = {{
    {0.0, 10.02, 10.02, 0.0, 0.0, 0.0, 1},
    {2.34, 11.38, 13.72, 0.125, 0.8, 0.33, 2},
    {5.67, 12.74, 18.41, 0.2504, 1.55, 0.66, 2},
    {9.01, 14.11, 23.12, 0.3756, 1.55, 0.99, 1},
    {13.46, 15.47, 28.93, 0.5008, 2.4, 1.32, 2},
}};

// Stands in the working records the writer must not read.
constexpr double Untouched = -7.0;

// The defaults describe a vertical open pipe in compression, which gives one length column and a
// core length column. Tests change just the fields they are about.
struct TableSetup {
  MethodId methodId = MethodId::Api;
  int unitCode = 1;
  int loadingType = 2;  // compression
  bool battered = false;
  int tipCondition = 0;  // open-ended
  double insideDiameter = 23.0;
  int plugCondition = 0;
  int printInterval = 2;
};

// Only the method under test gets results and marks, so that reading another
// method's record shows up as zeros, and the working records hold Untouched.
// The result's core length is what the factoring leaves: the method's
// retained copy where it keeps one.
AnalysisModel tableModel(const TableSetup& s) {
  AnalysisModel model;
  model.units.code = s.unitCode;
  // The labels are set by hand to three characters, blank included, because the table text is
  // compared character by character.
  model.units.length = s.unitCode == 1 ? "FT." : "M. ";
  model.units.force = s.unitCode == 1 ? "KIP" : "KN.";
  model.options.loadingType = s.loadingType;
  model.options.plugCondition = s.plugCondition;
  model.options.printInterval = s.printInterval;
  model.pile.tipCondition = s.tipCondition;
  model.pile.outsideDiameter = 24.0;
  model.pile.insideDiameter = s.insideDiameter;
  model.pile.incrementLength = 1.0;
  model.pile.batterRadians = s.battered ? BatterAngle : 0.0;
  const double dv = s.battered ? BatteredDv : 1.0;
  model.pile.verticalIncrement = dv;
  model.increments.nodeCount = NodeCount;
  // Four increments lie between five nodes; the two counts have to change together.
  model.increments.pileCount = NodeCount - 1;

  MethodResult& result = model.results(s.methodId);
  // True for the methods that keep their own core length, so their tables show 0.33 at node 2
  // where the others show 0.8.
  const bool retainedCore = methodRow(s.methodId).retainsCoreLength;
  for (int j = 1; j <= NodeCount; ++j) {
    // Nodes are numbered from 1 as in the result records, while the array starts at 0.
    const NodeValues& v = Nodes[static_cast<std::size_t>(j - 1)];
    // The depth record starts at 0, one below the node number: node 5 is index 4, at 4 * 0.8 = 3.2
    // ft when battered and 4 ft when vertical.
    model.side.nodeDepth(j - 1) = (j - 1) * dv;  // Z(k) = k dv
    model.side.nodeUnitFriction(j) = Untouched;
    result.sideResistance(j) = v.qs;
    result.endBearing(j) = v.qb;
    result.total(j) = v.qult;
    result.nodeFriction(j) = v.f;
    result.coreLength(j) = retainedCore ? v.retainedCore : v.core;
    // A writer that read this shared record instead of the method's result would print -7.
    model.table.coreLength(j) = Untouched;
    model.table.tipControlMark(s.methodId)(j) = v.mark;
  }
  return model;
}

struct Written {
  std::string report;
  std::string plot;
};

// New writers per call, so the returned text holds this one table and nothing from an earlier
// case.
Written writeTable(const AnalysisModel& model, MethodId id) {
  ReportWriter report;
  PlotWriter plot;
  writeCapacityTable(model, id, report, plot);
  return {report.text(), plot.text()};
}

// ---------------------------------------------------------------- goldens

struct GoldenCase {
  const char* folder;
  TableSetup setup;
  // Applied after the model is built, so it can overwrite single results. It is called without a
  // null check; cases that change nothing pass noChange.
  void (*adjust)(AnalysisModel&);
};

// A case in test output is its folder name, not the bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.folder; }

void noChange(AnalysisModel&) {}

// USACE in tension: a negative self weight at the tip (buoyancy).
void negativeSelfWeight(AnalysisModel& m) {
  // The total is changed along with it to stay the sum: 13.46 - 1.23 = 12.23.
  m.results(MethodId::Usace).endBearing(5) = -1.23;
  m.results(MethodId::Usace).total(5) = 12.23;
}

// Lambda: a side resistance too wide for its field at node 3.
void overflowingSideResistance(AnalysisModel& m) {
  // Node 3 is one of the printed rows at an interval of 2, so the wide number does reach the file.
  // The total follows: 1234567.8 + 12.74 = 1234580.54.
  m.results(MethodId::Lambda).sideResistance(3) = 1234567.8;
  m.results(MethodId::Lambda).total(3) = 1234580.54;
}

// Takes the fields the golden cases vary and leaves the inside diameter at its default of 23, so a
// closed or plugged case loses its core column through the tip or plug setting alone.
TableSetup tableSetup(MethodId methodId, int unitCode, int loadingType, bool battered, int tipCondition,
            int plugCondition, int printInterval) {
  TableSetup s;
  s.methodId = methodId;
  s.unitCode = unitCode;
  s.loadingType = loadingType;
  s.battered = battered;
  s.tipCondition = tipCondition;
  s.plugCondition = plugCondition;
  s.printInterval = printInterval;
  return s;
}

// Together the rows cover compression and tension, one and two length columns, with and without
// core length. The first field is both the folder of the expected files and the test name.
const GoldenCase GoldenCases[] = {
    // compression, two lengths, core length; markers at nodes 3 and 5
    {"a_compression_two_lengths_core", tableSetup(MethodId::Api, 1, 2, true, 0, 0, 2), noChange},
    // closed tip: one length without core, SI labels, p = 3 -> nodes 1, 4, 5
    {"b_compression_one_length_closed_si", tableSetup(MethodId::Icp, 2, 2, false, 1, 0, 3), noChange},
    // tension, one length, p = M - 1 -> nodes 1 and 5 only
    {"c_tension_one_length", tableSetup(MethodId::Usace, 1, 1, false, 0, 0, 4), negativeSelfWeight},
    // tension, battered: two lengths; NGI indent 10, 52 stars
    {"d_tension_two_lengths_ngi", tableSetup(MethodId::Ngi, 1, 1, true, 0, 0, 2), noChange},
    // plug option 1: two lengths without core; overflowing field
    {"e_compression_two_lengths_plugged_overflow", tableSetup(MethodId::Lambda, 1, 0, true, 0, 1, 2),
     overflowingSideResistance},
    // vertical open pipe: one length with FHWA's retained core length
    {"f_compression_one_length_core_fhwa", tableSetup(MethodId::Fhwa, 1, 2, false, 0, 0, 2), noChange},
    // user method: own second heading line, never a core length
    {"g_user_two_lengths", tableSetup(MethodId::User, 1, 2, true, 0, 0, 2), noChange},
};

class TableGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TableGolden, SectionAndPlotRowsMatchExpected) {
  const GoldenCase& c = GetParam();
  const test::fs::path caseDir = test::testDataDir() / "golden" / "tables" / c.folder;
  // A fresh model per case; the adjustment must come before writing.
  AnalysisModel model = tableModel(c.setup);
  c.adjust(model);
  const Written written = writeTable(model, c.setup.methodId);

  // An empty string means the text agrees with the file; otherwise it describes the difference,
  // which is why it is also streamed into the message.
  const std::string sectionDiff =
      test::compareWithExpectedFile(caseDir / "section.out", written.report);
  EXPECT_EQ(sectionDiff, "") << c.folder << " section: " << sectionDiff;
  const std::string plotDiff = test::compareWithExpectedFile(caseDir / "plot.out", written.plot);
  EXPECT_EQ(plotDiff, "") << c.folder << " plot: " << plotDiff;
}

INSTANTIATE_TEST_SUITE_P(Cases, TableGolden, ::testing::ValuesIn(GoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and wants them unique, so folder names have to follow the same
                           // rule.
                           return std::string(param.param.folder);
                         });

// ---------------------------------------------------------------- members

struct MemberCase {
  MethodId methodId;
  const char* starLine;
  const char* titleLine;
};

// The indent differs with the width of the title so that the box stays roughly centred: 22 stars
// start after 28 blanks, the 52 stars of NGI after 10.
const MemberCase MemberCases[] = {
    {MethodId::Fhwa, "                            **********************",
     "                            *  FED. HWY. METHOD  *"},
    {MethodId::Usace, "                            **********************",
     "                            * ARMY CORPS METHOD  *"},
    {MethodId::Lambda, "                            **********************",
     "                            *  LAMBDA 2 METHOD   *"},
    {MethodId::Api, "                            **********************",
     "                            *  API RP-2A (2010)  *"},
    {MethodId::Ngi, "          ****************************************************",
     "          *  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
    {MethodId::Icp, "                    ***********************************",
     "                    *  IMPERIAL COLLEGE (MTD) METHOD  *"},
    {MethodId::Fugro, "                    ***********************************",
     "                    *    FUGRO 2004 (FUGRO) METHOD    *"},
    {MethodId::Uwa, "             *********************************************",
     "             *  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
    {MethodId::User, "                             ******************",
     "                             * GENERAL METHOD *"},
};

TEST(CapacityTableMembers, TitleBetweenStarLines) {
  for (const MemberCase& c : MemberCases) {
    TableSetup s;
    s.methodId = c.methodId;
    AnalysisModel model = tableModel(s);
    const auto lines = test::splitLines(writeTable(model, c.methodId).report);
    const int m = methodIndex(c.methodId);
    // Guards the indexing below, since a table that is too short would otherwise be read past its
    // end.
    ASSERT_GE(lines.size(), 7u) << "method " << m;
    // The joined string is empty only if all three lines are.
    EXPECT_EQ(lines[0] + lines[1] + lines[2], "") << "method " << m;
    EXPECT_EQ(lines[3], c.starLine) << "method " << m;
    EXPECT_EQ(lines[4], c.titleLine) << "method " << m;
    EXPECT_EQ(lines[5], c.starLine) << "method " << m;
    EXPECT_EQ(lines[6], "") << "method " << m;
  }
}

TEST(CapacityTableMembers, BatteredTensionHasDepthColumnForEveryMethod) {
  for (const MethodRow& row : MethodTable) {
    const int m = methodIndex(row.id);
    TableSetup s;
    s.methodId = row.id;
    s.loadingType = 1;
    s.battered = true;
    AnalysisModel model = tableModel(s);
    const auto lines = test::splitLines(writeTable(model, row.id).report);
    ASSERT_GE(lines.size(), 10u) << "method " << m;
    EXPECT_EQ(lines[7],
              "          PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE")
        << "method " << m;
    EXPECT_EQ(lines[8],
              "          BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY")
        << "method " << m;
  }
}

// ---------------------------------------------------------------- variants

struct VariantCase {
  const char* name;
  MethodId methodId;
  int loadingType;
  double batter;
  int tipCondition;
  double insideDiameter;
  int plugCondition;
  // Filled in the order tension, two lengths, core length.
  CapacityTableVariant expected;
};

// Loading code 1 alone is treated as tension; 0 and 2 are compression. A batter other than zero
// gives two lengths, whatever its sign or size. Core length needs all of these: compression, tip
// condition 0, inside diameter of at least 1e-10, plug condition 0 and a method other than the
// user's. Each limit has a row on both sides of it, such as 5e-11 and 1e-10.
const VariantCase VariantCases[] = {
    {"open pipe, vertical", MethodId::Api, 2, 0.0, 0, 23.0, 0, {false, false, true}},
    {"loading code 0 is compression", MethodId::Api, 0, 0.0, 0, 23.0, 0, {false, false, true}},
    {"tiny batter gives two lengths", MethodId::Api, 2, 1e-12, 0, 23.0, 0, {false, true, true}},
    {"closed tip", MethodId::Api, 2, 0.0, 1, 23.0, 0, {false, false, false}},
    {"solid section", MethodId::Api, 2, 0.0, 0, 5e-11, 0, {false, false, false}},
    {"inside diameter at the limit", MethodId::Api, 2, 0.0, 0, 1e-10, 0, {false, false, true}},
    {"plugged option", MethodId::Api, 2, 0.0, 0, 23.0, 1, {false, false, false}},
    {"unplugged option", MethodId::Ngi, 2, 0.3, 0, 23.0, 2, {false, true, false}},
    {"tension never has core", MethodId::Fhwa, 1, 0.0, 0, 23.0, 0, {true, false, false}},
    {"tension battered", MethodId::Uwa, 1, -0.2, 0, 23.0, 0, {true, true, false}},
    {"user method never has core", MethodId::User, 2, 0.0, 0, 23.0, 0, {false, false, false}},
    {"FHWA open pipe", MethodId::Fhwa, 2, 0.1, 0, 23.0, 0, {false, true, true}},
};

TEST(CapacityTableVariantTest, FollowsLoadingTipPlugAndBatter) {
  for (const VariantCase& c : VariantCases) {
    // These five inputs and the method decide the variant; no results or nodes have to be filled
    // in.
    AnalysisModel model;
    model.options.loadingType = c.loadingType;
    model.pile.batterRadians = c.batter;
    model.pile.tipCondition = c.tipCondition;
    model.pile.insideDiameter = c.insideDiameter;
    model.options.plugCondition = c.plugCondition;
    const CapacityTableVariant v = capacityTableVariant(model, c.methodId);
    EXPECT_EQ(v.tension, c.expected.tension) << c.name;
    EXPECT_EQ(v.twoLengths, c.expected.twoLengths) << c.name;
    EXPECT_EQ(v.coreLength, c.expected.coreLength) << c.name;
  }
}

// ---------------------------------------------------------------- printed rows

struct RowCountCase {
  int nodeCount;
  int printInterval;
  int expected;
};

// The count is ceil((M - 1) / p) + 1. For M = 5 and p = 3 that is ceil(4 / 3) + 1 = 3. The rule
// does not hold for zero nodes, where the result has to be 0.
TEST(PrintedRows, CountIsCeilingOfIntervalsPlusOne) {
  const RowCountCase cases[] = {
      {5, 1, 5},     // every node
      {5, 2, 3},     // 1, 3, 5
      {5, 3, 3},     // 1, 4, 5
      {5, 4, 2},     // p = M - 1: 1, 5
      {5, 10, 2},    // p beyond M - 1: 1, 5
      {1, 5, 1},     // the tip at the surface
      {2, 1, 2},
      {61, 5, 13},   // 60 ft in 1 ft increments, every fifth node
      {501, 7, 73},  // ceil(500 / 7) = 72, plus one
      {0, 2, 0},     // no nodes
  };
  for (const RowCountCase& c : cases)
    EXPECT_EQ(printedRowCount(c.nodeCount, c.printInterval), c.expected)
        << "M = " << c.nodeCount << ", p = " << c.printInterval;
}

// Asks about 0 and M + 1 as well, so a node wrongly accepted outside 1 to M appears in the list
// and breaks the comparison.
std::vector<int> printedNodes(int nodeCount, int printInterval) {
  std::vector<int> nodes;
  for (int j = 0; j <= nodeCount + 1; ++j)
    if (isPrintedNode(j, nodeCount, printInterval)) nodes.push_back(j);
  return nodes;
}

TEST(PrintedRows, NodesAreEveryPthAndTheTip) {
  EXPECT_EQ(printedNodes(5, 1), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(printedNodes(5, 2), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(printedNodes(5, 3), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(printedNodes(5, 4), (std::vector<int>{1, 5}));
  EXPECT_EQ(printedNodes(5, 9), (std::vector<int>{1, 5}));
  EXPECT_EQ(printedNodes(1, 3), (std::vector<int>{1}));
  // The tip gets a row even when it is off the interval, so the last gap is 1 and not 5.
  EXPECT_EQ(printedNodes(12, 5), (std::vector<int>{1, 6, 11, 12}));
}

// The count is announced before the rows are written, so the formula and the node test must agree.
// The interval runs to 42, beyond the largest M, to include tables that hold just the first node
// and the tip.
TEST(PrintedRows, NodesAgreeWithCount) {
  for (int m = 1; m <= 40; ++m)
    for (int p = 1; p <= 42; ++p)
      EXPECT_EQ(static_cast<int>(printedNodes(m, p).size()), printedRowCount(m, p))
          << "M = " << m << ", p = " << p;
}

TEST(PrintedRows, EveryMethodWritesNRowsAndNPlotRows) {
  for (const MethodRow& row : MethodTable) {
    const int m = methodIndex(row.id);
    // With four increments these intervals give 5, 3, 3, 2 and 2 rows; 7 is longer than the pile.
    for (int p : {1, 2, 3, 4, 7}) {
      TableSetup s;
      s.methodId = row.id;
      s.printInterval = p;
      AnalysisModel model = tableModel(s);
      const Written written = writeTable(model, row.id);
      const int n = printedRowCount(NodeCount, p);
      // three empty lines, star, title, star, empty, two headings, units
      EXPECT_EQ(test::splitLines(written.report).size(), static_cast<std::size_t>(10 + n))
          << "method " << m << ", p = " << p;
      EXPECT_EQ(test::splitLines(written.plot).size(), static_cast<std::size_t>(n))
          << "method " << m << ", p = " << p;
    }
  }
}

// ---------------------------------------------------------------- plot header

struct TableCountCase {
  const char* name;
  // Ordered by switch position from 1 to 9, which differs from the order of the report.
  std::array<int, 9> switches;
  int cptSwitch;
  int expected;
  // The default lets most rows leave this field out.
  bool userTransfersGiven = true;
};

// A method counts when its switch is exactly 1. Positions 6 to 9, the cone methods, also need the
// CPT switch at exactly 1, so all on without it leaves 5. The user method at position 5 counts
// only when its load transfers were given. In the row with mixed codes, positions 2, 5, 7 and 9
// remain, which makes 4.
TEST(PlotHeader, TableCountCountsSwitchedOnMethods) {
  const TableCountCase cases[] = {
      {"all on, CPT on", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 9},
      {"all on, CPT off", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 5},
      {"CPT switch 2 is not on", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 5},
      {"all off", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
      {"only 1 counts as on", {2, 1, -1, 0, 1, 2, 1, 0, 1}, 1, 4},
      {"cone methods only", {0, 0, 0, 0, 0, 1, 0, 1, 0}, 1, 2},
      {"API alone", {0, 0, 0, 1, 0, 0, 0, 0, 0}, 0, 1},
      {"no user load transfers given", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 8, false},
      {"only the user method, none given", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 0, 0, false},
  };
  for (const TableCountCase& c : cases) {
    AnalysisModel model;
    // Switches are numbered from 1, the array from 0.
    for (int k = 1; k <= 9; ++k)
      model.options.methodSwitch(k) = c.switches[static_cast<std::size_t>(k - 1)];
    model.options.cptSwitch = c.cptSwitch;
    model.userTransfersGiven = c.userTransfersGiven;
    EXPECT_EQ(plotTableCount(model), c.expected) << c.name;
  }
}

// The four numbers are table count, rows per table, unit code and chosen load transfer method. The
// rows come from ceil(4 / 3) + 1 = 3, and the record starts with a blank.
TEST(PlotHeader, OneFreeFormatRecordOfFourIntegers) {
  AnalysisModel model;
  // FHWA, API and NGI on, CPT on: 3 tables; M = 5, p = 3: 3 rows; SI; NGI
  // (position 6) chosen for the unit load transfers.
  model.options.methodSwitch(1) = 1;  // FHWA
  model.options.methodSwitch(4) = 1;  // API RP-2A
  // Needs the CPT switch set below; without it this method would not count and the header would
  // start with 2.
  model.options.methodSwitch(6) = 1;  // NGI
  model.options.cptSwitch = 1;
  model.options.printInterval = 3;
  model.options.loadTransferMethod = 6;
  model.increments.nodeCount = 5;
  model.units.code = 2;

  PlotWriter plot;
  writePlotHeader(model, plot);
  EXPECT_EQ(plot.text(), " 3 3 2 6\n");
}

}  // namespace
}  // namespace zirpo::internal
