#pragma once

// One chart of a picture, drawn as SVG: a framed plot area with round 1-2-5
// ticks, one line per series told apart by colour, dash pattern and marker
// shape (so it reads in black and white), and a legend below. No number on a
// chart is written with an exponent.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zirpo::internal::pictures {

struct ChartPoint {
  double x = 0.0;
  double y = 0.0;
};

struct ChartSeries {
  std::string label;
  std::vector<ChartPoint> points;  // non-finite points are left out
  bool markersOnly = false;        // a marker at every point and no line between them
};

struct Chart {
  std::string id;  // id of the chart's group, unique in its page
  std::string title;
  std::string xLabel;
  std::string yLabel;
  // Depth, penetration or settlement downward: y grows down the page and the
  // x axis runs along the top of the plot area.
  bool yDownward = false;
  // When finite, the x axis ends at the round value at or above it; points
  // beyond it are clipped at the frame.
  double xCut = std::numeric_limits<double>::quiet_NaN();
  std::vector<ChartSeries> series;
  std::vector<std::string> notes;  // lines of text below the legend
};

// A round axis: from lo to hi in steps of 1, 2 or 5 times a power of ten,
// taking in 0 and the values given. step is 0 when no round axis can be made
// (values too large); the axis then runs from lo to hi without ticks.
struct AxisScale {
  double lo = 0.0;
  double hi = 1.0;
  double step = 0.0;
};
AxisScale roundScale(double lo, double hi);

// A tick value with as many decimals as the step needs ("0.05", "20", "-2.5").
std::string tickLabel(double value, double step);

// A coordinate: two decimals at most, no trailing zeros ("12.5", "40").
std::string coordinate(double value);

// Text for an XML document: markup characters escaped, control characters
// and bytes that are not UTF-8 replaced by '?'.
std::string xmlText(std::string_view text);

// The width of a chart in a page of two columns.
constexpr double ChartWidth = 355.0;

// True when some series has a finite point to draw.
bool hasPoints(const Chart& chart);

// The height the chart takes at the given width (legend and notes included).
double chartHeight(const Chart& chart, double width);

// Appends the chart's <g> element with its top left corner at (x, y).
void drawChart(std::string& svg, const Chart& chart, double x, double y, double width);

}  // namespace zirpo::internal::pictures
