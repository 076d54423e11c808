#include "output/SettlementTables.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/Field.h"
#include "output/ReportWriter.h"

namespace zirpo::internal {
namespace {

// The tables' units and their labels.
struct Printing : SettlementPrintUnits {
  // The blank after "M." makes both labels three characters wide, so the headings behind them stay
  // in their columns.
  std::string depthLabel() const { return english ? "FT." : "M. "; }
  std::string transferLabel(const UnitSystem& units) const { return english ? "PSI" : units.stress; }
  std::string movementLabel() const { return english ? "IN." : "M. "; }
};

// The second and third lines bring their own side stars and must be padded to the width of the
// star lines, or the box does not close.
void banner(ReportWriter& report, const char* second, const char* third) {
  report.emptyLines(2);
  report.line(Line().x(16).t("*************************************************"));
  report.line(Line().x(16).t(second));
  report.line(Line().x(16).t(third));
  report.line(Line().x(16).t("*************************************************"));
  report.emptyLines(2);
}

void curveTableHeading(ReportWriter& report, const Printing& p, const UnitSystem& units) {
  report.line(Line().x(8).t("T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ").t("TRANSFER   PILE MOVEMENT"));
  report.line(Line().x(11).t("NO.").x(6).t("POINTS").x(8).t(p.depthLabel()).x(14)
                  .t(p.transferLabel(units)).x(13).t(p.movementLabel()));
  report.emptyLines(1);
}

// The depth prints as it is given, so it must already be in the unit of the depth label.
Line curveLine(int number, double depth) {
  Line line;
  line.x(8).i(number, 5).i(CurvePointCount, 11).e(depth, 16, 4);
  return line;
}

// The 40 blanks equal the width of curveLine (8 + 5 + 11 + 16), so the points start just right of
// the depth column. Here k counts from 0, and neither value is converted.
Line pointLine(const TransferCurve& curve, int k) {
  Line line;
  line.x(40).e(curve.load[k], 17, 4).e(curve.movement[k], 16, 4);
  return line;
}

void writeClosingNotes(const AnalysisModel& model, ReportWriter& report) {
  report.emptyLines(2);
  report.line(Line().x(12).t("NOTES:"));
  report.line(Line().x(12).t("- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN"));
  report.line(Line().x(12).t("  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION"));
  report.line(Line().x(12).t("  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE."));
  report.emptyLines(1);
  if (model.options.loadingType == 1) {
    report.emptyLines(1);
    report.line(Line().x(12).t("- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE"));
    report.line(Line().x(12).t("  BOUYANCY EFFECT."));
    report.emptyLines(1);
  }
}

void writeLayerCurves(const AnalysisModel& model, const Printing& p, ReportWriter& report,
                      PlotWriter& plot) {
  const LoadSettlementRecords& ls = model.loadSettlement;
  curveTableHeading(report, p, model.units);
  // The count record comes before the curves and must match the loop below. With 2 stickup curves
  // and 10 layer curves it holds 8, and curves 3 to 10 print as numbers 1 to 8.
  plot.integers({ls.layerCurveCount - ls.stickupCurveCount});
  int number = 0;
  for (int c = ls.stickupCurveCount + 1; c <= ls.layerCurveCount; ++c) {
    const TransferCurve& curve = ls.layerCurves(c);
    const Line heading = curveLine(++number, curve.depthBelowGround);
    report.line(heading);
    plot.line(heading);
    for (int k = 0; k < CurvePointCount; ++k) {
      const Line point = pointLine(curve, k);
      report.line(point);
      plot.line(point);
    }
  }
}

void writeTipCurve(const AnalysisModel& model, const Printing& p, ReportWriter& report,
                   PlotWriter& plot) {
  const TransferCurve& tip = model.loadSettlement.tipCurve;
  report.emptyLines(3);
  report.line(Line().x(8).t("TIP   LOAD").x(8).t("TIP MOVEMENT"));
  report.line(Line().x(12).t(model.units.force).x(15).t(p.movementLabel()));
  report.emptyLines(1);
  for (int k = 0; k < CurvePointCount; ++k) {
    Line line;
    // Only the load is converted: 45000 lb prints as 45 kips, while the movement stays in inches.
    // The plot file gets no count record here; the block always has CurvePointCount rows.
    line.e(p.force(tip.load[k]), 18, 4).e(tip.movement[k], 19, 4);
    report.line(line);
    plot.line(line);
  }
}

// Prints nothing when every segment has settled. Otherwise the warnings run by tip movement first
// and by segment within it, so one segment can appear several times.
void writeUnsettledSegments(const AnalysisModel& model, ReportWriter& report) {
  const LoadSettlementRecords& ls = model.loadSettlement;
  for (int j = 1; j <= TipMovementCount; ++j) {
    for (int s = 1; s <= ls.nodeCount; ++s) {
      // Segments count from the tip; the values of the last pass stand.
      if (!ls.segments(j)(s).settled) report.line(unsettledSegmentLine(model, j, s));
    }
  }
}

void writeLoadDistribution(const AnalysisModel& model, const Printing& p, PlotWriter& plot) {
  const LoadSettlementRecords& ls = model.loadSettlement;
  plot.integers({TipMovementCount});
  // A segment lies at the same distance for every tip movement: its text is
  // kept from the first and formatted again only where the value differs.
  constexpr int DistanceWidth = 10;
  constexpr std::size_t Width = DistanceWidth;
  // Segments count from 1, so one extra slot lets s serve as the index and slot 0 stays unused.
  // The max keeps a negative node count from turning into a huge size in the cast.
  const auto segments = static_cast<std::size_t>(std::max(ls.nodeCount, 0)) + 1;
  std::vector<double> keptDistance(segments);
  std::string keptText(Width * segments, ' ');
  for (int j = 1; j <= TipMovementCount; ++j) {
    for (int s = 1; s <= ls.nodeCount; ++s) {
      const SegmentResult& row = ls.segments(j)(s);
      const auto k = static_cast<std::size_t>(s);
      // The first tip movement always formats: keptDistance starts at zero, so a segment at
      // distance 0 would otherwise match it and print blanks. The comparison takes the unconverted
      // value, and a NaN never matches, so it is formatted each time.
      if (j == 1 || !(row.distance == keptDistance[k])) {
        // The new text must be exactly Width characters, or the slots behind it would shift.
        // Segment 3 owns characters 30 to 39.
        keptText.replace(Width * k, Width, Line().e(p.length(row.distance), DistanceWidth, 3).view());
        keptDistance[k] = row.distance;
      }
      // This view points into keptText, so it is taken after the replace and used before the next
      // one.
      const std::string_view distance(keptText.data() + Width * k, Width);
      plot.line(Line().x(3).t(distance).x(3).e(p.force(row.load), 10, 3).x(3).e(row.movement, 10, 3));
    }
  }
}

void writeLoadSettlementCurve(const AnalysisModel& model, const Printing& p, ReportWriter& report,
                              PlotWriter& plot) {
  const LoadSettlementRecords& ls = model.loadSettlement;
  const std::string& force = model.units.force;
  report.emptyLines(3);
  report.line(Line().x(22).t("LOAD VERSUS SETTLEMENT CURVE"));
  report.line(Line().x(22).t("****************************"));
  report.emptyLines(3);
  report.line(Line().x(8).t("TOP  LOAD     TOP MOVEMENT       TIP  LOAD ").x(5).t("TIP MOVEMENT"));
  report.line(Line().x(11).t(force).x(13).t(p.movementLabel()).x(14).t(force).x(12)
                  .t(p.movementLabel()));
  for (int j = 1; j <= TipMovementCount; ++j) {
    const LoadSettlementPoint& point = ls.points(j);
    Line line;
    // Loads go through the unit conversion and movements do not, which matches the labels above:
    // kips and inches in English units.
    line.e(p.force(point.topLoad), 17, 4).e(point.topMovement, 16, 4)
        .e(p.force(point.tipLoad), 16, 4).e(point.tipMovement, 16, 4);
    report.line(line);
    plot.line(line);
  }
}

}  // namespace

std::string unsettledSegmentLine(const AnalysisModel& model, int j, int s) {
  // Printing is an aggregate with a base, so the value in braces sets the english flag it
  // inherits.
  const Printing p{model.units.english()};
  return Line().x(8).t("WARNING: SEGMENT").i(s, 4).t(" NOT CONVERGED, TIP MOVEMENT")
      .e(model.loadSettlement.points(j).tipMovement, 11, 4).x(1).t(p.movementLabel()).str();
}

void writeLoadSettlement(const AnalysisModel& model, ReportWriter& report, PlotWriter& plot) {
  const Printing p{model.units.english()};
  writeClosingNotes(model, report);
  banner(report, "* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
         "* CURVES FOR AXIAL LOADING                      *");
  writeLayerCurves(model, p, report, plot);
  writeTipCurve(model, p, report, plot);
  writeUnsettledSegments(model, report);
  writeLoadDistribution(model, p, plot);
  writeLoadSettlementCurve(model, p, report, plot);
}

void writeVerificationCurves(const AnalysisModel& model, ReportWriter& report, PlotWriter& plot) {
  const Printing p{model.units.english()};
  const VerificationRecords& v = model.verification;
  banner(report, "* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
         "* (t-z) CURVES FOR VERIFICATION                 *");
  curveTableHeading(report, p, model.units);
  // This count must equal the number of depths for which inRange holds, since only those add a
  // heading and points to the plot file.
  plot.integers({v.inRangeCount});
  for (int i = 1; i <= model.tzDepths.count; ++i) {
    const Line heading = curveLine(i, model.tzDepths.depth(i));
    report.line(heading);
    // A depth outside the range keeps its heading in the report, followed by this note, and leaves
    // no trace in the plot file. Numbers are not closed up: if depth 2 of 3 is outside, the plot
    // file holds curves 1 and 3.
    if (!v.inRange(i)) {
      report.line(Line().x(15).t("CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE"));
      continue;
    }
    plot.line(heading);
    for (int k = 0; k < CurvePointCount; ++k) {
      const Line point = pointLine(v.curves(i), k);
      report.line(point);
      plot.line(point);
    }
  }
}

}  // namespace zirpo::internal
