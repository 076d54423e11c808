/*
 * Searches the computed results for values that are not finite, and the capacity tables also for
 * negative compression capacities, and words what it finds as console warnings. Nothing in the
 * model is changed. Each search goes in table order and stops at its first find, because one bad
 * value usually spoils those after it. The run core calls the capacity check as each result table
 * is written and the settlement check once the load settlement is solved, so both see the values
 * the report gives.
 */
#include "entry/ResultChecks.h"

#include <cmath>

#include "model/Field.h"

namespace zirpo::internal {
namespace {

// Starts with a colon because it is joined straight onto the end of each warning.
constexpr const char* CannotBeUsed = ": THESE RESULTS CANNOT BE USED (CHECK THE SOIL RECORDS NEAR THAT DEPTH)";

// False for infinities as well as for NaN, so a division by zero is caught too.
bool finite(double value) { return std::isfinite(value); }

// The first column of a node holding a value that is not a number, or null.
const char* nonFiniteColumn(const MethodResult& result, const AnalysisModel& model, int node) {
  // The order decides which column is named when several are bad: the parts come before the total,
  // so a bad side resistance is not reported as a bad capacity. Depths count from 0 and results
  // from 1, hence node - 1.
  if (!finite(model.side.nodeDepth(node - 1))) return "DEPTH";
  if (!finite(result.sideResistance(node))) return "TOTAL SKIN FRICTION";
  if (!finite(result.endBearing(node))) return model.options.loadingType == 1 ? "SELF WEIGHT" : "END BEARING";
  if (!finite(result.total(node))) return "ULTIMATE CAPACITY";
  if (!finite(result.coreLength(node))) return "CORE LENGTH";
  if (!finite(result.nodeFriction(node))) return "UNIT SIDE FRICTION";
  return nullptr;
}

// One bad value, tmax included, condemns the whole curve.
bool finiteCurve(const TransferCurve& curve) {
  if (!finite(curve.tmax)) return false;
  for (int k = 0; k < CurvePointCount; ++k) {
    if (!finite(curve.movement[k]) || !finite(curve.load[k])) return false;
  }
  return true;
}

}  // namespace

// Gives one warning at most. The negative-capacity search runs only when every node is finite.
std::vector<std::string> capacityTableWarnings(const AnalysisModel& model, MethodId id) {
  const MethodResult& result = model.results(id);
  const int nodeCount = model.increments.nodeCount;
  const double cosBatter = std::cos(model.pile.batterRadians);
  const bool compression = model.options.loadingType != 1;
  // Turns depth into length along a battered pile: a depth of 40 with a batter cosine of 0.8
  // prints as 50.00.
  const auto at = [&](int node) {
    return Line().t("NODE").i(node, 4).t(" (PILE LENGTH").f(model.side.nodeDepth(node - 1) / cosBatter, 10, 2)
        .x(1).t(model.units.length).t(")").str();
  };
  for (int j = 1; j <= nodeCount; ++j) {
    const char* column = nonFiniteColumn(result, model, j);
    if (column == nullptr) continue;
    return {Line().t(methodRow(id).noticeName).t(" TABLE: ").t(column).t(" IS NOT A NUMBER FROM ").t(at(j))
                .t(" DOWN").t(CannotBeUsed).str()};
  }
  // A capacity of 0 or below at the tip has a warning of its own; here the
  // nodes above a tip that has capacity.
  const bool tipWarnedApart = nodeCount >= 1 && result.total(nodeCount) <= 0.0;
  // Totals of 5, -2 and 10 name node 2. With a tip at 0 or below the loop does not start, since
  // zeroTipCapacityWarnings reports that case.
  for (int j = 1; j <= nodeCount && compression && !tipWarnedApart; ++j) {
    if (!(result.total(j) < 0.0)) continue;
    return {Line().t(methodRow(id).noticeName).t(" TABLE: THE ULTIMATE CAPACITY IN COMPRESSION IS BELOW 0 AT ")
                .t(at(j)).t(CannotBeUsed).str()};
  }
  return {};
}

std::vector<std::string> nonFiniteSettlementWarnings(const AnalysisModel& model) {
  const LoadSettlementRecords& ls = model.loadSettlement;
  std::vector<std::string> warnings;
  // The stickup curves lie first in the list and are passed over. The printed number starts again
  // at 1: with 2 stickup curves, curve 5 is reported as 3.
  for (int c = ls.stickupCurveCount + 1; c <= ls.layerCurveCount; ++c) {
    if (finiteCurve(ls.layerCurves(c))) continue;
    warnings.push_back(Line().t("LOAD SETTLEMENT: THE T-Z CURVE").i(c - ls.stickupCurveCount, 4)
                           .t(" HAS VALUES THAT ARE NOT NUMBERS").t(CannotBeUsed).str());
    break;
  }
  if (!finiteCurve(ls.tipCurve)) {
    warnings.push_back(std::string("LOAD SETTLEMENT: THE TIP CURVE HAS VALUES THAT ARE NOT NUMBERS") +
                       CannotBeUsed);
  }
  for (int m = 1; m <= TipMovementCount; ++m) {
    const LoadSettlementPoint& p = ls.points(m);
    const char* column = !finite(p.topLoad)       ? "TOP LOAD"
                         : !finite(p.topMovement) ? "TOP MOVEMENT"
                         : !finite(p.tipLoad)     ? "TIP LOAD"
                         : !finite(p.tipMovement) ? "TIP MOVEMENT"
                                                  : nullptr;
    // The segments are searched only when the four values of the point itself are finite.
    if (column == nullptr) {
      for (int s = 1; s <= ls.nodeCount; ++s) {
        const SegmentResult& segment = ls.segments(m)(s);
        if (!finite(segment.load) || !finite(segment.movement) || !finite(segment.distance)) {
          column = "LOAD DISTRIBUTION";
          // Leaves only the segment loop; the column set above then produces the warning below.
          break;
        }
      }
    }
    if (column == nullptr) continue;
    warnings.push_back(Line().t("LOAD SETTLEMENT: ").t(column).t(" IS NOT A NUMBER FROM TIP MOVEMENT")
                           .i(m, 3).t(" OF").i(TipMovementCount, 3).t(" ON").t(CannotBeUsed).str());
    break;
  }
  return warnings;
}

}  // namespace zirpo::internal
