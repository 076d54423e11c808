/*
 * Decides which methods get a result table and writes each table twice over, as report rows and as
 * plot records. The variant worked out from loading, batter, tip and plug picks both the heading
 * and the columns of the rows, so the two must change together. The plot header takes its table
 * count from the same test that decides on a table, and its row count from the node count and
 * print interval that the row loop uses. The results are only read here and must be complete
 * before a table is written.
 */
#include "output/CapacityTables.h"

#include <cmath>
#include <string>
#include <cstddef>
#include <string_view>

#include "model/Field.h"
#include "output/ReportWriter.h"

namespace zirpo::internal {
namespace {

// A solid section: an inside diameter below this has no soil plug.
constexpr double SolidSectionDiameter = 1e-10;

// Heading and units lines start with these blanks.
constexpr int HeadingIndent = 10;

// This text and the next differ only in BEARING, which stands one blank further right in the
// second; the total width is the same.
constexpr std::string_view CompressionTwoLengthSecondLine =
    "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY";
constexpr std::string_view UserTwoLengthSecondLine =
    "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY";

struct HeadingLines {
  std::string_view first;
  std::string_view second;
};

// Tension is tested first, so userHeadingLine matters only for a battered pile in compression.
HeadingLines columnHeadings(const CapacityTableVariant& variant, const MethodRow& method) {
  if (variant.tension) {
    if (variant.twoLengths)
      return {"PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE",
              "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY"};
    return {"   PILE       TOTAL SKIN       SELF      ULTIMATE",
            "PENETRATION   FRICTION        WEIGHT     CAPACITY"};
  }
  if (variant.twoLengths)
    return {"PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE",
            method.userHeadingLine ? UserTwoLengthSecondLine : CompressionTwoLengthSecondLine};
  return {"   PILE       TOTAL SKIN       END       ULTIMATE",
          "PENETRATION   FRICTION       BEARING     CAPACITY"};
}

void writeHeading(ReportWriter& report, const MethodRow& method,
                  const CapacityTableVariant& variant, const UnitSystem& units) {
  const std::string stars(static_cast<std::size_t>(method.starCount), '*');
  report.emptyLines(3);
  report.line(Line().x(method.titleIndent).t(stars));
  report.line(Line().x(method.titleIndent).t(method.title));
  report.line(Line().x(method.titleIndent).t(stars));
  report.emptyLines(1);

  const HeadingLines headings = columnHeadings(variant, method);
  Line first;
  first.x(HeadingIndent).t(headings.first);
  Line second;
  second.x(HeadingIndent).t(headings.second);
  // In either compression layout the two heading texts are equally wide (49 or 63 characters), so
  // 8 and 7 blanks centre CORE over LENGTH.
  if (variant.coreLength) {
    first.x(8).t("CORE");
    second.x(7).t("LENGTH");
  }
  report.line(first);
  report.line(second);

  Line unitsLine;
  unitsLine.x(HeadingIndent).x(4).t(units.length);
  if (variant.twoLengths) unitsLine.x(10).t(units.length);
  unitsLine.x(10).t(units.force).x(11).t(units.force).x(10).t(units.force);
  if (variant.coreLength) unitsLine.x(10).t(units.length);
  report.line(unitsLine);
}

// Where a field stands in a line of text.
struct PlacedField {
  // An offset stays right while later fields are still being appended to the line; a view taken
  // that early might not.
  std::size_t at = 0;
  std::size_t width = 0;
};

}  // namespace

bool writesResultTable(const AnalysisModel& model, const MethodRow& method) {
  // A method that is switched on but lacks its data gives no table and is not counted in the plot
  // header either.
  if (method.coneMethod && model.options.cptSwitch != 1) return false;
  if (method.needsUserTransfers && !model.userTransfersGiven) return false;
  return isSwitchedOn(model.options, method.id);
}

int plotTableCount(const AnalysisModel& model) {
  int count = 0;
  for (const MethodRow& method : MethodTable) {
    if (writesResultTable(model, method)) ++count;
  }
  return count;
}

void writePlotHeader(const AnalysisModel& model, PlotWriter& plot) {
  plot.integers({plotTableCount(model),
                 printedRowCount(model.increments.nodeCount, model.options.printInterval),
                 model.units.code, model.options.loadTransferMethod});
}

CapacityTableVariant capacityTableVariant(const AnalysisModel& model, MethodId id) {
  CapacityTableVariant variant;
  variant.tension = model.options.loadingType == 1;
  // The comparison is exact: a batter of any size other than zero adds the depth column.
  variant.twoLengths = model.pile.batterRadians != 0.0;
  // All the conditions must hold. An inside diameter of 0 rules the column out, while one of
  // exactly 1e-10 still counts as hollow.
  variant.coreLength = methodRow(id).coreLengthVariants && !variant.tension &&
                       model.pile.tipCondition == 0 &&
                       !(model.pile.insideDiameter < SolidSectionDiameter) &&
                       model.options.plugCondition == 0;
  return variant;
}

void writeCapacityTable(const AnalysisModel& model, MethodId id, ReportWriter& report,
                        PlotWriter& plot) {
  const MethodRow& method = methodRow(id);
  const CapacityTableVariant variant = capacityTableVariant(model, id);
  writeHeading(report, method, variant, model.units);

  const MethodResult& result = model.results(id);
  const RunArray1<std::int32_t, MaxNodes>& mark = model.table.tipControlMark(id);
  // For a vertical pile the cosine is 1 and both lengths agree; at a batter of 60 degrees a depth
  // of 10 gives a length of 20.
  const double cosBatter = std::cos(model.pile.batterRadians);
  const int nodeCount = model.increments.nodeCount;

  for (int j = 1; j <= nodeCount; ++j) {
    if (!isPrintedNode(j, nodeCount, model.options.printInterval)) continue;

    // Depths are indexed from 0 and the result columns from 1, hence the j - 1.
    const double depth = model.side.nodeDepth(j - 1);  // V, ft / m
    const double length = depth / cosBatter;            // L along the pile, ft / m
    const double qs = result.sideResistance(j);          // kips / kN
    const double qb = result.endBearing(j);              // end bearing or self weight
    const double qult = result.total(j);
    const double f = result.nodeFriction(j);             // ksf / kPa

    // The plot line prints length, side resistance, end bearing and
    // capacity in the formats the report row prints them in: the row takes
    // those texts from it rather than formatting the values again.
    Line plotLine;
    // The field is located back from the end of the line, so w must be the width really printed.
    // The first field, 2 blanks and 7 characters, gets the offset 2.
    const auto plotField = [&plotLine](double value, int w, int d) {
      plotLine.x(2).f(value, w, d);
      const auto width = static_cast<std::size_t>(w);
      return PlacedField{plotLine.view().size() - width, width};
    };
    const auto lengthField = plotField(length, 7, 2);
    const auto qsField = plotField(qs, 8, 1);
    const auto qbField = plotField(qb, 8, 1);
    const auto qultField = plotField(qult, 9, 1);
    // The report row has no friction column, so the place returned is not kept.
    plotField(f, 9, 3);
    // Taken after the last field is in: the texts below are views into plotLine, which must not
    // change until the row is built.
    const std::string_view plotText = plotLine.view();
    const auto textOf = [plotText](PlacedField field) { return plotText.substr(field.at, field.width); };
    const std::string_view lengthText = textOf(lengthField);
    const std::string_view qsText = textOf(qsField);
    const std::string_view qbText = textOf(qbField);
    const std::string_view qultText = textOf(qultField);

    Line row;
    row.x(11).t(lengthText);
    if (variant.twoLengths) row.x(6).f(depth, 7, 2);
    row.x(6).t(qsText).x(6).t(qbText);
    if (variant.coreLength) {
      // "*": the tip resistance is controlled by the friction of the soil plug.
      row.t(mark(j) == 2 ? "*" : " ");
      row.x(3).t(qultText).x(3).f(result.coreLength(j), 9, 2);
    } else {
      // Four blanks stand for the marker and the three blanks of the other branch, so the capacity
      // keeps its column.
      row.x(4).t(qultText);
    }
    report.line(row);
    plot.line(plotLine);
  }
}

void writeConeMessages(const AnalysisModel& model, ReportWriter& report) {
  for (int i = 1; i <= model.increments.count; ++i) {
    // The messages of an increment are bits, so one increment can print both, and a text is
    // repeated for each increment that noted it.
    const std::uint8_t messages = model.coneMessages.atIncrement(i);
    if (messages & ConeMessages::NoPlasticityIndex) report.line(ConeMessages::NoPlasticityIndexText);
    if (messages & ConeMessages::ShortDistanceToTip) report.line(ConeMessages::ShortDistanceToTipText);
  }
}

}  // namespace zirpo::internal
