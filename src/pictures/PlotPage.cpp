/*
 * Turns one run's plot data and labels into a page of charts, as an SVG document or as an HTML
 * page around that SVG. plotCharts decides which charts exist and in what order; the builders
 * above it fill them with series, axis labels and notes, converting file values to page units
 * through the Units that unitsOf picks. plotSvg stacks the charts in two columns and derives the
 * page height from them, and plotHtml adds a table of tip capacities and embeds the result of
 * plotSvg. Nothing is kept between calls: heading and charts are worked out anew from the
 * arguments.
 */
#include "pictures/PlotPage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "pictures/PenetrationChart.h"
#include "pictures/Text.h"

namespace zirpo::internal::pictures {
namespace {

// The page: 800 units wide, two columns of charts under a heading.
constexpr double PageWidth = 800.0;
constexpr double PageMargin = 30.0;
// What is left of the width after both margins and two charts, so the right-hand chart ends
// exactly at the right margin. That is 740 less twice ChartWidth, so ChartWidth must stay below
// 370 or the columns touch.
constexpr double ColumnGap = PageWidth - 2.0 * PageMargin - 2.0 * ChartWidth;
constexpr double RowGap = 16.0;
constexpr double HeadingBaseline = 45.0;
constexpr double HeadingFontSize = 15.0;
constexpr double SubheadingFontSize = 10.0;
constexpr double SubheadingRow = 15.0;
// Distance from the last heading baseline to the first chart row: three heading lines sit at 45,
// 60 and 75, and the charts then begin at 87.
constexpr double HeadingBottomGap = 12.0;
// A4 portrait, millimetres.
constexpr double A4Width = 210.0;
constexpr double A4Height = 297.0;

// The units a page shows. Movements are drawn in in or mm (the file holds
// SI movements in metres, which would need an exponent at the small tip
// movements); cone resistances in ksf or kPa (the input gives psf or kPa).
struct Units {
  const char* length;
  const char* force;
  const char* stress;
  const char* movement;
  const char* transfer;
  // Factors from the unit of the data to the unit shown. PlotData keeps file units, so each
  // builder that draws a movement or a cone resistance has to apply them itself.
  double movementPerFileUnit;
  double conePerInputUnit;
};
// Filled by position, so the values must follow the field order above. 5000 psf becomes 5 ksf, and
// an SI movement of 0.0025 m becomes 2.5 mm.
constexpr Units EnglishUnits = {"ft", "kips", "ksf", "in", "psi", 1.0, 0.001};
constexpr Units SiUnits = {"m", "kN", "kPa", "mm", "kPa", 1000.0, 1.0};

// Any unit code other than 1 is taken as SI. The reference is to a constant at namespace scope, so
// it stays valid for callers that hold it.
const Units& unitsOf(const PlotData& plot) { return plot.english() ? EnglishUnits : SiUnits; }

std::string withUnit(const char* what, const char* unit) { return std::string(what) + " (" + unit + ")"; }

// A movement as a legend shows it: four significant digits, no trailing
// zeros, no exponent.
std::string movementText(double value) { return significantText(value, 4); }

bool tension(const RunLabels& labels) { return labels.loading == Loading::Tension; }

// Capitals are for the chart title, the other form for the legend and the HTML table. Unknown
// leaves the switch by its break and gets the wording that covers both cases.
const char* endBearingWords(Loading loading, bool capital) {
  switch (loading) {
    case Loading::Compression: return capital ? "END BEARING" : "End bearing";
    case Loading::Tension: return capital ? "SELF WEIGHT" : "Self weight";
    case Loading::Unknown: break;
  }
  return capital ? "END BEARING OR SELF WEIGHT" : "End bearing or self weight";
}

// Every computation node of each table when the run's model gave them (and
// they match the file's tables), else the printed rows the file holds.
std::vector<std::vector<NodeCapacity>> drawnRows(const PlotData& plot, const RunLabels& labels) {
  // Only the number of tables is compared, not their rows. Either way the result has as many
  // tables as the file, which lets transferMethodChart use an index that was checked against
  // plot.tables.
  if (labels.nodeTables.size() == plot.tables.size()) return labels.nodeTables;
  std::vector<std::vector<NodeCapacity>> tables;
  for (const std::vector<CapacityRow>& rows : plot.tables) {
    std::vector<NodeCapacity> nodes;
    for (const CapacityRow& row : rows) nodes.push_back({row.length, row.skinFriction, row.endBearing, row.ultimate});
    tables.push_back(std::move(nodes));
  }
  return tables;
}

// Must apply the same test as drawnRows, or the note under a chart would name the wrong source for
// its points.
std::string drawnAt(const PlotData& plot, const RunLabels& labels) {
  return labels.nodeTables.size() == plot.tables.size() ? "Drawn at every computation node of the run."
                                                         : "Drawn at the report's printed rows.";
}

// A row above the tip is the final pile's friction down to it plus the end
// bearing there; only some methods make that the capacity of a shorter pile.
Chart capacityChart(const PlotData& plot, const RunLabels& labels) {
  const Units& u = unitsOf(plot);
  Chart chart;
  chart.id = "capacity";
  chart.title = "ULTIMATE CAPACITY ALONG THE FINAL PILE";
  chart.xLabel = withUnit("Ultimate capacity", u.force);
  chart.yLabel = withUnit("Depth along the final pile", u.length);
  chart.yDownward = true;
  const std::vector<std::vector<NodeCapacity>> tables = drawnRows(plot, labels);
  // Tables and names are paired by position. Where the names run out the number counts from one,
  // so index 2 is shown as Table 3.
  for (std::size_t t = 0; t < tables.size(); ++t) {
    ChartSeries series;
    series.label = t < labels.tableNames.size() ? labels.tableNames[t] : "Table " + std::to_string(t + 1);
    for (const NodeCapacity& row : tables[t]) series.points.push_back({row.ultimate, row.length});
    chart.series.push_back(std::move(series));
  }
  chart.notes.push_back("At each depth: the final pile's skin friction down to that depth plus the end bearing "
                        "there.");
  chart.notes.push_back("API RP-2A, revised Lambda, USACE and user values give the capacity of an untapered pile "
                        "driven to that depth; FHWA and the cone methods do not.");
  chart.notes.push_back(drawnAt(plot, labels));
  return chart;
}

// The index must be valid for both plot.tables and labels.tableNames, because neither access below
// is checked; plotCharts tests both before it calls.
Chart transferMethodChart(const PlotData& plot, const RunLabels& labels, std::size_t table) {
  const Units& u = unitsOf(plot);
  Chart chart;
  chart.id = "transfer-method";
  chart.title = std::string("TOTAL SKIN FRICTION AND ") + endBearingWords(labels.loading, true);
  chart.xLabel = withUnit("Load", u.force);
  chart.yLabel = withUnit("Depth along the final pile", u.length);
  chart.yDownward = true;
  ChartSeries skin{"Total skin friction", {}};
  ChartSeries bearing{endBearingWords(labels.loading, false), {}};
  const std::vector<std::vector<NodeCapacity>> tables = drawnRows(plot, labels);
  for (const NodeCapacity& row : tables[table]) {
    skin.points.push_back({row.skinFriction, row.length});
    bearing.points.push_back({row.endBearing, row.length});
  }
  chart.series = {std::move(skin), std::move(bearing)};
  chart.notes.push_back("Method for unit load transfers: " + labels.tableNames[table]);
  chart.notes.push_back(drawnAt(plot, labels));
  return chart;
}

// Settlement runs downward; in tension the same movements are uplift and run
// upward, and the tip load is the self weight handed over as the tip curve.
Chart settlementChart(const PlotData& plot, const RunLabels& labels) {
  const Units& u = unitsOf(plot);
  // Applies to movements only; loads are drawn in the unit the file has.
  const double m = u.movementPerFileUnit;
  Chart chart;
  chart.id = "load-settlement";
  chart.xLabel = withUnit("Load", u.force);
  ChartSeries top;
  ChartSeries tip;
  if (tension(labels)) {
    chart.title = "LOAD VERSUS UPLIFT CURVE";
    chart.yLabel = withUnit("Uplift", u.movement);
    // The movements are not negated for tension; only the direction of the axis changes.
    chart.yDownward = false;
    top.label = "Top load against top uplift";
    tip.label = "Self weight as tip load, against tip uplift";
    chart.notes.push_back("In tension the analysis takes the pile's self weight at the tip as its tip curve.");
  } else {
    chart.title = "LOAD VERSUS SETTLEMENT CURVE";
    chart.yLabel = withUnit("Movement", u.movement);
    chart.yDownward = true;
    top.label = "Top load against top movement";
    tip.label = "Tip load against tip movement";
  }
  // Both curves get the origin as their first point, so even a single settlement record gives two
  // points to join.
  top.points.push_back({0.0, 0.0});
  tip.points.push_back({0.0, 0.0});
  for (const SettlementPoint& p : plot.settlement) {
    top.points.push_back({p.topLoad, p.topMovement * m});
    tip.points.push_back({p.tipLoad, p.tipMovement * m});
  }
  chart.series = {std::move(top), std::move(tip)};
  return chart;
}

Chart distributionChart(const PlotData& plot, const RunLabels& labels) {
  const Units& u = unitsOf(plot);
  Chart chart;
  chart.id = "load-distribution";
  chart.title = "LOAD DISTRIBUTION ALONG THE PILE";
  chart.xLabel = withUnit("Load", u.force);
  chart.yLabel = withUnit("Distance from the pile head", u.length);
  chart.yDownward = true;
  // Settlement point j belongs to distribution curve j, which can be relied on only when both
  // groups have the same number of entries. Otherwise the curves are numbered and get no head
  // point.
  const bool heads = plot.hasSettlement && plot.settlement.size() == plot.distribution.size();
  for (std::size_t j = 0; j < plot.distribution.size(); ++j) {
    ChartSeries series;
    const std::string tip = tension(labels) ? "tip uplift " : "tip ";
    // With heads, an SI tip movement of 0.00127 m reads "tip 1.27 mm"; without them the first
    // curve reads "tip movement 1".
    series.label = heads ? tip + movementText(plot.settlement[j].tipMovement * u.movementPerFileUnit) + " " +
                               u.movement
                         : (tension(labels) ? "tip uplift " : "tip movement ") + std::to_string(j + 1);
    // From the head (its load from the load-settlement curve) down to the tip.
    if (heads) series.points.push_back({plot.settlement[j].topLoad, 0.0});
    const std::vector<DistributionRow>& rows = plot.distribution[j];
    // The rows are stored from tip to head. Walking them backwards keeps the distance growing from
    // the head point at 0; forwards, the line would jump from the head to the tip and climb back.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) series.points.push_back({row->load, row->distance});
    chart.series.push_back(std::move(series));
  }
  chart.notes.push_back("One curve per imposed tip movement; loads at the mid-points of the segments" +
                        std::string(heads ? ", top load at the head." : "."));
  return chart;
}

// The movement (in the page's unit) a chart must reach to show a curve's
// shape. A generated curve's last point lies far out where it has long gone
// flat (10 in for USACE's shapes, twenty peak movements for API's): a curve
// that keeps its last load from some point on is shown to a half past that
// point, one still rising to its last point up to its last-but-one point when
// the last lies more than twice as far, else to its end.
double shownTo(const TransferCurve& curve, double movementPerFileUnit) {
  const std::vector<CurvePoint>& points = curve.points;
  const std::size_t n = points.size();
  // A single point has no shape. The callers read a reach of 0 as no demand on the movement axis.
  if (n < 2) return 0.0;
  double largest = 0.0;
  for (const CurvePoint& p : points) {
    // The largest finite load scales the flatness tolerance below, so the test works alike for
    // small and large loads. An infinite load let in here would make every difference count as
    // flat.
    if (std::isfinite(p.load)) largest = std::max(largest, std::fabs(p.load));
  }
  // Walks back from the end while the load equals the last one to within a billionth of the
  // largest, which leaves the index at the start of the final plateau. Loads 0, 5, 8, 8 give 2. A
  // NaN load fails the comparison and ends the walk.
  std::size_t from = n - 1;
  while (from > 0 && std::fabs(points[from - 1].load - points[n - 1].load) <= 1e-9 * largest) --from;
  const double last = points[n - 1].movement * movementPerFileUnit;
  const double before = points[n - 2].movement * movementPerFileUnit;
  double reach = last;
  // With movements 0, 0.1, 0.2, 10 for those loads the reach is 1.5 times 0.2, or 0.3; the minimum
  // keeps it from passing the curve's end. For a curve still rising, movements 0, 1, 5 give 1,
  // because 5 is more than twice 1, while 0, 1, 1.8 keep 1.8.
  if (from < n - 1) {
    reach = std::min(last, 1.5 * points[from].movement * movementPerFileUnit);
  } else if (last > 2.0 * before) {
    reach = before;
  }
  // A NaN or infinite movement must not get out of here, as the callers build maxima, a ratio test
  // and a square root on the result.
  return std::isfinite(reach) ? reach : 0.0;
}

// Draws the curves it is handed and uses the plot for its units only. That is how the full set of
// layer curves, either half of a split set and the verification curves can share it.
Chart transferCurvesChart(const PlotData& plot, const std::vector<TransferCurve>& curves, const std::string& id,
                          const std::string& title, const std::string& origin) {
  const Units& u = unitsOf(plot);
  Chart chart;
  chart.id = id;
  chart.title = title;
  chart.xLabel = withUnit("Pile movement", u.movement);
  chart.yLabel = withUnit("Load transfer", u.transfer);
  double reach = 0.0;
  double last = 0.0;
  for (const TransferCurve& curve : curves) {
    ChartSeries series;
    series.label = "No. " + std::to_string(curve.number) + ", " + fixedText(curve.depth, 2) + " " + u.length;
    for (const CurvePoint& p : curve.points) series.points.push_back({p.movement * u.movementPerFileUnit, p.load});
    // One axis serves all the curves, so it has to suit the one that needs the most room. The
    // farthest end point is tracked separately, to tell whether the cut hides anything.
    reach = std::max(reach, shownTo(curve, u.movementPerFileUnit));
    if (!curve.points.empty()) {
      const double end = curve.points.back().movement * u.movementPerFileUnit;
      if (std::isfinite(end)) last = std::max(last, end);
    }
    chart.series.push_back(std::move(series));
  }
  chart.notes.push_back(origin);
  // With reaches of 0.3 and 0.5 and end points at 10, the axis is cut at 0.5 and the note gives
  // 10. When no curve has a reach the axis stays uncut, and no note is added.
  if (reach > 0.0 && last > reach) {
    chart.xCut = reach;
    chart.notes.push_back("The last point of each curve, at up to " + movementText(last) + " " + u.movement +
                          ", lies beyond the movement axis.");
  }
  return chart;
}

// The layer curves on one chart, or on two when some take shape at much
// smaller movements than others (API sand against clay curves): each chart
// then has a movement axis that shows its curves' rise.
std::vector<Chart> layerCurveCharts(const PlotData& plot) {
  const char* const origin =
      "Three curves per soil layer (top, middle and bottom), down the soil records; layers below the "
      "pile tip have curves too.";
  const Units& u = unitsOf(plot);
  // Zero means not set yet, which works because reaches of 0 or less are skipped in the loop.
  double smallest = 0.0;
  double largest = 0.0;
  for (const TransferCurve& curve : plot.layerCurves) {
    const double at = shownTo(curve, u.movementPerFileUnit);
    if (at <= 0.0) continue;
    smallest = smallest > 0.0 ? std::min(smallest, at) : at;
    largest = std::max(largest, at);
  }
  constexpr double SplitRatio = 3.0;
  // One chart will do when no curve has a reach, or when the largest is at most three times the
  // smallest: 0.5 and 1.2 stay together, 0.25 and 4 do not.
  if (smallest <= 0.0 || largest <= SplitRatio * smallest) {
    return {transferCurvesChart(plot, plot.layerCurves, "t-z-curves", "T-Z CURVES", origin)};
  }
  // The geometric mean divides by ratio rather than by difference: 0.25 and 4 split at 1. Since
  // the two differ by more than a factor of three here, it lies strictly between them and each
  // chart gets at least one curve.
  const double split = std::sqrt(smallest * largest);
  std::vector<TransferCurve> early;
  std::vector<TransferCurve> late;
  for (const TransferCurve& curve : plot.layerCurves) {
    const double at = shownTo(curve, u.movementPerFileUnit);
    // A curve without a reach measures 0 and so lands in the first chart instead of being lost.
    if (at <= split) {
      early.push_back(curve);
    } else {
      late.push_back(curve);
    }
  }
  return {transferCurvesChart(plot, early, "t-z-curves", "T-Z CURVES, SMALL MOVEMENTS", origin),
          transferCurvesChart(plot, late, "t-z-curves-later", "T-Z CURVES, LARGER MOVEMENTS",
                              "The curves of the same layers that take shape over larger movements.")};
}

Chart tipChart(const PlotData& plot, const RunLabels& labels) {
  const Units& u = unitsOf(plot);
  Chart chart;
  chart.id = "tip-curve";
  ChartSeries series;
  if (tension(labels)) {
    chart.title = "SELF WEIGHT AS TIP LOAD VERSUS TIP UPLIFT";
    chart.xLabel = withUnit("Tip uplift", u.movement);
    chart.yLabel = withUnit("Self weight as tip load", u.force);
    series.label = "Tip curve from the self weight at the tip";
  } else {
    chart.title = "TIP LOAD VERSUS TIP MOVEMENT";
    chart.xLabel = withUnit("Tip movement", u.movement);
    chart.yLabel = withUnit("Tip load", u.force);
    series.label = "Tip curve";
  }
  // Here movement is on x and load on y, the reverse of the load-settlement chart, and no origin
  // is added: the curve has just the points of the file.
  for (const CurvePoint& p : plot.tipCurve) series.points.push_back({p.movement * u.movementPerFileUnit, p.load});
  chart.series = {std::move(series)};
  return chart;
}

// The sounding as a line and the soil records' cone resistances as points,
// against depth below the ground surface; left out when the run has neither.
Chart coneChart(const PlotData& plot, const RunLabels& labels) {
  const Units& u = unitsOf(plot);
  Chart chart;
  chart.id = "cone-resistance";
  chart.title = "CONE RESISTANCE";
  chart.xLabel = withUnit("Cone resistance", u.stress);
  chart.yLabel = withUnit("Depth below the ground surface", u.length);
  chart.yDownward = true;
  ChartSeries sounding{"CPT sounding", {}};
  // These values come from the labels, not from the plot data file, hence their own factor from
  // the input's unit. The depths are used unchanged.
  for (const CptPoint& r : labels.sounding) sounding.points.push_back({r.qc * u.conePerInputUnit, r.depth});
  ChartSeries records{"Given with the soil records", {}};
  records.markersOnly = true;
  for (const CptPoint& r : labels.recordCones) records.points.push_back({r.qc * u.conePerInputUnit, r.depth});
  // An empty series is not added, so the chart does not list a source it has no points for.
  if (!sounding.points.empty()) chart.series.push_back(std::move(sounding));
  if (!records.points.empty()) chart.series.push_back(std::move(records));
  chart.notes.push_back(
      "The cone methods take a soil record's cone resistance where it gives one, else the sounding.");
  return chart;
}

// Returns at least two lines, so callers take the first as document title without a check. Without
// a run title the file name moves up into the first line, and the second holds the units alone.
std::vector<std::string> headingLines(const PlotData& plot, const RunLabels& labels, const std::string& fileName) {
  std::vector<std::string> lines;
  lines.push_back(labels.runTitle.empty() ? "Plot data file " + fileName : labels.runTitle);
  std::string units = plot.english()
                          ? "English units: ft, kips, ksf; movements in in, unit load transfer in psi."
                          : "SI units: m, kN, kPa; movements in mm, unit load transfer in kPa.";
  lines.push_back(labels.runTitle.empty() ? units : "Plot data file " + fileName + ". " + units);
  const std::string method = methodNameAtSwitch(plot.loadTransferMethod);
  // The name is empty for position 0 and for a position without a method; the heading then has no
  // third line.
  if (!method.empty()) lines.push_back("Method for unit load transfers: " + method + ".");
  return lines;
}

// Drops a decimal that is zero: 210.0 becomes 210mm, while 262.5 stays 262.5mm.
std::string millimetres(double value) {
  std::string text = fixedText(value, 1);
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text + "mm";
}

}  // namespace

// The order of the pushes is the order on the page: plotSvg places the charts two by two, so
// adding or leaving out one shifts the neighbours of those after it.
std::vector<Chart> plotCharts(const PlotData& plot, const RunLabels& labels) {
  std::vector<Chart> charts;
  if (!plot.tables.empty()) charts.push_back(capacityChart(plot, labels));
  // Beside the table's chart: the capacity of piles driven to each depth.
  if (!labels.penetration.points.empty()) charts.push_back(penetrationChart(labels.penetration, plot.english()));
  const int table = tableOfMethod(labels, plot.loadTransferMethod);
  // The table is -1 when none belongs to the method. The sign test has to come before the casts,
  // which would turn -1 into a huge index.
  if (table >= 0 && static_cast<std::size_t>(table) < plot.tables.size() &&
      static_cast<std::size_t>(table) < labels.tableNames.size()) {
    charts.push_back(transferMethodChart(plot, labels, static_cast<std::size_t>(table)));
  }
  if (!labels.sounding.empty() || !labels.recordCones.empty()) charts.push_back(coneChart(plot, labels));
  if (plot.hasSettlement) charts.push_back(settlementChart(plot, labels));
  if (plot.hasDistribution) charts.push_back(distributionChart(plot, labels));
  if (plot.hasLayerCurves && !plot.layerCurves.empty()) {
    // The returned vector lives until the loop ends, so its charts can be moved out instead of
    // copied.
    for (Chart& chart : layerCurveCharts(plot)) charts.push_back(std::move(chart));
  }
  if (plot.hasTipCurve) charts.push_back(tipChart(plot, labels));
  if (plot.hasVerification && !plot.verification.empty()) {
    charts.push_back(transferCurvesChart(plot, plot.verification, "verification", "T-Z CURVES FOR VERIFICATION",
                                         "One curve per depth the input lists for verification."));
  }
  // The flags above tell only that a group was in the file, not that its curves hold points.
  // Charts without points are removed here, before the layout, so they leave no hole in a row.
  charts.erase(std::remove_if(charts.begin(), charts.end(), [](const Chart& c) { return !hasPoints(c); }),
               charts.end());
  return charts;
}

// The body is built before the root element, because the page height written there is known only
// once the last chart has been placed.
std::string plotSvg(const PlotData& plot, const RunLabels& labels, const std::string& fileName) {
  const std::vector<std::string> heading = headingLines(plot, labels, fileName);
  const std::vector<Chart> charts = plotCharts(plot, labels);

  std::string body;
  body += "<text class=\"heading\" x=\"" + coordinate(PageMargin) + "\" y=\"" + coordinate(HeadingBaseline) +
          "\" font-size=\"" + coordinate(HeadingFontSize) + "\" font-weight=\"bold\">" + xmlText(heading[0]) +
          "</text>\n";
  double y = HeadingBaseline;
  for (std::size_t k = 1; k < heading.size(); ++k) {
    y += SubheadingRow;
    body += "<text class=\"subheading\" x=\"" + coordinate(PageMargin) + "\" y=\"" + coordinate(y) +
            "\" font-size=\"" + coordinate(SubheadingFontSize) + "\">" + xmlText(heading[k]) + "</text>\n";
  }
  // From here on y is the top edge of the next chart row and no longer a text baseline.
  y += HeadingBottomGap;
  if (charts.empty()) {
    y += SubheadingRow;
    body += "<text class=\"subheading\" x=\"" + coordinate(PageMargin) + "\" y=\"" + coordinate(y) +
            "\" font-size=\"" + coordinate(SubheadingFontSize) +
            "\">The plot data file holds no results to draw.</text>\n";
  }
  // Takes two charts at a time. The taller one sets the height of the row, an odd last chart
  // stands alone in the left column, and the row gap is left out after the last row.
  for (std::size_t k = 0; k < charts.size(); k += 2) {
    const bool pair = k + 1 < charts.size();
    double rowHeight = chartHeight(charts[k], ChartWidth);
    if (pair) rowHeight = std::max(rowHeight, chartHeight(charts[k + 1], ChartWidth));
    drawChart(body, charts[k], PageMargin, y, ChartWidth);
    if (pair) drawChart(body, charts[k + 1], PageMargin + ChartWidth + ColumnGap, y, ChartWidth);
    y += rowHeight + (k + 2 < charts.size() ? RowGap : 0.0);
  }
  const double height = std::ceil(y + PageMargin);

  // Printed size: A4 width, or A4 height for a page taller than A4.
  double widthMm = A4Width;
  // A page 1000 units high prints at 210 by 262.5 mm. At 1200 units the height would be 315 mm, so
  // it is held at 297 and the width shrinks to 198. Both cases keep the proportions of the
  // viewBox, so nothing is distorted.
  double heightMm = height * A4Width / PageWidth;
  if (heightMm > A4Height) {
    heightMm = A4Height;
    widthMm = PageWidth * A4Height / height;
  }

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + millimetres(widthMm) +
         "\" height=\"" + millimetres(heightMm) + "\" viewBox=\"0 0 " + coordinate(PageWidth) + " " +
         coordinate(height) + "\" font-family=\"Helvetica, Arial, sans-serif\">\n";
  svg += "<title>" + xmlText(heading[0]) + "</title>\n";
  svg += "<rect class=\"page\" x=\"0\" y=\"0\" width=\"" + coordinate(PageWidth) + "\" height=\"" +
         coordinate(height) + "\" fill=\"#ffffff\"/>\n";
  svg += body;
  svg += "</svg>\n";
  return svg;
}

std::string plotHtml(const PlotData& plot, const RunLabels& labels, const std::string& fileName) {
  const Units& u = unitsOf(plot);
  const std::vector<std::string> heading = headingLines(plot, labels, fileName);
  std::string html;
  html += "<!DOCTYPE html>\n";
  html += "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n";
  html += "<title>" + xmlText(heading[0]) + "</title>\n";
  // The svg rule overrides the millimetre size in the drawing's own attributes: on this page it
  // follows the window width up to 60em.
  html += "<style>\n"
          "body { font-family: Helvetica, Arial, sans-serif; color: #000000; background: #ffffff; margin: 1em; }\n"
          "h1 { font-size: 1.3em; margin: 0 0 0.3em 0; }\n"
          "p { margin: 0.2em 0; }\n"
          "table { border-collapse: collapse; margin: 0.8em 0; }\n"
          "caption { text-align: left; font-weight: bold; padding-bottom: 0.3em; }\n"
          "th, td { border: 1px solid #444444; padding: 0.2em 0.6em; }\n"
          "td.number { text-align: right; font-variant-numeric: tabular-nums; }\n"
          "svg { display: block; width: 100%; max-width: 60em; height: auto; }\n"
          "@page { size: A4; margin: 10mm; }\n"
          "</style>\n</head>\n<body>\n";
  html += "<h1>" + xmlText(heading[0]) + "</h1>\n";
  for (std::size_t k = 1; k < heading.size(); ++k) html += "<p>" + xmlText(heading[k]) + "</p>\n";
  if (plot.tables.empty()) {
    html += "<p>The plot data file holds no capacity tables.</p>\n";
  } else {
    html += "<table id=\"tip-capacities\">\n<caption>Capacity at the pile tip</caption>\n";
    html += "<tr><th>Method</th><th>" + xmlText(withUnit("Pile penetration", u.length)) + "</th><th>" +
            xmlText(withUnit("Total skin friction", u.force)) + "</th><th>" +
            xmlText(withUnit(endBearingWords(labels.loading, false), u.force)) + "</th><th>" +
            xmlText(withUnit("Ultimate capacity", u.force)) + "</th></tr>\n";
    // The last printed row of each table is taken as the pile tip. It comes from the file even
    // when the labels carry node tables, so these figures are the printed ones.
    for (std::size_t t = 0; t < plot.tables.size(); ++t) {
      const std::string name = t < labels.tableNames.size() ? labels.tableNames[t] : "Table " + std::to_string(t + 1);
      // A table without rows has no tip, and back() on it would be undefined. Since the name is
      // taken from the index, later tables keep their numbers.
      if (plot.tables[t].empty()) continue;
      const CapacityRow& tip = plot.tables[t].back();
      html += "<tr><td>" + xmlText(name) + "</td><td class=\"number\">" + fixedText(tip.length, 2) +
              "</td><td class=\"number\">" + fixedText(tip.skinFriction, 1) + "</td><td class=\"number\">" +
              fixedText(tip.endBearing, 1) + "</td><td class=\"number\">" + fixedText(tip.ultimate, 1) +
              "</td></tr>\n";
    }
    html += "</table>\n";
  }
  // Cutting up to the first newline works only while plotSvg writes the XML declaration as a line
  // of its own ahead of everything else.
  std::string svg = plotSvg(plot, labels, fileName);
  svg.erase(0, svg.find('\n') + 1);  // the XML declaration does not belong inside HTML
  html += svg;
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace zirpo::internal::pictures
