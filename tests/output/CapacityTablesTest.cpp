#include "output/CapacityTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "output/ReportWriter.h"
#include "support/TestSupport.h"

namespace zirpo {
namespace {

using test::TempDir;

// A pile of 4 increments of 1 ft: nodes 1..5. Battered piles lean at
// atan(0.75), so cos(batter) = 0.8 and the node depth step is dv = 0.8 ft.
constexpr int NodeCount = 5;
const double BatterAngle = std::atan(0.75);  // radians
constexpr double BatteredDv = 0.8;

// Per node: side resistance, end bearing, total (kips / kN), node unit
// friction (ksf / kPa), shared core length, retained core length (ft / m),
// tip control mark. Values are chosen away from rounding ties.
struct NodeValues {
  double qs, qb, qult, f, core, retainedCore;
  int mark;
};
constexpr std::array<NodeValues, NodeCount> Nodes = {{
    {0.0, 10.02, 10.02, 0.0, 0.0, 0.0, 1},
    {2.34, 11.38, 13.72, 0.125, 0.8, 0.33, 2},
    {5.67, 12.74, 18.41, 0.2504, 1.55, 0.66, 2},
    {9.01, 14.11, 23.12, 0.3756, 1.55, 0.99, 1},
    {13.46, 15.47, 28.93, 0.5008, 2.4, 1.32, 2},
}};

// Stands for "no entry kept" in the load-transfer records.
constexpr double Untouched = -7.0;

struct TableSetup {
  int methodId = MethodApi;
  int unitCode = 1;
  int loadingType = 2;  // compression
  bool battered = false;
  int tipCondition = 0;  // open-ended
  double insideDiameter = 23.0;
  int plugCondition = 0;
  int printInterval = 2;
  int loadTransferMethod = 0;
};

// Only the method under test gets results and marks, so that reading another
// method's record shows up as zeros.
AnalysisModel tableModel(const TableSetup& s) {
  AnalysisModel model;
  model.units.code = s.unitCode;
  model.units.length = s.unitCode == 1 ? "FT." : "M. ";
  model.units.force = s.unitCode == 1 ? "KIP" : "KN.";
  model.options.loadingType = s.loadingType;
  model.options.plugCondition = s.plugCondition;
  model.options.printInterval = s.printInterval;
  model.options.loadTransferMethod = s.loadTransferMethod;
  model.pile.tipCondition = s.tipCondition;
  model.pile.outsideDiameter = 24.0;
  model.pile.insideDiameter = s.insideDiameter;
  model.pile.incrementLength = 1.0;
  model.pile.batter = s.battered ? BatterAngle : 0.0;
  const double dv = s.battered ? BatteredDv : 1.0;
  model.pile.verticalIncrement = dv;
  model.increments.nodeCount = NodeCount;
  model.increments.pileCount = NodeCount - 1;

  MethodResult& result = model.results(s.methodId);
  for (int j = 1; j <= NodeCount; ++j) {
    const NodeValues& v = Nodes[static_cast<std::size_t>(j - 1)];
    model.side.nodeDepth(j - 1) = (j - 1) * dv;  // Z(k) = k dv
    model.side.nodeUnitFriction(j) = v.f;
    result.sideResistance(j) = v.qs;
    result.endBearing(j) = v.qb;
    result.total(j) = v.qult;
    result.nodeFriction(j) = Untouched;
    model.table.coreLength(j) = v.core;
    for (int m = 1; m <= MethodCount; ++m) model.table.retainedCoreLength(m)(j) = v.retainedCore;
    model.table.tipControlMark(s.methodId)(j) = v.mark;
    model.loadTransfer.sideResistance(j) = Untouched;
    model.loadTransfer.endBearing(j) = Untouched;
  }
  return model;
}

struct Written {
  std::string report;
  std::string plot;
};

Written writeTable(AnalysisModel& model, int methodId) {
  TempDir dir("tables");
  ReportWriter report;
  PlotWriter plot;
  EXPECT_TRUE(report.open((dir / "report.out").string()));
  EXPECT_TRUE(plot.open((dir / "plot.out").string()));
  writeCapacityTable(model, report, plot, methodId);
  EXPECT_TRUE(report.close());
  EXPECT_TRUE(plot.close());
  return {test::readFile(dir / "report.out"), test::readFile(dir / "plot.out")};
}

// ---------------------------------------------------------------- goldens

struct GoldenCase {
  const char* folder;
  TableSetup setup;
  void (*adjust)(AnalysisModel&);
};

void noChange(AnalysisModel&) {}

// USACE in tension: a negative self weight at the tip (buoyancy).
void negativeSelfWeight(AnalysisModel& m) {
  m.results(MethodUsace).endBearing(5) = -1.23;
  m.results(MethodUsace).total(5) = 12.23;
}

// Lambda: a side resistance too wide for its field at node 3.
void overflowingSideResistance(AnalysisModel& m) {
  m.results(MethodLambda).sideResistance(3) = 1234567.8;
  m.results(MethodLambda).total(3) = 1234580.54;
}

TableSetup tableSetup(int methodId, int unitCode, int loadingType, bool battered, int tipCondition,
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

const GoldenCase GoldenCases[] = {
    // compression, two lengths, core length; markers at nodes 3 and 5
    {"a_compression_two_lengths_core", tableSetup(MethodApi, 1, 2, true, 0, 0, 2), noChange},
    // closed tip: one length without core, SI labels, p = 3 -> nodes 1, 4, 5
    {"b_compression_one_length_closed_si", tableSetup(MethodIcp, 2, 2, false, 1, 0, 3), noChange},
    // tension, one length, p = M - 1 -> nodes 1 and 5 only
    {"c_tension_one_length", tableSetup(MethodUsace, 1, 1, false, 0, 0, 4), negativeSelfWeight},
    // tension, battered: two lengths; NGI indent 10, 52 stars
    {"d_tension_two_lengths_ngi", tableSetup(MethodNgi, 1, 1, true, 0, 0, 2), noChange},
    // plug option 1: two lengths without core; overflowing field
    {"e_compression_two_lengths_plugged_overflow", tableSetup(MethodLambda, 1, 0, true, 0, 1, 2),
     overflowingSideResistance},
    // vertical open pipe: one length with FHWA's retained core length
    {"f_compression_one_length_core_fhwa", tableSetup(MethodFhwa, 1, 2, false, 0, 0, 2), noChange},
    // user method: own second heading line, never a core length
    {"g_user_two_lengths", tableSetup(MethodUser, 1, 2, true, 0, 0, 2), noChange},
};

class TableGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TableGolden, SectionAndPlotRowsMatchExpected) {
  const GoldenCase& c = GetParam();
  const test::fs::path caseDir = test::testDataDir() / "golden" / "tables" / c.folder;
  const std::string expectedSection = test::readFile(caseDir / "section.out");
  const std::string expectedPlot = test::readFile(caseDir / "plot.out");
  ASSERT_FALSE(expectedSection.empty()) << "missing " << (caseDir / "section.out");
  ASSERT_FALSE(expectedPlot.empty()) << "missing " << (caseDir / "plot.out");

  AnalysisModel model = tableModel(c.setup);
  c.adjust(model);
  const Written written = writeTable(model, c.setup.methodId);

  const std::string sectionDiff = test::firstDifference(expectedSection, written.report);
  EXPECT_TRUE(sectionDiff.empty()) << c.folder << " section: " << sectionDiff;
  const std::string plotDiff = test::firstDifference(expectedPlot, written.plot);
  EXPECT_TRUE(plotDiff.empty()) << c.folder << " plot: " << plotDiff;
}

INSTANTIATE_TEST_SUITE_P(Cases, TableGolden, ::testing::ValuesIn(GoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                           return std::string(param.param.folder);
                         });

// ---------------------------------------------------------------- members

struct MemberCase {
  int methodId;
  const char* starLine;
  const char* titleLine;
};

const MemberCase MemberCases[] = {
    {MethodFhwa, "                            **********************",
     "                            *  FED. HWY. METHOD  *"},
    {MethodUsace, "                            **********************",
     "                            * ARMY CORPS METHOD  *"},
    {MethodLambda, "                            **********************",
     "                            *  LAMBDA 2 METHOD   *"},
    {MethodApi, "                            **********************",
     "                            *  API RP-2A (2010)  *"},
    {MethodNgi, "          ****************************************************",
     "          *  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
    {MethodIcp, "                    ***********************************",
     "                    *  IMPERIAL COLLEGE (MTD) METHOD  *"},
    {MethodFugro, "                    ***********************************",
     "                    *    FUGRO 2004 (FUGRO) METHOD    *"},
    {MethodUwa, "             *********************************************",
     "             *  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
    {MethodUser, "                             ******************",
     "                             * GENERAL METHOD *"},
};

TEST(CapacityTableMembers, TitleBetweenStarLines) {
  for (const MemberCase& c : MemberCases) {
    TableSetup s;
    s.methodId = c.methodId;
    AnalysisModel model = tableModel(s);
    const auto lines = test::splitLines(writeTable(model, c.methodId).report);
    ASSERT_GE(lines.size(), 7u) << "method " << c.methodId;
    EXPECT_EQ(lines[0] + lines[1] + lines[2], "") << "method " << c.methodId;
    EXPECT_EQ(lines[3], c.starLine) << "method " << c.methodId;
    EXPECT_EQ(lines[4], c.titleLine) << "method " << c.methodId;
    EXPECT_EQ(lines[5], c.starLine) << "method " << c.methodId;
    EXPECT_EQ(lines[6], "") << "method " << c.methodId;
  }
}

TEST(CapacityTableMembers, BatteredTensionHasDepthColumnForEveryMethod) {
  for (int m = 1; m <= MethodCount; ++m) {
    TableSetup s;
    s.methodId = m;
    s.loadingType = 1;
    s.battered = true;
    AnalysisModel model = tableModel(s);
    const auto lines = test::splitLines(writeTable(model, m).report);
    ASSERT_GE(lines.size(), 10u) << "method " << m;
    EXPECT_EQ(lines[7],
              "          PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE")
        << "method " << m;
    EXPECT_EQ(lines[8],
              "          BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY")
        << "method " << m;
  }
}

TEST(CapacityTableMembers, UnknownMethodWritesNothing) {
  AnalysisModel model = tableModel(TableSetup{});
  const Written written = writeTable(model, 10);
  EXPECT_EQ(written.report, "");
  EXPECT_EQ(written.plot, "");
}

// ---------------------------------------------------------------- variants

struct VariantCase {
  const char* name;
  int methodId;
  int loadingType;
  double batter;
  int tipCondition;
  double insideDiameter;
  int plugCondition;
  CapacityTableVariant expected;
};

const VariantCase VariantCases[] = {
    {"open pipe, vertical", MethodApi, 2, 0.0, 0, 23.0, 0, {false, false, true}},
    {"loading code 0 is compression", MethodApi, 0, 0.0, 0, 23.0, 0, {false, false, true}},
    {"tiny batter gives two lengths", MethodApi, 2, 1e-12, 0, 23.0, 0, {false, true, true}},
    {"closed tip", MethodApi, 2, 0.0, 1, 23.0, 0, {false, false, false}},
    {"solid section", MethodApi, 2, 0.0, 0, 5e-11, 0, {false, false, false}},
    {"inside diameter at the limit", MethodApi, 2, 0.0, 0, 1e-10, 0, {false, false, true}},
    {"plugged option", MethodApi, 2, 0.0, 0, 23.0, 1, {false, false, false}},
    {"unplugged option", MethodNgi, 2, 0.3, 0, 23.0, 2, {false, true, false}},
    {"tension never has core", MethodFhwa, 1, 0.0, 0, 23.0, 0, {true, false, false}},
    {"tension battered", MethodUwa, 1, -0.2, 0, 23.0, 0, {true, true, false}},
    {"user method never has core", MethodUser, 2, 0.0, 0, 23.0, 0, {false, false, false}},
    {"FHWA open pipe", MethodFhwa, 2, 0.1, 0, 23.0, 0, {false, true, true}},
};

TEST(CapacityTableVariantTest, FollowsLoadingTipPlugAndBatter) {
  for (const VariantCase& c : VariantCases) {
    AnalysisModel model;
    model.options.loadingType = c.loadingType;
    model.pile.batter = c.batter;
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
  EXPECT_EQ(printedNodes(12, 5), (std::vector<int>{1, 6, 11, 12}));
}

TEST(PrintedRows, NodesAgreeWithCount) {
  for (int m = 1; m <= 40; ++m)
    for (int p = 1; p <= 42; ++p)
      EXPECT_EQ(static_cast<int>(printedNodes(m, p).size()), printedRowCount(m, p))
          << "M = " << m << ", p = " << p;
}

TEST(PrintedRows, EveryMethodWritesNRowsAndNPlotRows) {
  for (int m = 1; m <= MethodCount; ++m) {
    for (int p : {1, 2, 3, 4, 7}) {
      TableSetup s;
      s.methodId = m;
      s.printInterval = p;
      AnalysisModel model = tableModel(s);
      const Written written = writeTable(model, m);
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
  std::array<int, 9> switches;
  int cptSwitch;
  int expected;
};

TEST(PlotHeader, TableCountCountsSwitchedOnMethods) {
  const TableCountCase cases[] = {
      {"all on, CPT on", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 9},
      {"all on, CPT off", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 5},
      {"CPT switch 2 is not on", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 5},
      {"all off", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
      {"only 1 counts as on", {2, 1, -1, 0, 1, 2, 1, 0, 1}, 1, 4},
      {"cone methods only", {0, 0, 0, 0, 0, 1, 0, 1, 0}, 1, 2},
      {"API alone", {0, 0, 0, 1, 0, 0, 0, 0, 0}, 0, 1},
  };
  for (const TableCountCase& c : cases) {
    AnalysisModel model;
    for (int k = 1; k <= 9; ++k)
      model.options.methodSwitch(k) = c.switches[static_cast<std::size_t>(k - 1)];
    model.options.cptSwitch = c.cptSwitch;
    EXPECT_EQ(plotTableCount(model), c.expected) << c.name;
  }
}

TEST(PlotHeader, OneFreeFormatRecordOfFourIntegers) {
  AnalysisModel model;
  // FHWA, API and NGI on, CPT on: 3 tables; M = 5, p = 3: 3 rows; SI; NGI
  // (position 6) chosen for the unit load transfers.
  model.options.methodSwitch(SwitchFhwa) = 1;
  model.options.methodSwitch(SwitchApi) = 1;
  model.options.methodSwitch(SwitchNgi) = 1;
  model.options.cptSwitch = 1;
  model.options.printInterval = 3;
  model.options.loadTransferMethod = 6;
  model.increments.nodeCount = 5;
  model.units.code = 2;

  TempDir dir("plot-header");
  PlotWriter plot;
  ASSERT_TRUE(plot.open((dir / "plot.out").string()));
  writePlotHeader(model, plot);
  ASSERT_TRUE(plot.close());
  EXPECT_EQ(test::readFile(dir / "plot.out"), " 3 3 2 6\n");
}

// ---------------------------------------------------------------- load transfer

struct TransferCase {
  const char* name;
  int methodId;
  int loadTransferMethod;  // switch position
  bool keepsSharedColumns;
};

const TransferCase TransferCases[] = {
    {"NGI chosen (position 6)", MethodNgi, 6, true},
    {"position 5 is the user method, not NGI", MethodNgi, 5, false},
    {"API chosen", MethodApi, 4, true},
    {"ICP chosen (position 7)", MethodIcp, 7, true},
    {"UWA chosen (position 9)", MethodUwa, 9, true},
    {"position 8 is Fugro, not UWA", MethodUwa, 8, false},
    {"FHWA keeps its own copies", MethodFhwa, 1, false},
    {"Lambda keeps its own copies", MethodLambda, 3, false},
    {"user method always", MethodUser, 4, true},
    {"user method, nothing chosen", MethodUser, 0, true},
};

TEST(LoadTransferRecords, KeptAtPrintedNodesOnly) {
  for (const TransferCase& c : TransferCases) {
    TableSetup s;
    s.methodId = c.methodId;
    s.printInterval = 3;  // nodes 1, 4, 5
    s.loadTransferMethod = c.loadTransferMethod;
    AnalysisModel model = tableModel(s);
    writeTable(model, c.methodId);

    for (int j = 1; j <= NodeCount; ++j) {
      const NodeValues& v = Nodes[static_cast<std::size_t>(j - 1)];
      const bool printed = j == 1 || j == 4 || j == 5;
      EXPECT_EQ(model.results(c.methodId).nodeFriction(j), printed ? v.f : Untouched)
          << c.name << ", node " << j;
      const bool kept = printed && c.keepsSharedColumns;
      EXPECT_EQ(model.loadTransfer.sideResistance(j), kept ? v.qs : Untouched)
          << c.name << ", node " << j;
      EXPECT_EQ(model.loadTransfer.endBearing(j), kept ? v.qb : Untouched)
          << c.name << ", node " << j;
    }
  }
}

}  // namespace
}  // namespace zirpo
