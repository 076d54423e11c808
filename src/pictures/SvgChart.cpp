/*
 * Turns a Chart into SVG text appended to the caller's string. drawChart first works out round
 * scales from the finite points and returns with nothing written when there are none; it then
 * builds a Frame that maps data values to page units and passes it to the axes and series. The
 * legend layout and the wrapped notes are computed afresh by both chartHeight and drawChart, so a
 * reserved height fits only when both get the same width. A line's style follows from its series
 * index alone, which is what ties a curve to its legend entry. Computed positions are written
 * through coordinate, and labels are escaped by xmlText.
 */
#include "pictures/SvgChart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "pictures/Text.h"

namespace zirpo::internal::pictures {
namespace {

// Layout of a chart, in page units from its top left corner (a page is 800
// units wide; A4 width is 210 mm).
constexpr double TitleBaseline = 14.0;
constexpr double TopAxisLabelBaseline = 32.0;  // x axis along the top
constexpr double TopTickBaseline = 46.0;
constexpr double PlotTopBelowTopAxis = 52.0;
constexpr double PlotTopAboveBottomAxis = 24.0;  // x axis along the bottom
constexpr double PlotHeight = 240.0;
constexpr double BottomTickBaseline = 13.0;  // below the plot area
constexpr double BottomAxisLabelBaseline = 28.0;
// Both layouts end above this offset: 52 + 240 = 292 is the lower edge of the plot when the x axis
// is on top, and 24 + 240 + 28 = 292 is the baseline of the axis label when it is at the bottom. A
// larger PlotHeight needs a larger LegendTop.
constexpr double LegendTop = 300.0;
constexpr double PlotLeftInset = 58.0;  // room for the y tick labels and the y axis label
constexpr double PlotRightInset = 12.0;
constexpr double YAxisLabelInset = 12.0;
constexpr double YTickGap = 5.0;
constexpr double LegendInset = 10.0;
constexpr double LegendRow = 13.0;
constexpr double LegendBaseline = 10.0;  // in its row
constexpr double LegendSampleRise = 3.0;
constexpr double LegendSample = 24.0;
constexpr double LegendTextGap = 6.0;
constexpr double LegendColumnGap = 14.0;
constexpr double NoteRow = 12.0;
constexpr double BottomPadding = 10.0;

constexpr double TitleFontSize = 12.0;
constexpr double LabelFontSize = 10.0;
constexpr double SmallFontSize = 9.0;
constexpr double CharWidthPerFontSize = 0.56;  // an average glyph of a sans-serif font, for notes

constexpr std::size_t MaxLegendEntries = 30;
constexpr std::size_t MarkersPerSeries = 10;
constexpr double MarkerSize = 2.6;
constexpr double LineWidth = 1.4;

// Series styles: colours that stay apart for colour-blind readers, and dash
// patterns and marker shapes that stay apart in black and white.
constexpr std::array<const char*, 7> Colours = {"#000000", "#0072b2", "#d55e00", "#009e73",
                                                "#cc79a7", "#e69f00", "#56b4e9"};
constexpr std::array<const char*, 5> Dashes = {"", "8 4", "2 3", "10 3 2 3", "14 4 3 4 3 4"};
enum class Marker { Circle, Square, TriangleUp, Diamond, TriangleDown, Cross };
constexpr std::array<Marker, 6> Markers = {Marker::Circle,  Marker::Square,       Marker::TriangleUp,
                                           Marker::Diamond, Marker::TriangleDown, Marker::Cross};

struct LineStyle {
  const char* colour;
  const char* dash;
  Marker marker;
};

// The lists hold 7, 5 and 6 entries, lengths without a common factor, so a full combination comes
// back only after 210 series. Series 7 is black again like series 0, but with dash "2 3" and a
// square marker. Changing a list's length can shorten that cycle a great deal.
LineStyle styleOf(std::size_t k) {
  return {Colours[k % Colours.size()], Dashes[k % Dashes.size()], Markers[k % Markers.size()]};
}

// A tick or coordinate: a value that rounds to zero is written without its sign.
std::string unsignedZero(std::string text) {
  // "-0.00" holds nothing but sign, zeros and point, so it loses the sign; "-0.05" holds a 5 and
  // stays as it is.
  if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

// One bad coordinate drops the whole point. Scaling, drawing and hasPoints share this test, so
// they agree on which points exist.
bool finitePoint(const ChartPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A generous estimate of the width of a text in a sans-serif font, from the
// widths of Helvetica's glyphs by kind (capitals are the widest).
double textWidth(std::string_view text, double fontSize) {
  double ems = 0.0;
  // Counts bytes, not characters: an accented letter of two UTF-8 bytes adds 1.12 em, which errs
  // towards a wider column.
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') ems += 0.72;
    else if (c == ' ' || c == '.' || c == ',' || c == ':' || c == '(' || c == ')' || c == '-') ems += 0.33;
    else ems += 0.56;
  }
  return ems * fontSize;
}

struct Range {
  double lo = 0.0;
  double hi = 0.0;
};

// The plot area in page units together with the scales it shows. px and py divide by hi - lo, so a
// scale must have hi above lo, as the results of roundScale do.
struct Frame {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  AxisScale x;
  AxisScale y;
  bool yDownward = false;

  double px(double v) const { return left + (v - x.lo) / (x.hi - x.lo) * width; }
  // Page y grows downward, so the upward case has to flip. On a scale of 0 to 100 with height 240,
  // the value 25 lies 60 below the top when yDownward is set and 60 above the bottom otherwise.
  double py(double v) const {
    const double f = (v - y.lo) / (y.hi - y.lo);
    return yDownward ? top + f * height : top + height - f * height;
  }
};

struct LegendLayout {
  std::size_t entries = 0;
  std::size_t columns = 1;
  std::size_t rows = 0;
  double columnWidth = 0.0;
  std::size_t hidden = 0;  // series left out of a legend that would be too long
};

LegendLayout legendLayout(const Chart& chart, double width) {
  LegendLayout layout;
  const std::size_t count = chart.series.size();
  layout.entries = count;
  // One place is given up once the limit is passed: 31 series show 29 entries and hide 2. At least
  // two are therefore hidden whenever any is, which suits the plural wording of the note.
  if (count > MaxLegendEntries) {
    layout.entries = MaxLegendEntries - 1;
    layout.hidden = count - layout.entries;
  }
  // With no series the defaults stand: zero rows, so that notes begin right at the legend's top,
  // and one column, so that dividing by columns stays valid.
  if (layout.entries == 0) return layout;
  double widest = 0.0;
  for (std::size_t k = 0; k < layout.entries; ++k) {
    widest = std::max(widest, textWidth(chart.series[k].label, SmallFontSize));
  }
  layout.columnWidth = LegendSample + LegendTextGap + widest + LegendColumnGap;
  // A widest label of 50 gives columns of 24 + 6 + 50 + 14 = 94; a chart 355 wide fits floor(345 /
  // 94) = 3 of them, and 7 entries then take 3 rows. A label too wide for the chart still gets one
  // column and runs past the edge.
  const double fit = std::floor((width - LegendInset) / layout.columnWidth);
  layout.columns = fit < 1.0 ? 1 : std::min(layout.entries, static_cast<std::size_t>(fit));
  layout.rows = (layout.entries + layout.columns - 1) / layout.columns;
  return layout;
}

// A note broken at blanks into lines that fit the width.
void wrapInto(std::vector<std::string>& lines, const std::string& text, double width) {
  // The limit is a count of bytes from an average glyph: a width of 345 gives floor(345 / 5.04) =
  // 68. The floor of 20 keeps very narrow charts from breaking after nearly each word.
  const double fit = std::floor(width / (CharWidthPerFontSize * SmallFontSize));
  const std::size_t columns = fit < 20.0 ? 20 : static_cast<std::size_t>(fit);
  std::string line;
  std::size_t k = 0;
  while (k < text.size()) {
    std::size_t end = text.find(' ', k);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(k, end - k);
    // The 1 is the joining blank. A word longer than the limit is not split: it goes on a line of
    // its own and overruns it.
    if (!line.empty() && line.size() + 1 + word.size() > columns) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Steps over the blank, or past the end after the last word, which ends the loop. Two blanks
    // in a row give an empty word, and an empty text adds no line.
    k = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
}

// chartHeight counts these lines and drawChart writes them, so wrapping belongs here and not at
// either caller. The note on hidden curves comes first, ahead of the chart's own.
std::vector<std::string> notesOf(const Chart& chart, const LegendLayout& legend, double width) {
  std::vector<std::string> notes;
  const double textWidthAvailable = width - LegendInset;
  if (legend.hidden > 0) {
    wrapInto(notes,
             "The legend leaves out the last " + std::to_string(legend.hidden) +
                 " curves; their styles repeat in the same order.",
             textWidthAvailable);
  }
  for (const std::string& note : chart.notes) wrapInto(notes, note, textWidthAvailable);
  return notes;
}

// Starts with a blank so that attributes can be chained directly after a tag name or one another.
std::string attribute(const char* name, double value) {
  return std::string(" ") + name + "=\"" + coordinate(value) + "\"";
}

// Only text is escaped. extra goes into the tag as given, so it must be well-formed attributes
// that begin with a blank.
std::string textElement(const char* cls, double x, double y, double fontSize, const char* anchor,
                        std::string_view text, const char* extra = "") {
  return std::string("<text class=\"") + cls + "\"" + attribute("x", x) + attribute("y", y) +
         attribute("font-size", fontSize) + " text-anchor=\"" + anchor + "\"" + extra + ">" +
         xmlText(text) + "</text>\n";
}

std::string lineElement(const char* cls, double x1, double y1, double x2, double y2,
                        const char* stroke, double width) {
  return std::string("<line class=\"") + cls + "\"" + attribute("x1", x1) + attribute("y1", y1) +
         attribute("x2", x2) + attribute("y2", y2) + " stroke=\"" + stroke + "\"" +
         attribute("stroke-width", width) + "/>\n";
}

std::string strokeAttributes(const LineStyle& style) {
  std::string text = std::string(" fill=\"none\" stroke=\"") + style.colour + "\"" +
                     attribute("stroke-width", LineWidth);
  if (*style.dash != '\0') text += std::string(" stroke-dasharray=\"") + style.dash + "\"";
  return text;
}

std::string markerElement(const LineStyle& style, double x, double y) {
  const double s = MarkerSize;
  // Ends with the closing of the element, so it has to be appended last. The white fill covers the
  // line underneath and keeps the marker's shape readable.
  const std::string paint =
      std::string(" fill=\"#ffffff\" stroke=\"") + style.colour + "\" stroke-width=\"1\"/>\n";
  // Corners are offsets from the marker's centre in page units, where a negative y points up: the
  // tip of TriangleUp is at -1.2 * 2.6 = -3.12.
  auto polygon = [&](std::initializer_list<ChartPoint> corners) {
    std::string points;
    for (const ChartPoint& c : corners) {
      if (!points.empty()) points += ' ';
      points += coordinate(x + c.x) + "," + coordinate(y + c.y);
    }
    return "<polygon class=\"marker\" points=\"" + points + "\"" + paint;
  };
  switch (style.marker) {
    case Marker::Circle:
      return "<circle class=\"marker\"" + attribute("cx", x) + attribute("cy", y) +
             attribute("r", s) + paint;
    case Marker::Square:
      return "<rect class=\"marker\"" + attribute("x", x - s) + attribute("y", y - s) +
             attribute("width", 2 * s) + attribute("height", 2 * s) + paint;
    case Marker::TriangleUp:
      return polygon({{0.0, -1.2 * s}, {1.1 * s, 0.8 * s}, {-1.1 * s, 0.8 * s}});
    case Marker::Diamond:
      return polygon({{0.0, -1.3 * s}, {1.3 * s, 0.0}, {0.0, 1.3 * s}, {-1.3 * s, 0.0}});
    case Marker::TriangleDown:
      return polygon({{0.0, 1.2 * s}, {1.1 * s, -0.8 * s}, {-1.1 * s, -0.8 * s}});
    // Two open strokes enclose no area, so the cross sets its own stroke and leaves out the shared
    // paint.
    case Marker::Cross:
      return "<path class=\"marker\" d=\"M" + coordinate(x - s) + "," + coordinate(y - s) + "L" +
             coordinate(x + s) + "," + coordinate(y + s) + "M" + coordinate(x - s) + "," +
             coordinate(y + s) + "L" + coordinate(x + s) + "," + coordinate(y - s) + "\" stroke=\"" +
             style.colour + "\" stroke-width=\"1.2\"/>\n";
  }
  return {};
}

// The round scales of the chart's points (x up to the cut when there is one).
bool chartScales(const Chart& chart, AxisScale& x, AxisScale& y) {
  bool any = false;
  Range rx;
  Range ry;
  const bool cut = std::isfinite(chart.xCut);
  for (const ChartSeries& series : chart.series) {
    for (const ChartPoint& p : series.points) {
      if (!finitePoint(p)) continue;
      any = true;
      // A point beyond the cut does not widen the x axis, yet it still counts as a point and still
      // widens y. The y axis may thus reach further than the visible part of a curve.
      if (!cut || p.x <= chart.xCut) {
        rx.lo = std::min(rx.lo, p.x);
        rx.hi = std::max(rx.hi, p.x);
      }
      ry.lo = std::min(ry.lo, p.y);
      ry.hi = std::max(ry.hi, p.y);
    }
  }
  // Brings the axis up to the cut even when the points stop short: with points up to 1.3 and a cut
  // at 2, the range ends at 2. Because of the max, a negative cut cannot pull the end below zero.
  if (cut) rx.hi = std::max(rx.hi, chart.xCut);
  x = roundScale(rx.lo, rx.hi);
  y = roundScale(ry.lo, ry.hi);
  return any;
}

std::vector<double> ticksOf(const AxisScale& scale) {
  std::vector<double> ticks;
  // Without a round step just the two ends get a grid line and a label. The negated test also
  // catches a NaN step.
  if (!(scale.step > 0.0)) {
    ticks.push_back(scale.lo);
    ticks.push_back(scale.hi);
    return ticks;
  }
  // Rounding makes a quotient such as 2.9999999 count as three intervals, so the last tick is not
  // lost. Each tick is computed from its index, so errors do not add up along the axis; the bound
  // of 100 limits the loop whatever the scale.
  const double intervals = std::round((scale.hi - scale.lo) / scale.step);
  for (double k = 0.0; k <= intervals && k <= 100.0; k += 1.0) ticks.push_back(scale.lo + k * scale.step);
  return ticks;
}

// SVG paints in document order: grid first, then zero lines, then the frame over their ends. x0
// and y0 are the chart's corner, which places the top labels and the y label; the remaining parts
// follow the frame.
void drawAxes(std::string& svg, const Chart& chart, const Frame& f, double x0, double y0) {
  const double right = f.left + f.width;
  const double bottom = f.top + f.height;
  for (const double v : ticksOf(f.x)) {
    const double px = f.px(v);
    svg += lineElement("grid", px, f.top, px, bottom, "#c8c8c8", 0.5);
    const double baseline = f.yDownward ? y0 + TopTickBaseline : bottom + BottomTickBaseline;
    svg += textElement("xtick", px, baseline, SmallFontSize, "middle", tickLabel(v, f.x.step));
  }
  for (const double v : ticksOf(f.y)) {
    const double py = f.py(v);
    svg += lineElement("grid", f.left, py, right, py, "#c8c8c8", 0.5);
    // The 3 units lower the baseline so that the digits sit centred on their grid line.
    svg += textElement("ytick", f.left - YTickGap, py + 3.0, SmallFontSize, "end", tickLabel(v, f.y.step));
  }
  // Drawn only when zero is strictly inside the axis; when it is an end, the frame already runs
  // there.
  if (f.x.lo < 0.0 && f.x.hi > 0.0) {
    svg += lineElement("zero", f.px(0.0), f.top, f.px(0.0), bottom, "#555555", 0.8);
  }
  if (f.y.lo < 0.0 && f.y.hi > 0.0) {
    svg += lineElement("zero", f.left, f.py(0.0), right, f.py(0.0), "#555555", 0.8);
  }
  svg += "<rect class=\"frame\"" + attribute("x", f.left) + attribute("y", f.top) +
         attribute("width", f.width) + attribute("height", f.height) +
         " fill=\"none\" stroke=\"#000000\" stroke-width=\"0.8\"/>\n";

  const double xLabelBaseline = f.yDownward ? y0 + TopAxisLabelBaseline : bottom + BottomAxisLabelBaseline;
  svg += textElement("xlabel", f.left + f.width / 2.0, xLabelBaseline, LabelFontSize, "middle", chart.xLabel);
  const double yLabelX = x0 + YAxisLabelInset;
  const double yLabelY = f.top + f.height / 2.0;
  // Turns the label about its own anchor point, so it stays centred beside the plot and reads
  // upward. The string must outlive the call below, which takes a pointer into it.
  const std::string rotation =
      " transform=\"rotate(-90 " + coordinate(yLabelX) + " " + coordinate(yLabelY) + ")\"";
  svg += textElement("ylabel", yLabelX, yLabelY, LabelFontSize, "middle", chart.yLabel, rotation.c_str());
}

void drawSeries(std::string& svg, const Chart& chart, const Frame& f) {
  // Refers to the clip path that drawChart defines under the same id. Two charts sharing an id on
  // one page could be clipped by the wrong frame.
  svg += "<g clip-path=\"url(#clip-" + chart.id + ")\">\n";
  for (std::size_t k = 0; k < chart.series.size(); ++k) {
    const LineStyle style = styleOf(k);
    std::vector<ChartPoint> points;
    for (const ChartPoint& p : chart.series[k].points) {
      // A dropped point leaves no gap: the polyline joins its neighbours directly.
      if (finitePoint(p)) points.push_back({f.px(p.x), f.py(p.y)});
    }
    // Skipped only after the style was taken from k, so an empty series still uses up its style
    // and later curves keep matching the legend.
    if (points.empty()) continue;
    if (!chart.series[k].markersOnly) {
      std::string list;
      for (const ChartPoint& p : points) {
        if (!list.empty()) list += ' ';
        list += coordinate(p.x) + "," + coordinate(p.y);
      }
      svg += "<polyline class=\"series\" points=\"" + list + "\"" + strokeAttributes(style) + "/>\n";
    }
    // Markers at up to ten points of a line, shifted from one series to the
    // next so that lines lying on each other still show each marker.
    const std::size_t stride = chart.series[k].markersOnly || points.size() <= MarkersPerSeries + 2
                                   ? 1
                                   : (points.size() + MarkersPerSeries - 1) / MarkersPerSeries;
    // Up to 12 points are all marked. With 100 points the stride is (100 + 9) / 10 = 10, and
    // series 3 marks points 3, 13, ... 93. The start is below the stride, and so below the point
    // count, hence at least one marker appears.
    for (std::size_t i = k % stride; i < points.size(); i += stride) {
      svg += markerElement(style, points[i].x, points[i].y);
    }
  }
  svg += "</g>\n";
}

void drawLegend(std::string& svg, const Chart& chart, const LegendLayout& legend, double x0,
                double legendTop) {
  svg += "<g class=\"legend\">\n";
  for (std::size_t k = 0; k < legend.entries; ++k) {
    // Entries run along a row before the next one starts: with 3 columns, entry 4 is in row 1,
    // column 1.
    const std::size_t row = k / legend.columns;
    const std::size_t column = k % legend.columns;
    const double x = x0 + LegendInset + static_cast<double>(column) * legend.columnWidth;
    const double baseline = legendTop + static_cast<double>(row) * LegendRow + LegendBaseline;
    const LineStyle style = styleOf(k);
    const double sampleY = baseline - LegendSampleRise;
    // A series of markers only shows no line in its sample either, just as in the plot.
    if (!chart.series[k].markersOnly) {
      svg += "<line class=\"sample\"" + attribute("x1", x) + attribute("y1", sampleY) +
             attribute("x2", x + LegendSample) + attribute("y2", sampleY) + strokeAttributes(style) + "/>\n";
    }
    svg += markerElement(style, x + LegendSample / 2.0, sampleY);
    svg += textElement("entry", x + LegendSample + LegendTextGap, baseline, SmallFontSize, "start",
                       chart.series[k].label);
  }
  svg += "</g>\n";
}

}  // namespace

AxisScale roundScale(double lo, double hi) {
  lo = std::min(lo, 0.0);
  hi = std::max(hi, 0.0);
  // A NaN argument gets this far because std::min and std::max return their first operand when the
  // comparison is false. The 0 to 1 answer still gives Frame a span to divide by.
  if (!std::isfinite(lo) || !std::isfinite(hi)) return {0.0, 1.0, 0.0};
  if (hi == lo) hi = lo + 1.0;
  const double span = hi - lo;
  // Two finite ends can lie too far apart for a double: -1e308 to 1e308 gives an infinite span.
  if (!std::isfinite(span)) return {lo, hi, 0.0};
  // At most six intervals of 1, 2 or 5 times a power of ten.
  const double raw = span / 6.0;
  // Splits the raw step into a power of ten and a factor from 1 to 10, which is then raised to 1,
  // 2, 5 or 10. For 0 to 130 the raw step is 21.67, the factor 2.17 becomes 5, the step is 50 and
  // the axis ends at 150.
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / magnitude;
  constexpr double Slack = 1e-9;
  const double mantissa = f <= 1.0 + Slack ? 1.0 : f <= 2.0 + Slack ? 2.0 : f <= 5.0 + Slack ? 5.0 : 10.0;
  const double step = mantissa * magnitude;
  if (!(step > 0.0) || !std::isfinite(step)) return {lo, hi, 0.0};
  // Ends move outward to whole steps, and Slack keeps a quotient such as 3.0000000001 from adding
  // an empty interval. Rounding both ends can add one to the count: -0.5 to 5.5 has step 1 and
  // becomes -1 to 6, seven intervals.
  const double roundLo = std::floor(lo / step + Slack) * step;
  const double roundHi = std::ceil(hi / step - Slack) * step;
  if (!std::isfinite(roundLo) || !std::isfinite(roundHi) || !(roundHi > roundLo)) return {lo, hi, 0.0};
  return {roundLo, roundHi, step};
}

std::string tickLabel(double value, double step) {
  // Never an exponent: a chart is read by people. A value too large for a
  // label is asterisks, as the report writes a value too wide for its field.
  constexpr int MaxDecimals = 12;
  constexpr double TooLarge = 1e15;
  if (std::abs(value) >= TooLarge) return "*";
  if (!(step > 0.0)) return significantText(value, 6);
  // Steps of 1 or more are whole numbers and need no decimals. A step of 0.05 gives -log10 = 1.30,
  // hence 2 decimals; the 1e-9 keeps 0.1 at one decimal if the logarithm comes out slightly above
  // 1.
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  if (decimals > MaxDecimals) return significantText(value, 6);
  // A tick meant as zero can be a tiny negative remainder of lo + k * step, which would otherwise
  // print as "-0.0".
  return unsignedZero(fixedText(value, decimals));
}

std::string coordinate(double value) {
  constexpr double Far = 1e6;  // beyond any page; clipped away
  // Has to come before the clamp, which lets NaN through; infinities are turned into plus or minus
  // Far by the clamp.
  if (std::isnan(value)) value = 0.0;  // from values whose span overflows: nothing to show
  value = std::clamp(value, -Far, Far);
  std::string text = unsignedZero(fixedText(value, 2));
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    const std::size_t last = text.find_last_not_of('0');
    // In "12.50" the last character that is not 0 is the 5, which gives "12.5". In "40.00" it is
    // the point itself, which goes too and leaves "40"; the zero of the 40 is never reached.
    text.erase(last == point ? point : last + 1);
  }
  return text;
}

std::string xmlText(std::string_view text) {
  std::string out;
  std::size_t k = 0;
  while (k < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        // Tabs and line breaks are control characters here as well and become '?'.
        default: out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
      }
      ++k;
      continue;
    }
    // A well-formed UTF-8 sequence of two to four bytes is kept whole.
    const std::size_t length = (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 0;
    // The length test comes before the continuation bytes are read, so a sequence cut off at the
    // end is not read past. Lead bytes 0xc0 and 0xc1 could only start overlong forms and are
    // refused.
    bool valid = length > 0 && k + length <= text.size() && c >= 0xc2 && c <= 0xf4;
    for (std::size_t j = 1; valid && j < length; ++j) {
      valid = (static_cast<unsigned char>(text[k + j]) & 0xc0) == 0x80;
    }
    if (valid && length == 3) {
      const unsigned char c1 = static_cast<unsigned char>(text[k + 1]);
      valid = !(c == 0xe0 && c1 < 0xa0) && !(c == 0xed && c1 >= 0xa0);  // overlong, surrogates
      // U+FFFE and U+FFFF are not XML characters.
      if (valid && c == 0xef && c1 == 0xbf) valid = static_cast<unsigned char>(text[k + 2]) < 0xbe;
    }
    if (valid && length == 4) {
      const unsigned char c1 = static_cast<unsigned char>(text[k + 1]);
      valid = !(c == 0xf0 && c1 < 0x90) && !(c == 0xf4 && c1 >= 0x90);  // overlong, beyond U+10FFFF
    }
    if (valid) {
      out.append(text.substr(k, length));
      k += length;
    } else {
      // Moves on by a single byte, so a valid character right after a bad one survives: 0xc3
      // followed by "A" gives "?A".
      out += '?';
      ++k;
    }
  }
  return out;
}

// True exactly when drawChart would write something, since both rest on finitePoint.
bool hasPoints(const Chart& chart) {
  for (const ChartSeries& series : chart.series) {
    for (const ChartPoint& p : series.points) {
      if (finitePoint(p)) return true;
    }
  }
  return false;
}

// Three legend rows and one note line give 300 + 39 + 12 + 10 = 361. The height is the same
// whether or not the chart has points to draw.
double chartHeight(const Chart& chart, double width) {
  const LegendLayout legend = legendLayout(chart, width);
  const std::size_t notes = notesOf(chart, legend, width).size();
  return LegendTop + static_cast<double>(legend.rows) * LegendRow +
         static_cast<double>(notes) * NoteRow + BottomPadding;
}

void drawChart(std::string& svg, const Chart& chart, double x, double y, double width) {
  Frame f;
  f.yDownward = chart.yDownward;
  // Must stay ahead of the first append, so that a chart without points leaves no half-open group
  // behind.
  if (!chartScales(chart, f.x, f.y)) return;
  f.left = x + PlotLeftInset;
  f.top = y + (chart.yDownward ? PlotTopBelowTopAxis : PlotTopAboveBottomAxis);
  // A chart 355 wide leaves 355 - 58 - 12 = 285 for the plot area.
  f.width = width - PlotLeftInset - PlotRightInset;
  f.height = PlotHeight;

  svg += "<g id=\"" + chart.id + "\" class=\"chart\">\n";
  svg += "<defs><clipPath id=\"clip-" + chart.id + "\"><rect" + attribute("x", f.left) +
         attribute("y", f.top) + attribute("width", f.width) + attribute("height", f.height) +
         "/></clipPath></defs>\n";
  svg += textElement("title", x + width / 2.0, y + TitleBaseline, TitleFontSize, "middle", chart.title,
                     " font-weight=\"bold\"");
  drawAxes(svg, chart, f, x, y);
  // Comes after the axes so that curves and markers lie on top of the grid.
  drawSeries(svg, chart, f);
  const LegendLayout legend = legendLayout(chart, width);
  drawLegend(svg, chart, legend, x, y + LegendTop);
  const std::vector<std::string> notes = notesOf(chart, legend, width);
  const double notesTop = y + LegendTop + static_cast<double>(legend.rows) * LegendRow;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    svg += textElement("note", x + LegendInset, notesTop + static_cast<double>(k + 1) * NoteRow,
                       SmallFontSize, "start", notes[k], " font-style=\"italic\"");
  }
  svg += "</g>\n";
}

}  // namespace zirpo::internal::pictures
