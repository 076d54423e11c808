/*
 * Sums the user's unit friction down the pile, node by node, into side resistance, and multiplies
 * the user's unit bearing by one tip area for an end bearing at each node. The results go into the
 * model's records for the user method. The run does not test whether transfers were given;
 * userTransfersGiven answers that separately.
 */
#include "capacity/UserMethod.h"

#include "capacity/Increments.h"
#include "capacity/SideResistance.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

// A tip area input above this is given.
constexpr double GivenTipArea = 0.0001;

// Tip area of the user's unit end bearing, ft2 / m2.
double userTipArea(const AnalysisModel& model) {
  const PileData& pile = model.pile;
  if (pile.tipArea > GivenTipArea) return pile.tipArea;
  const double D = pile.outsideDiameter;
  // The annulus is formed from the diameters as stored and converted as an area; the full section
  // below converts the diameter first.
  if (model.options.plugCondition == 2) {
    const double Di = pile.enhancedEndInsideDiameter;
    return model.units.areaInLengthUnit(QuarterPiForForces * (D * D - Di * Di));
  }
  const double d = model.units.diameterInLengthUnit(D);
  return QuarterPiForForces * d * d;
}

}  // namespace

bool userTransfersGiven(const IncrementSet& set) {
  for (int i = 1; i <= set.count; ++i) {
    // Compared exactly with zero, so a negative input also counts as given.
    if (set.at(i).property(UserUnitFriction) != 0.0) return true;
    if (set.at(i).property(UserUnitBearing) != 0.0) return true;
  }
  return false;
}

void runUserMethod(AnalysisModel& model) {
  const IncrementSet& set = model.increments;
  const double P = pilePerimeter(model.units, model.pile.outsideDiameter);
  const double A = userTipArea(model);
  const double dz = model.pile.incrementLength;
  // dz measures shaft length for friction, dv depth for finding the increment: node 3 lies at 2
  // dv.
  const double dv = model.pile.verticalIncrement;

  MethodResult& result = model.results(MethodId::User);
  NodeValues& QsU = result.sideResistance;
  NodeValues& EU = model.table.retainedEndBearing(MethodId::User);
  // Node 1 starts the running sum, so the loop begins at 2.
  QsU(1) = 0.0;
  EU(1) = set.at(1).property(UserUnitBearing) * A;
  result.nodeFriction(1) = set.at(1).property(UserUnitFriction);
  IncrementCursor cursor(set);
  for (int k = 2; k <= set.nodeCount; ++k) {
    // The increment holding the node: on an increment boundary the one above.
    const int j = cursor.at((k - 1) * dv).j;
    const double fu = set.at(j).property(UserUnitFriction);
    QsU(k) = QsU(k - 1) + fu * P * dz * set.at(k).property(LrfdFactorFriction);
    EU(k) = set.at(j).property(UserUnitBearing) * A;
    result.nodeFriction(k) = fu;
  }
}

}  // namespace zirpo::internal
