// Pictures of a run: the page drawn for a small plot data file against an
// SVG written by hand from the layout, the charts a file gives, the HTML page
// and the names of the tables (from a run's outcome, from its report, from the
// table count).
//
// tests/golden/plot/two-tables/expected.svg was written by hand: the page is
// 800 units wide with a 30 margin; the heading's lines sit at 45, 60 and 75,
// the charts 12 below the last at y = 87, 355 wide, 30 apart. A chart's plot
// area is inset 58 from its left and 12 from its right (285 wide), starts 52
// below its top when the x axis runs along the top, and is 240 high; its
// legend starts 300 below the top, one row of 13 per line of entries, and
// its notes follow in rows of 12; 10 below the last. Ultimate capacities of
// 10 to 144 kips give an axis of 0 to 150 in steps of 50 (144 / 6 = 24 ->
// 50), 1.9 units per kip; penetrations of 0 to 10 ft give 0 to 10 in steps of
// 2, 24 units per foot. Loads of 0 to 80 kips: 0 to 80 in steps of 20, 3.5625
// units per kip. Markers are 2.6 in radius (squares 5.2 wide). The capacity
// chart's last note sits at 87 + 300 + 13 + 6 x 12 = 472, its chart ends 10
// below (395 high); the page ends 30 below: 87 + 395 + 30 = 512, which at
// 210 mm wide is 512 x 210 / 800 = 134.4 mm.
#include "pictures/PlotPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/PlotFile.h"
#include "pictures/RunLabels.h"
#include "support/TestSupport.h"
#include "zirpo/analysis.hpp"

namespace zirpo::internal::pictures {
namespace {

test::fs::path golden(const std::string& relative) { return test::testDataDir() / "golden" / relative; }

PlotData plotFileAt(const test::fs::path& path) {
  std::istringstream text(test::readFile(path));
  return readPlotFile(text, path.filename().string());
}

RunLabels reportLabelsOf(const std::string& caseFolder) {
  std::ifstream report(golden(caseFolder + "/expected.out"));
  return labelsFromReport(report);
}

std::vector<std::string> chartIds(const std::vector<Chart>& charts) {
  std::vector<std::string> ids;
  for (const Chart& chart : charts) ids.push_back(chart.id);
  return ids;
}

TEST(PlotPage, TwoTablesMatchTheHandWrittenSvg) {
  const PlotData plot = plotFileAt(golden("plot/two-tables/plot.plt"));
  RunLabels labels;
  labels.tableNames = {"ARMY CORPS METHOD", "API RP-2A (2010)"};
  labels.tablePositions = {2, 4};
  labels.runTitle = "HAND-DRAWN CASE: TWO TABLES";
  labels.loading = Loading::Compression;
  const std::string svg = plotSvg(plot, labels, "plot.plt");
  const std::string diff = test::compareWithExpectedFile(golden("plot/two-tables/expected.svg"), svg);
  EXPECT_EQ(diff, "") << diff;
}

TEST(PlotPage, AWholeRunGivesEveryChart) {
  const PlotData plot = plotFileAt(golden("settlement/english/expected.plt"));
  const RunLabels labels = reportLabelsOf("settlement/english");
  const std::vector<Chart> charts = plotCharts(plot, labels);
  EXPECT_EQ(chartIds(charts),
            (std::vector<std::string>{"capacity", "transfer-method", "load-settlement", "load-distribution",
                                      "t-z-curves", "tip-curve", "verification"}));

  // One line per table, in the report's order, ultimate capacity against the
  // length: the tip row of the USACE table is 156.1 kips at 30 ft.
  const Chart& capacity = charts[0];
  ASSERT_EQ(capacity.series.size(), 2u);
  EXPECT_EQ(capacity.series[0].label, "ARMY CORPS METHOD");
  EXPECT_EQ(capacity.series[1].label, "API RP-2A (2010)");
  EXPECT_TRUE(capacity.yDownward);
  EXPECT_EQ(capacity.xLabel, "Ultimate capacity (kips)");
  EXPECT_EQ(capacity.yLabel, "Depth along the final pile (ft)");
  EXPECT_EQ(capacity.title, "ULTIMATE CAPACITY ALONG THE FINAL PILE");
  EXPECT_EQ(capacity.notes.back(), "Drawn at the report's printed rows.");
  EXPECT_DOUBLE_EQ(capacity.series[0].points.back().x, 156.1);
  EXPECT_DOUBLE_EQ(capacity.series[0].points.back().y, 30.0);

  // The method for unit load transfers is USACE (switch 2): its table's skin
  // friction and end bearing at the tip, 79.7 and 76.4 kips.
  const Chart& method = charts[1];
  EXPECT_EQ(method.title, "TOTAL SKIN FRICTION AND END BEARING");
  EXPECT_DOUBLE_EQ(method.series[0].points.back().x, 79.7);
  EXPECT_DOUBLE_EQ(method.series[1].points.back().x, 76.4);

  // Load against settlement from the origin: the first tip movement puts
  // 8.315 kips on the head for 0.004612 in.
  const Chart& settlement = charts[2];
  EXPECT_DOUBLE_EQ(settlement.series[0].points[0].x, 0.0);
  EXPECT_DOUBLE_EQ(settlement.series[0].points[0].y, 0.0);
  EXPECT_DOUBLE_EQ(settlement.series[0].points[1].x, 8.315);
  EXPECT_DOUBLE_EQ(settlement.series[0].points[1].y, 0.004612);

  // Thirteen load distributions from the head (its top load) down to the
  // segment next to the tip, 30.5 ft from the head.
  const Chart& distribution = charts[3];
  ASSERT_EQ(distribution.series.size(), 13u);
  EXPECT_EQ(distribution.series[0].label, "tip 0.0001 in");
  EXPECT_EQ(distribution.series[12].label, "tip 2 in");
  EXPECT_DOUBLE_EQ(distribution.series[0].points.front().x, 8.315);
  EXPECT_DOUBLE_EQ(distribution.series[0].points.front().y, 0.0);
  EXPECT_DOUBLE_EQ(distribution.series[0].points.back().x, 6.27);
  EXPECT_DOUBLE_EQ(distribution.series[0].points.back().y, 30.5);

  // The t-z curves end at 10 in, twenty times their last-but-one movement
  // (0.5 in): the axis is cut there and a note says so, after the note on
  // where the curves come from.
  const Chart& tz = charts[4];
  ASSERT_EQ(tz.series.size(), 9u);
  EXPECT_EQ(tz.series[2].label, "No. 3, 11.96 ft");
  EXPECT_DOUBLE_EQ(tz.xCut, 0.5);
  ASSERT_EQ(tz.notes.size(), 2u);
  EXPECT_EQ(tz.notes[0].rfind("Three curves per soil layer (top, middle and bottom)", 0), 0u) << tz.notes[0];
  EXPECT_NE(tz.notes[0].find("below the pile tip"), std::string::npos) << tz.notes[0];
  EXPECT_EQ(tz.notes[1], "The last point of each curve, at up to 10 in, lies beyond the movement axis.");
  EXPECT_EQ(charts[5].yLabel, "Tip load (kips)");
  EXPECT_EQ(charts[6].series.size(), 3u);
}

TEST(PlotPage, UnnamedTablesGiveNoMethodChart) {
  const PlotData plot = plotFileAt(golden("settlement/english/expected.plt"));
  const std::vector<Chart> charts = plotCharts(plot, labelsFromTableCount(2));
  EXPECT_EQ(chartIds(charts).front(), "capacity");
  EXPECT_EQ(charts[1].id, "load-settlement");
  EXPECT_EQ(charts[0].series[0].label, "Table 1");
  EXPECT_EQ(charts[0].series[1].label, "Table 2");
}

TEST(PlotPage, WhatIsNotInTheFileIsNotDrawn) {
  // The two-table file ends after its tables.
  const PlotData plot = plotFileAt(golden("plot/two-tables/plot.plt"));
  EXPECT_EQ(chartIds(plotCharts(plot, labelsFromTableCount(2))), std::vector<std::string>{"capacity"});

  std::istringstream none(" 0 3 2 0\n");
  const std::string svg = plotSvg(readPlotFile(none, "none.plt"), labelsFromTableCount(0), "none.plt");
  EXPECT_NE(svg.find("The plot data file holds no results to draw."), std::string::npos);
  EXPECT_EQ(svg.find("<g id="), std::string::npos);
  EXPECT_NE(svg.find("SI units: m, kN, kPa"), std::string::npos);
}

TEST(PlotPage, TextsAreEscaped) {
  const PlotData plot = plotFileAt(golden("plot/two-tables/plot.plt"));
  RunLabels labels = labelsFromTableCount(2);
  labels.runTitle = "PILE <A> & \"B\"";
  const std::string svg = plotSvg(plot, labels, "a&b.plt");
  EXPECT_NE(svg.find("<title>PILE &lt;A&gt; &amp; &quot;B&quot;</title>"), std::string::npos);
  EXPECT_NE(svg.find("Plot data file a&amp;b.plt."), std::string::npos);
}

TEST(PlotPage, HtmlHoldsTheTipCapacitiesAndTheSvgAndNothingFromElsewhere) {
  const PlotData plot = plotFileAt(golden("settlement/english/expected.plt"));
  const std::string html = plotHtml(plot, reportLabelsOf("settlement/english"), "expected.plt");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<tr><td>ARMY CORPS METHOD</td><td class=\"number\">30.00</td><td class=\"number\">"
                      "79.7</td><td class=\"number\">76.4</td><td class=\"number\">156.1</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>API RP-2A (2010)</td><td class=\"number\">30.00</td><td class=\"number\">"
                      "84.0</td><td class=\"number\">89.2</td><td class=\"number\">173.2</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<th>End bearing (kips)</th>"), std::string::npos);
  EXPECT_NE(html.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_EQ(html.find("<?xml"), std::string::npos);
  for (const char* outside : {"<script", " src=", "href=", "@import", "url(http", "<link"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
}

// ------------------------------------------------------------ loading and units

// The points of the first series line of a drawn chart, in page units.
std::vector<ChartPoint> drawnLine(const Chart& chart) {
  std::string svg;
  drawChart(svg, chart, 0.0, 0.0, ChartWidth);
  const std::string key = "<polyline class=\"series\" points=\"";
  const std::size_t start = svg.find(key) + key.size();
  std::istringstream points(svg.substr(start, svg.find('"', start) - start));
  std::vector<ChartPoint> drawn;
  double x = 0.0;
  double y = 0.0;
  char comma = ',';
  while (points >> x >> comma >> y) drawn.push_back({x, y});
  return drawn;
}

const Chart* chartWithId(const std::vector<Chart>& charts, const std::string& id) {
  for (const Chart& chart : charts) {
    if (chart.id == id) return &chart;
  }
  return nullptr;
}

struct LoadingCase {
  const char* caseFolder;
  const char* settlementTitle;
  const char* movementLabel;   // the load-settlement chart's y axis
  const char* tipLegend;       // its second series
  bool upward;                 // the head's movement drawn upward
  const char* tipMovementLabel;
  const char* tipLoadLabel;
  const char* firstDistribution;  // legend of the first load distribution
  double secondTopMovement;    // the head's movement at the first tip movement, as drawn
};

// Compression settles downward; tension lifts the pile, and the tip load is
// the self weight. SI movements, metres in the file, are drawn in millimetres
// (0.003535 mm at the first tip movement of settlement/si, 0.3535E-05 m).
const LoadingCase LoadingCases[] = {
    {"settlement/english", "LOAD VERSUS SETTLEMENT CURVE", "Movement (in)", "Tip load against tip movement", false,
     "Tip movement (in)", "Tip load (kips)", "tip 0.0001 in", 0.004612},
    {"cone/english-tension", "LOAD VERSUS UPLIFT CURVE", "Uplift (in)", "Self weight as tip load, against tip uplift",
     true, "Tip uplift (in)", "Self weight as tip load (kips)", "tip uplift 0.0001 in", 0.000108},
    {"settlement/si", "LOAD VERSUS SETTLEMENT CURVE", "Movement (mm)", "Tip load against tip movement", false,
     "Tip movement (mm)", "Tip load (kN)", "tip 0.00254 mm", 0.003535},
};

void PrintTo(const LoadingCase& c, std::ostream* out) { *out << c.caseFolder; }

class ChartsOfALoading : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(ChartsOfALoading, NameAndDrawTheMovementAsItIs) {
  const LoadingCase& c = GetParam();
  const PlotData plot = plotFileAt(golden(std::string(c.caseFolder) + "/expected.plt"));
  const std::vector<Chart> charts = plotCharts(plot, reportLabelsOf(c.caseFolder));

  const Chart* settlement = chartWithId(charts, "load-settlement");
  ASSERT_NE(settlement, nullptr);
  EXPECT_EQ(settlement->title, c.settlementTitle);
  EXPECT_EQ(settlement->yLabel, c.movementLabel);
  ASSERT_EQ(settlement->series.size(), 2u);
  EXPECT_EQ(settlement->series[1].label, c.tipLegend);
  EXPECT_NEAR(settlement->series[0].points[1].y, c.secondTopMovement, 1e-12);
  // The head's last point lies above the origin on the page when it rises.
  const std::vector<ChartPoint> head = drawnLine(*settlement);
  ASSERT_EQ(head.size(), 14u);
  EXPECT_EQ(head.back().y < head.front().y, c.upward) << head.front().y << " to " << head.back().y;

  const Chart* tip = chartWithId(charts, "tip-curve");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->xLabel, c.tipMovementLabel);
  EXPECT_EQ(tip->yLabel, c.tipLoadLabel);
  const Chart* distribution = chartWithId(charts, "load-distribution");
  ASSERT_NE(distribution, nullptr);
  EXPECT_EQ(distribution->series[0].label, c.firstDistribution);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartsOfALoading, ::testing::ValuesIn(LoadingCases),
                         [](const ::testing::TestParamInfo<LoadingCase>& param) {
                           std::string name = param.param.caseFolder;
                           for (char& c : name) {
                             if (c == '-' || c == '/') c = '_';
                           }
                           return name;
                         });

TEST(PlotPage, SiMovementsAreMillimetresEverywhere) {
  const PlotData plot = plotFileAt(golden("settlement/si/expected.plt"));
  const std::vector<Chart> charts = plotCharts(plot, reportLabelsOf("settlement/si"));
  const Chart* tz = chartWithId(charts, "t-z-curves");
  ASSERT_NE(tz, nullptr);
  EXPECT_EQ(tz->xLabel, "Pile movement (mm)");
  EXPECT_DOUBLE_EQ(tz->series[0].points.back().x, plot.layerCurves[0].points.back().movement * 1000.0);
  const std::string svg = plotSvg(plot, reportLabelsOf("settlement/si"), "expected.plt");
  EXPECT_NE(svg.find("SI units: m, kN, kPa; movements in mm, unit load transfer in kPa."), std::string::npos);
  EXPECT_EQ(svg.find("ovement (m)"), std::string::npos);          // no movement axis in metres...
  EXPECT_NE(svg.find("Depth along the final pile (m)"), std::string::npos);  // ...while depths stay in metres
}

// ------------------------------------------------------------ cone resistance

struct OutcomeRun {
  PlotData plot;
  RunLabels labels;
  std::string report;
};

// Analyses a golden case's input in memory: the plot data and the labels its
// outcome gives, as `zirpo run --plots` and the library's picture page have them.
OutcomeRun runGoldenCase(const std::string& caseFolder) {
  const test::fs::path caseDir = golden(caseFolder);
  Sources sources;
  sources.input = test::readFile(caseDir / "input.dat");
  sources.cpt = test::readFile(caseDir / "cpt.dat");
  sources.time = ReportTime{};
  const Outcome outcome = analyse(sources);
  EXPECT_EQ(outcome.status, Status::Completed) << caseFolder << ": " << outcome.message;
  std::istringstream plot(outcome.plotData);
  return {readPlotFile(plot, "plot.plt"), labelsFromOutcome(outcome), outcome.report};
}

TEST(PlotPage, ASoundingGivesAConeChartWithTheSoilRecordsValuesAsPoints) {
  // si-open: a sounding of 30 points from 0.30 m (3000 kPa); the clay
  // records give 800 kPa at 4 m and 1100 kPa at 7 m.
  const OutcomeRun si = runGoldenCase("cone/si-open");
  const std::vector<Chart> charts = plotCharts(si.plot, si.labels);
  const Chart* cone = chartWithId(charts, "cone-resistance");
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(cone->xLabel, "Cone resistance (kPa)");
  EXPECT_EQ(cone->yLabel, "Depth below the ground surface (m)");
  EXPECT_TRUE(cone->yDownward);
  ASSERT_EQ(cone->series.size(), 2u);
  EXPECT_EQ(cone->series[0].label, "CPT sounding");
  EXPECT_FALSE(cone->series[0].markersOnly);
  ASSERT_EQ(cone->series[0].points.size(), 30u);
  EXPECT_DOUBLE_EQ(cone->series[0].points[0].x, 3000.0);
  EXPECT_DOUBLE_EQ(cone->series[0].points[0].y, 0.30);
  EXPECT_TRUE(cone->series[1].markersOnly);
  ASSERT_EQ(cone->series[1].points.size(), 2u);
  EXPECT_DOUBLE_EQ(cone->series[1].points[0].x, 800.0);
  EXPECT_DOUBLE_EQ(cone->series[1].points[0].y, 4.0);
  EXPECT_DOUBLE_EQ(cone->series[1].points[1].x, 1100.0);
  EXPECT_DOUBLE_EQ(cone->series[1].points[1].y, 7.0);
  // After the two depth charts of the capacities.
  EXPECT_EQ(chartIds(charts)[2], "cone-resistance");
}

// From a run's outcome the capacity charts have a point at every computation
// node (a drop into a soft layer between two printed rows shows), the same
// values as the printed rows where those are; from the file alone the rows.
TEST(PlotPage, CapacityChartsFromARunDrawEveryNode) {
  const OutcomeRun run = runGoldenCase("settlement/english");
  const std::vector<Chart> charts = plotCharts(run.plot, run.labels);
  const Chart& capacity = charts[0];
  ASSERT_EQ(capacity.series.size(), run.plot.tables.size());
  for (std::size_t t = 0; t < run.plot.tables.size(); ++t) {
    const std::vector<ChartPoint>& points = capacity.series[t].points;
    ASSERT_EQ(points.size(), run.labels.nodeTables[t].size());
    EXPECT_GT(points.size(), run.plot.tables[t].size());
    // The tip is a printed row: the same length and, to the report's
    // decimal, the same capacity.
    EXPECT_DOUBLE_EQ(points.back().y, run.plot.tables[t].back().length);
    EXPECT_NEAR(points.back().x, run.plot.tables[t].back().ultimate, 0.05);
  }
  EXPECT_EQ(capacity.notes.back(), "Drawn at every computation node of the run.");
  const Chart& method = charts[1];
  EXPECT_EQ(method.series[0].points.size(), run.labels.nodeTables[0].size());
}

// API-shaped t-z curves of a 610 mm pile: sand rises to its peak at 2.54 mm
// (0.1 in) and stays there; clay peaks at 6.1 mm (0.01 OD) and softens to
// its residual by 12.2 mm; both end at 122 mm. Drawn on one axis the sand's
// rise would take the first few hundredths of it: the curves get a chart
// each, with a movement axis a half past the movement each chart's curves
// reach their last load, and every curve is on one of them.
TEST(PlotPage, SandAndClayTzCurvesOfApiShapeGetAMovementAxisEach) {
  const auto curve = [](int number, double depth, std::vector<std::pair<double, double>> mmAndKpa) {
    TransferCurve c;
    c.number = number;
    c.depth = depth;
    for (const auto& [mm, kpa] : mmAndKpa) c.points.push_back({kpa, mm / 1000.0});
    return c;
  };
  PlotData plot;
  plot.unitCode = 2;
  plot.hasLayerCurves = true;
  plot.layerCurves = {
      curve(1, 2.0, {{0, 0}, {0.5, 6}, {1.5, 12}, {2.54, 15}, {5, 15}, {12, 15}, {122, 15}}),
      curve(2, 9.0, {{0, 0}, {1, 20}, {3, 40}, {6.1, 50}, {9, 47}, {12.2, 45}, {30, 45}, {122, 45}}),
      curve(3, 12.0, {{0, 0}, {1, 25}, {3, 50}, {6.1, 60}, {9, 56}, {12.2, 54}, {30, 54}, {122, 54}}),
  };
  const std::vector<Chart> charts = plotCharts(plot, labelsFromTableCount(0));
  const Chart* small = chartWithId(charts, "t-z-curves");
  const Chart* larger = chartWithId(charts, "t-z-curves-later");
  ASSERT_NE(small, nullptr);
  ASSERT_NE(larger, nullptr);
  EXPECT_EQ(small->title, "T-Z CURVES, SMALL MOVEMENTS");
  EXPECT_EQ(larger->title, "T-Z CURVES, LARGER MOVEMENTS");
  ASSERT_EQ(small->series.size(), 1u);
  EXPECT_EQ(small->series[0].label, "No. 1, 2.00 m");
  EXPECT_EQ(larger->series.size(), 2u);
  EXPECT_DOUBLE_EQ(small->xCut, 1.5 * 2.54);
  EXPECT_DOUBLE_EQ(larger->xCut, 1.5 * 12.2);
  EXPECT_EQ(small->notes.back(), "The last point of each curve, at up to 122 mm, lies beyond the movement axis.");

  // Curves of one kind stay on one chart.
  plot.layerCurves.erase(plot.layerCurves.begin());
  const std::vector<Chart> clayOnly = plotCharts(plot, labelsFromTableCount(0));
  EXPECT_NE(chartWithId(clayOnly, "t-z-curves"), nullptr);
  EXPECT_EQ(chartWithId(clayOnly, "t-z-curves-later"), nullptr);
}

TEST(PlotPage, ConeValuesOfTheSoilRecordsAloneAreDrawnInKsf) {
  // english-tension has no sounding; soil records 3 and 4 give 150000 psf.
  const OutcomeRun english = runGoldenCase("cone/english-tension");
  const std::vector<Chart> charts = plotCharts(english.plot, english.labels);
  const Chart* cone = chartWithId(charts, "cone-resistance");
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(cone->xLabel, "Cone resistance (ksf)");
  ASSERT_EQ(cone->series.size(), 1u);
  EXPECT_EQ(cone->series[0].label, "Given with the soil records");
  ASSERT_EQ(cone->series[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(cone->series[0].points[0].x, 150.0);
  EXPECT_DOUBLE_EQ(cone->series[0].points[1].y, 9.0);
}

TEST(PlotPage, NoConeChartWithoutConeResistances) {
  const OutcomeRun english = runGoldenCase("settlement/english");
  EXPECT_TRUE(english.labels.sounding.empty());
  EXPECT_EQ(chartWithId(plotCharts(english.plot, english.labels), "cone-resistance"), nullptr);
  // A plot data file alone holds no sounding.
  const PlotData siOpen = plotFileAt(golden("cone/si-open/expected.plt"));
  EXPECT_EQ(chartWithId(plotCharts(siOpen, reportLabelsOf("cone/si-open")), "cone-resistance"), nullptr);
}

// ------------------------------------------------------------ no exponents

// The text of every <text> and <title> element of a page.
std::vector<std::string> pageTexts(const std::string& svg) {
  std::vector<std::string> texts;
  for (const char* open : {"<text", "<title"}) {
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
      const std::size_t start = svg.find('>', at) + 1;
      texts.push_back(svg.substr(start, svg.find('<', start) - start));
    }
  }
  return texts;
}

const char* const GoldenRuns[] = {"api/english-small",    "api/si-small",         "cone/english-tension",
                                  "cone/si-closed",       "cone/si-open",         "settlement/english",
                                  "settlement/si",        "soil/english-soil",    "soil/si-soil"};

TEST(PlotPage, NoChartTextOfAGoldenRunHasAnExponent) {
  const std::regex exponent("(^|[^A-Za-z0-9])[-+]?[0-9]*\\.?[0-9]+[eE][-+]?[0-9]");
  for (const char* run : GoldenRuns) {
    const PlotData plot = plotFileAt(golden(std::string(run) + "/expected.plt"));
    // As `zirpo plot` draws the file with its report, and as `zirpo run
    // --plots` draws it with the run's outcome (the cone chart too).
    const OutcomeRun fromOutcome = runGoldenCase(run);
    for (const RunLabels& labels : {reportLabelsOf(run), fromOutcome.labels}) {
      const std::vector<std::string> texts = pageTexts(plotSvg(plot, labels, "expected.plt"));
      EXPECT_GT(texts.size(), 50u) << run;
      for (const std::string& text : texts) EXPECT_FALSE(std::regex_search(text, exponent)) << run << ": " << text;
    }
  }
  // The pattern finds what it is for.
  EXPECT_TRUE(std::regex_search(std::string("tip 2.54e-06 m"), exponent));
  EXPECT_TRUE(std::regex_search(std::string("2e+12"), exponent));
  EXPECT_FALSE(std::regex_search(std::string("No. 3, 11.96 ft"), exponent));
}

// ------------------------------------------------------------ table names

TEST(RunLabels, FromAReport) {
  const RunLabels english = reportLabelsOf("settlement/english");
  EXPECT_EQ(english.tableNames, (std::vector<std::string>{"ARMY CORPS METHOD", "API RP-2A (2010)"}));
  EXPECT_EQ(english.tablePositions, (std::vector<int>{2, 4}));
  EXPECT_EQ(english.runTitle, "LOAD-SETTLEMENT CASE: CLOSED PIPE, SAND-CLAY-SAND, USACE CURVES");
  EXPECT_EQ(english.loading, Loading::Compression);

  const RunLabels tension = reportLabelsOf("cone/english-tension");
  EXPECT_EQ(tension.tableNames,
            (std::vector<std::string>{"API RP-2A (2010)", "NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD",
                                      "IMPERIAL COLLEGE (MTD) METHOD", "FUGRO 2004 (FUGRO) METHOD",
                                      "UNIV. OF WESTERN AUSTRALIA (UWA) METHOD"}));
  EXPECT_EQ(tension.tablePositions, (std::vector<int>{4, 6, 7, 8, 9}));
  EXPECT_EQ(tension.loading, Loading::Tension);
}

TEST(RunLabels, FromTheTableCount) {
  const RunLabels nine = labelsFromTableCount(9);
  EXPECT_EQ(nine.tableNames,
            (std::vector<std::string>{"GENERAL METHOD", "FED. HWY. METHOD", "ARMY CORPS METHOD",
                                      "LAMBDA 2 METHOD", "API RP-2A (2010)",
                                      "NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD",
                                      "IMPERIAL COLLEGE (MTD) METHOD", "FUGRO 2004 (FUGRO) METHOD",
                                      "UNIV. OF WESTERN AUSTRALIA (UWA) METHOD"}));
  EXPECT_EQ(nine.tablePositions, (std::vector<int>{5, 1, 2, 3, 4, 6, 7, 8, 9}));
  const RunLabels three = labelsFromTableCount(3);
  EXPECT_EQ(three.tableNames, (std::vector<std::string>{"Table 1", "Table 2", "Table 3"}));
  EXPECT_EQ(tableOfMethod(three, 4), -1);
  EXPECT_EQ(tableOfMethod(nine, 4), 4);
  EXPECT_EQ(tableOfMethod(nine, 0), -1);
}

TEST(RunLabels, TheFirstCandidateOfTheRightCountIsChosen) {
  const RunLabels report = reportLabelsOf("settlement/english");  // two tables
  EXPECT_EQ(chooseLabels(2, {labelsFromTableCount(3), report}).tableNames[0], "ARMY CORPS METHOD");
  EXPECT_EQ(chooseLabels(5, {report}).tableNames[0], "Table 1");
  EXPECT_EQ(methodNameAtSwitch(1), "FED. HWY. METHOD");
  EXPECT_EQ(methodNameAtSwitch(10), "");
}

// The names a run's outcome gives are the titles its report prints.
class LabelsFromOutcome : public ::testing::TestWithParam<const char*> {};

TEST_P(LabelsFromOutcome, AreTheReportsTableTitles) {
  const OutcomeRun run = runGoldenCase(GetParam());
  std::istringstream report(run.report);
  const RunLabels fromReport = labelsFromReport(report);
  EXPECT_EQ(run.labels.tableNames, fromReport.tableNames);
  EXPECT_EQ(run.labels.tablePositions, fromReport.tablePositions);
  EXPECT_EQ(run.labels.runTitle, fromReport.runTitle);
  EXPECT_EQ(run.labels.loading, fromReport.loading);
  EXPECT_EQ(static_cast<int>(run.labels.tableNames.size()), run.plot.tableCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelsFromOutcome,
                         ::testing::Values("soil/english-soil", "soil/si-soil", "cone/si-open",
                                           "cone/english-tension", "settlement/english"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           for (char& c : name) {
                             if (c == '-' || c == '/') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace zirpo::internal::pictures
