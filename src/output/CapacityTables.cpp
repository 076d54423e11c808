#include "output/CapacityTables.h"

#include <cmath>
#include <string>
#include <string_view>

#include "output/Field.h"
#include "output/ReportWriter.h"

namespace zirpo {
namespace {

// A solid section: an inside diameter below this has no soil plug.
constexpr double SolidSectionDiameter = 1e-10;

// Heading and units lines start with these blanks.
constexpr int HeadingIndent = 10;

// What distinguishes the members of the family of result tables.
struct TableMember {
  std::string_view title;
  int indent;
  int starCount;
  // Second heading line of the compression table with two length columns.
  std::string_view compressionTwoLengthSecondLine;
  bool coreLengthVariants;
};

constexpr std::string_view CompressionTwoLengthSecondLine =
    "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY";
constexpr std::string_view UserTwoLengthSecondLine =
    "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY";

// Indexed by MethodId - 1.
constexpr TableMember Members[MethodCount] = {
    {"*  FED. HWY. METHOD  *", 28, 22, CompressionTwoLengthSecondLine, true},
    {"* ARMY CORPS METHOD  *", 28, 22, CompressionTwoLengthSecondLine, true},
    {"*  LAMBDA 2 METHOD   *", 28, 22, CompressionTwoLengthSecondLine, true},
    {"*  API RP-2A (2010)  *", 28, 22, CompressionTwoLengthSecondLine, true},
    {"*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", 10, 52,
     CompressionTwoLengthSecondLine, true},
    {"*  IMPERIAL COLLEGE (MTD) METHOD  *", 20, 35, CompressionTwoLengthSecondLine, true},
    {"*    FUGRO 2004 (FUGRO) METHOD    *", 20, 35, CompressionTwoLengthSecondLine, true},
    {"*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *", 13, 45,
     CompressionTwoLengthSecondLine, true},
    {"* GENERAL METHOD *", 29, 18, UserTwoLengthSecondLine, false},
};

struct HeadingLines {
  std::string_view first;
  std::string_view second;
};

HeadingLines columnHeadings(const CapacityTableVariant& variant, const TableMember& member) {
  if (variant.tension) {
    if (variant.twoLengths)
      return {"PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE",
              "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY"};
    return {"   PILE       TOTAL SKIN       SELF      ULTIMATE",
            "PENETRATION   FRICTION        WEIGHT     CAPACITY"};
  }
  if (variant.twoLengths)
    return {"PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE",
            member.compressionTwoLengthSecondLine};
  return {"   PILE       TOTAL SKIN       END       ULTIMATE",
          "PENETRATION   FRICTION       BEARING     CAPACITY"};
}

void writeHeading(ReportWriter& report, const TableMember& member,
                  const CapacityTableVariant& variant, const UnitSystem& units) {
  const std::string stars(static_cast<std::size_t>(member.starCount), '*');
  report.emptyLines(3);
  report.line(Line().x(member.indent).t(stars));
  report.line(Line().x(member.indent).t(member.title));
  report.line(Line().x(member.indent).t(stars));
  report.emptyLines(1);

  const HeadingLines headings = columnHeadings(variant, member);
  Line first;
  first.x(HeadingIndent).t(headings.first);
  Line second;
  second.x(HeadingIndent).t(headings.second);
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

}  // namespace

int printedRowCount(int nodeCount, int printInterval) {
  if (nodeCount < 1) return 0;
  const int p = printInterval < 1 ? 1 : printInterval;
  return (nodeCount - 1 + p - 1) / p + 1;
}

bool isPrintedNode(int node, int nodeCount, int printInterval) {
  if (node < 1 || node > nodeCount) return false;
  const int p = printInterval < 1 ? 1 : printInterval;
  return (node - 1) % p == 0 || node == nodeCount;
}

int plotTableCount(const AnalysisModel& model) {
  int count = 0;
  for (int position = SwitchFhwa; position <= SwitchUser; ++position)
    if (model.options.methodSwitch(position) == 1) ++count;
  if (model.options.cptSwitch == 1)
    for (int position = SwitchNgi; position <= SwitchUwa; ++position)
      if (model.options.methodSwitch(position) == 1) ++count;
  return count;
}

void writePlotHeader(const AnalysisModel& model, PlotWriter& plot) {
  plot.integers({plotTableCount(model),
                 printedRowCount(model.increments.nodeCount, model.options.printInterval),
                 model.units.code, model.options.loadTransferMethod});
}

CapacityTableVariant capacityTableVariant(const AnalysisModel& model, int methodId) {
  CapacityTableVariant variant;
  variant.tension = model.options.loadingType == 1;
  variant.twoLengths = model.pile.batter != 0.0;
  const bool coreMember = methodId >= 1 && methodId <= MethodCount &&
                          Members[methodId - 1].coreLengthVariants;
  variant.coreLength = coreMember && !variant.tension && model.pile.tipCondition == 0 &&
                       !(model.pile.insideDiameter < SolidSectionDiameter) &&
                       model.options.plugCondition == 0;
  return variant;
}

void writeCapacityTable(AnalysisModel& model, ReportWriter& report, PlotWriter& plot,
                        int methodId) {
  if (methodId < 1 || methodId > MethodCount) return;
  const TableMember& member = Members[methodId - 1];
  const CapacityTableVariant variant = capacityTableVariant(model, methodId);
  writeHeading(report, member, variant, model.units);

  MethodResult& result = model.results(methodId);
  // FHWA and USACE keep their own core lengths; the other methods print the
  // shared record left by their capacity-table step.
  const bool retainedCore = methodId == MethodFhwa || methodId == MethodUsace;
  const bool chosenForLoadTransfer =
      methodIdOfSwitch(model.options.loadTransferMethod) == methodId;
  const double cosBatter = std::cos(model.pile.batter);
  const int nodeCount = model.increments.nodeCount;

  for (int j = 1; j <= nodeCount; ++j) {
    if (!isPrintedNode(j, nodeCount, model.options.printInterval)) continue;

    const double depth = model.side.nodeDepth(j - 1);  // V, ft / m
    const double length = depth / cosBatter;            // L along the pile, ft / m
    const double qs = result.sideResistance(j);          // kips / kN
    const double qb = result.endBearing(j);              // end bearing or self weight
    const double qult = result.total(j);
    const double f = model.side.nodeUnitFriction(j);     // ksf / kPa

    Line row;
    row.x(11).f(length, 7, 2);
    if (variant.twoLengths) row.x(6).f(depth, 7, 2);
    row.x(6).f(qs, 8, 1).x(6).f(qb, 8, 1);
    if (variant.coreLength) {
      const double core = retainedCore ? model.table.retainedCoreLength(methodId)(j)
                                       : model.table.coreLength(j);
      // "*": the tip resistance is controlled by the friction of the soil plug.
      row.t(model.table.tipControlMark(methodId)(j) == 2 ? "*" : " ");
      row.x(3).f(qult, 9, 1).x(3).f(core, 9, 2);
    } else {
      row.x(4).f(qult, 9, 1);
    }
    report.line(row);

    plot.line(Line()
                  .x(2).f(length, 7, 2)
                  .x(2).f(qs, 8, 1)
                  .x(2).f(qb, 8, 1)
                  .x(2).f(qult, 9, 1)
                  .x(2).f(f, 9, 3)
                  .str());

    // Entries read by the load-settlement analysis, at printed nodes only.
    result.nodeFriction(j) = f;
    if (methodId >= MethodApi && methodId <= MethodUwa && chosenForLoadTransfer) {
      model.loadTransfer.sideResistance(j) = qs;
      model.loadTransfer.endBearing(j) = qb;
    } else if (methodId == MethodUser) {
      // The user-specified method keeps its side resistance and end bearing
      // whether or not it is chosen for the unit load transfers. Its own
      // retained columns are, for now, the same storage as the shared
      // load-transfer columns.
      model.loadTransfer.sideResistance(j) = qs;
      model.loadTransfer.endBearing(j) = qb;
    }
  }
}

}  // namespace zirpo
