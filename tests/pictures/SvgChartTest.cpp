// The chart pieces of the zirpo command's pictures: round 1-2-5 axes, tick
// and coordinate texts, XML text, the height a legend takes.
#include "pictures/SvgChart.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>

namespace zirpo::internal::pictures {
namespace {

struct ScaleCase {
  double lo, hi;            // the values
  double wantLo, wantHi, wantStep;
};

// At most six intervals of 1, 2 or 5 times a power of ten, from 0.
// 156.1 / 6 = 26.0 -> 50; 589.7 / 6 = 98.3 -> 100; 80 / 6 = 13.3 -> 20;
// 0.0305 / 6 = 0.0051 -> 0.01; (40 + 12.5) / 6 = 8.75 -> 10; 12 / 6 = 2 -> 2.
const ScaleCase ScaleCases[] = {
    {0.0, 156.1, 0.0, 200.0, 50.0},
    {0.0, 589.7, 0.0, 600.0, 100.0},
    {0.0, 80.0, 0.0, 80.0, 20.0},
    {0.0, 0.0305, 0.0, 0.04, 0.01},
    {-12.5, 40.0, -20.0, 40.0, 10.0},
    {0.0, 12.0, 0.0, 12.0, 2.0},     // exactly 2 per interval stays 2
    {3.0, 7.0, 0.0, 8.0, 2.0},       // 0 is always on the axis
    {-5.0, -1.0, -5.0, 0.0, 1.0},
    {0.0, 0.0, 0.0, 1.0, 0.2},       // nothing but zero: 0 to 1
};

TEST(SvgChart, RoundScales) {
  for (const ScaleCase& c : ScaleCases) {
    const AxisScale s = roundScale(c.lo, c.hi);
    EXPECT_DOUBLE_EQ(s.lo, c.wantLo) << c.lo << " to " << c.hi;
    EXPECT_DOUBLE_EQ(s.hi, c.wantHi) << c.lo << " to " << c.hi;
    EXPECT_DOUBLE_EQ(s.step, c.wantStep) << c.lo << " to " << c.hi;
  }
}

TEST(SvgChart, ValuesTooLargeForRoundStepsHaveNoTicks) {
  // 1.7e308 / 6 -> 5e307 a step, 4 steps overflow: the axis keeps the values.
  const AxisScale s = roundScale(0.0, 1.7e308);
  EXPECT_EQ(s.step, 0.0);
  EXPECT_EQ(s.lo, 0.0);
  EXPECT_EQ(s.hi, 1.7e308);
  const AxisScale infinite = roundScale(0.0, std::numeric_limits<double>::infinity());
  EXPECT_EQ(infinite.step, 0.0);
}

struct TickCase {
  double value, step;
  const char* text;
};

const TickCase TickCases[] = {
    {0.1 * 3.0, 0.1, "0.3"},         // 0.30000000000000004 at one decimal
    {150.0, 50.0, "150"},
    {0.035, 0.005, "0.035"},
    {-0.0, 0.5, "0.0"},              // no minus sign on zero
    {-20.0, 10.0, "-20"},
    {2.5e-6, 5e-7, "0.0000025"},
    {2e12, 1e12, "2000000000000"},   // never an exponent on a chart
    {3e15, 1e15, "*"},               // too large for a label: asterisks, as in the report
    {1.0, 0.0, "1"},                 // no step: six significant digits at most
    {2.5e-7, 0.0, "0.00000025"},
};

TEST(SvgChart, TickLabels) {
  for (const TickCase& c : TickCases) EXPECT_EQ(tickLabel(c.value, c.step), c.text) << c.value;
}

struct CoordinateCase {
  double value;
  const char* text;
};

const CoordinateCase CoordinateCases[] = {
    {12.5, "12.5"},       {40.0, "40"},     {207.125, "207.12"},  // an exact tie goes to even
    {579.875, "579.88"},  {-3.456, "-3.46"}, {0.004, "0"},
    {-0.004, "0"},        {88.1, "88.1"},   {1e300, "1000000"},   // far off the page: clamped
};

TEST(SvgChart, Coordinates) {
  for (const CoordinateCase& c : CoordinateCases) EXPECT_EQ(coordinate(c.value), c.text) << c.value;
}

struct XmlCase {
  const char* text;
  const char* xml;
};

const XmlCase XmlCases[] = {
    {"PILE & CAP <A> \"B\" 'C'", "PILE &amp; CAP &lt;A&gt; &quot;B&quot; &#39;C&#39;"},
    {"M\xc3\xbcller \xe2\x80\x93 \xf0\x9f\x98\x80", "M\xc3\xbcller \xe2\x80\x93 \xf0\x9f\x98\x80"},
    {"a\x01" "b\x7f", "a?b?"},             // control characters
    {"\xff", "?"},                          // not UTF-8
    {"\xc0\xaf", "??"},                     // overlong
    {"\xed\xa0\x80", "???"},                // a surrogate
    {"\xef\xbf\xbe", "???"},                // U+FFFE is no XML character
    {"end \xc3", "end ?"},                  // cut sequence
};

TEST(SvgChart, XmlText) {
  for (const XmlCase& c : XmlCases) EXPECT_EQ(xmlText(c.text), c.xml) << c.text;
}

Chart chartWith(std::size_t seriesCount, const std::string& label) {
  Chart chart;
  chart.id = "test";
  for (std::size_t k = 0; k < seriesCount; ++k) chart.series.push_back({label, {{0.0, 0.0}, {1.0, 1.0}}});
  return chart;
}

TEST(SvgChart, HeightGrowsWithLegendRowsAndNotes) {
  // The legend starts 300 below the chart's top; rows of 13, notes of 12,
  // 10 below. "Total skin friction" is about 93 wide at 9 points, a column
  // 137: two fit in 345.
  Chart two;
  two.series = {{"Total skin friction", {{0.0, 0.0}}}, {"End bearing", {{1.0, 1.0}}}};
  two.notes = {"Method for unit load transfers: API RP-2A (2010)"};
  EXPECT_DOUBLE_EQ(chartHeight(two, ChartWidth), 300.0 + 13.0 + 12.0 + 10.0);

  // "tip 0.0001 in" is about 59 wide, a column 103: three fit, 13 in 5 rows.
  EXPECT_DOUBLE_EQ(chartHeight(chartWith(13, "tip 0.0001 in"), ChartWidth), 300.0 + 5 * 13.0 + 10.0);

  // A note wider than the chart wraps onto a second line.
  Chart noted = chartWith(1, "x");
  noted.notes = {std::string(50, 'a') + " " + std::string(30, 'b')};
  EXPECT_DOUBLE_EQ(chartHeight(noted, ChartWidth), 300.0 + 13.0 + 2 * 12.0 + 10.0);
}

TEST(SvgChart, AVeryLongLegendLeavesOutTheLastCurves) {
  const Chart chart = chartWith(31, "No. 1, 0.00 ft");
  std::string svg;
  drawChart(svg, chart, 0.0, 0.0, ChartWidth);
  EXPECT_NE(svg.find("The legend leaves out the last 2 curves"), std::string::npos);
  std::size_t entries = 0;
  for (std::size_t at = svg.find("class=\"entry\""); at != std::string::npos;
       at = svg.find("class=\"entry\"", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 29u);
}

TEST(SvgChart, ValuesWhoseSpanOverflowsStillDrawNumbers) {
  // E16.4 fields hold up to about 1e308: the span of two such values is
  // infinite, and no coordinate may then be written as NaN or infinity.
  Chart chart = chartWith(0, "");
  chart.series.push_back({"wide", {{-9.999e307, 0.0}, {9.999e307, 9.999e307}, {0.0, -9.999e307}}});
  std::string svg;
  drawChart(svg, chart, 0.0, 0.0, ChartWidth);
  EXPECT_NE(svg.find("class=\"series\""), std::string::npos);
  for (const char* bad : {"nan", "inf", "=\"*\"", ",*", "*,"}) EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
}

std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(SvgChart, AMarkersOnlySeriesHasAMarkerAtEveryPointAndNoLine) {
  // Fifteen points: a line would get a marker at every second point only.
  Chart chart;
  chart.id = "points";
  ChartSeries line{"line", {}};
  ChartSeries points{"points", {}};
  points.markersOnly = true;
  for (int k = 0; k < 15; ++k) {
    line.points.push_back({static_cast<double>(k), static_cast<double>(k)});
    points.points.push_back({static_cast<double>(k), 2.0 * k});
  }
  chart.series = {line, points};
  std::string svg;
  drawChart(svg, chart, 0.0, 0.0, ChartWidth);
  EXPECT_EQ(countOf(svg, "<polyline class=\"series\""), 1u);  // the line's only
  EXPECT_EQ(countOf(svg, "<line class=\"sample\""), 1u);        // no line in the points' legend entry
  // The line's markers are circles, the points' squares: 15 plus the legend's.
  EXPECT_EQ(countOf(svg, "<rect class=\"marker\""), 16u);
}

TEST(SvgChart, AChartWithoutFinitePointsIsNotDrawn) {
  Chart chart;
  chart.id = "empty";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  chart.series.push_back({"only NaN", {{nan, 1.0}, {1.0, nan}}});
  EXPECT_FALSE(hasPoints(chart));
  std::string svg;
  drawChart(svg, chart, 0.0, 0.0, ChartWidth);
  EXPECT_EQ(svg, "");
  chart.series.push_back({"one point", {{2.0, 3.0}}});
  EXPECT_TRUE(hasPoints(chart));
}

}  // namespace
}  // namespace zirpo::internal::pictures
