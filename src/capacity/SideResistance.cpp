/*
 * Carries soil friction from increments to pile nodes and sums it into side resistance. The node
 * step reads increment friction at each node depth, interval forces follow from neighbouring
 * nodes, and the closing step adds them up plain and factored. These steps share the side records
 * of the model, so increment friction has to be filled first and side forces before they are
 * summed. Cone resistance lookup stands apart and changes nothing in the model.
 */
#include "capacity/SideResistance.h"

#include <algorithm>

#include "capacity/Increments.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

// A layer cone resistance below this is "not given".
constexpr double NoLayerConeResistance = 0.00001;
constexpr double PsfToKsf = 1000.0;

// Unit side friction at depth z from the increment friction, linear within
// the increment that holds z (offset along the cumulative thickness).
double nodeFriction(const AnalysisModel& model, const IncrementFriction& f, IncrementCursor& cursor,
                    double z) {
  const IncrementLocation at = cursor.at(z);
  const int j = at.j;
  const double t = model.increments.at(j).thickness;
  if (at.inFirstIncrement) return f(1).top + (f(1).bottom - f(1).top) / t * z;
  // The bracket is the offset below the increment top. With thicknesses 5 and 10 and z = 8, the
  // cumulative depth is 15 and the offset 10 + 8 - 15 = 3.
  return f(j).top + (f(j).bottom - f(j).top) / t * (t + z - at.cumulativeThrough);
}

// Linear between point j and the point before it.
double valueBeforePoint(const CptProfile& cpt, int j, double depth) {
  // Works back from point j: with 100 at depth 5 and 200 at depth 10, depth 7 gives 200 - 3 x 100
  // / 5 = 140.
  return cpt.qc(j) - (cpt.depth(j) - depth) * (cpt.qc(j) - cpt.qc(j - 1)) /
                         (cpt.depth(j) - cpt.depth(j - 1));
}

}  // namespace

double pilePerimeter(const UnitSystem& units, double outsideDiameter) {
  return units.diameterInLengthUnit(outsideDiameter) * PiForPerimeter;
}

double interpolateCptProfile(const CptProfile& cpt, double depth) {
  if (cpt.count < 1) return 0.0;
  if (depth <= cpt.depth(1)) return cpt.qc(1);
  // The first point from the second on whose depth is not less than the
  // depth: the first whose deepest depth so far reaches it.
  const double* first = &cpt.deepestSoFar(2);
  // One past the last entry. With a single point this equals first, so the search range is empty
  // and qc(1) is returned.
  const double* last = &cpt.deepestSoFar(cpt.count) + 1;
  const double* found = std::lower_bound(first, last, depth);
  if (found == last) return cpt.qc(cpt.count);
  return valueBeforePoint(cpt, 2 + static_cast<int>(found - first), depth);
}

double CptCursor::at(double depth) {
  const CptProfile& cpt = cpt_;
  if (cpt.count < 1) return 0.0;
  if (depth <= cpt.depth(1)) return cpt.qc(1);
  // Written as a negated >= so that a NaN depth, now or last time, also restarts the search.
  if (!started_ || !(depth >= lastDepth_)) j_ = 2;
  started_ = true;
  lastDepth_ = depth;
  while (j_ <= cpt.count && cpt.deepestSoFar(j_) < depth) ++j_;
  if (j_ > cpt.count) return cpt.qc(cpt.count);
  return valueBeforePoint(cpt, j_, depth);
}

double resolveConeResistance(const AnalysisModel& model, int increment, double blowCountConstant) {
  const PileIncrement& inc = model.increments.at(increment);
  const double layer = inc.property(ConeResistance);
  double qc = 0.0;
  if (layer >= NoLayerConeResistance) {
    qc = layer;
  } else if (model.cpt.count >= 1) {
    // The value stored with the increment spares a search of the sounding.
    qc = inc.soundingConeKnown ? inc.soundingCone : interpolateCptProfile(model.cpt, inc.topDepth);
  } else {
    return inc.property(BlowCountOrYieldStressRatio) * blowCountConstant;
  }
  return model.units.english() ? qc / PsfToKsf : qc;
}

void computeNodeFriction(AnalysisModel& model, const IncrementFriction& f, NodeValues& F) {
  SideResistanceRecords& side = model.side;
  const int n = model.increments.pileCount;
  const double dv = model.pile.verticalIncrement;
  const double zeroFrictionLength = model.pile.zeroFrictionLength;

  IncrementCursor cursor(model.increments);
  for (int k = 1; k <= n + 1; ++k) {
    // Node k lies at Z(k - 1), so F(1) belongs to the pile head. Each turn writes the depth that
    // the next turn reads.
    const double z = side.nodeDepth(k - 1);
    // A node at the zero friction length itself, within the tolerance, already gets the full
    // increment friction.
    F(k) = z - zeroFrictionLength <= -DepthTolerance ? 0.0 : nodeFriction(model, f, cursor, z);
    side.nodeDepth(k) = k * dv;
  }
  side.nodeDepth(0) = 0.0;
  for (int k = 1; k <= n + 1; ++k) side.nodeDepth(k) = k * dv;
}

void buildSideResistanceProfiles(AnalysisModel& model, MethodId id) {
  SideResistanceRecords& side = model.side;
  const int n = model.increments.pileCount;
  computeNodeFriction(model, side.incrementUnitFriction, side.nodeUnitFriction);

  // Shifts the index by one: entry 0 is the friction at node 1.
  for (int k = 0; k <= n; ++k) side.loadTransferFriction(k) = side.nodeUnitFriction(k + 1);

  // A pile of no whole increment (n = 0) has no side-force interval.
  side.sideForceIncrement(0) = 0.0;
  const double perimeter = pilePerimeter(model.units, model.pile.outsideDiameter);
  const double dz = model.pile.incrementLength;
  for (int k = 1; k <= n; ++k) {
    // Mean friction of the two end nodes times the shaft area, with dz measured along the pile
    // rather than vertically.
    side.sideForceIncrement(k) =
        (side.nodeUnitFriction(k) + side.nodeUnitFriction(k + 1)) / 2.0 * dz * perimeter;
  }
  accumulateSideResistance(model, id);
}

void accumulateSideResistance(AnalysisModel& model, MethodId id) {
  SideResistanceRecords& side = model.side;
  const IncrementSet& set = model.increments;
  const int n = set.pileCount;
  side.cumulativeSideResistance(0) = 0.0;
  side.factoredSideResistance(0) = 0.0;
  for (int k = 1; k <= n; ++k) {
    // The LRFD factor of the increment below the one that holds the interval.
    const double lrfd = set.at(k + 1).property(LrfdFactorFriction);
    side.cumulativeSideResistance(k) = side.cumulativeSideResistance(k - 1) + side.sideForceIncrement(k);
    // Each force is factored before summing: forces 10 and 20 with factors 0.5 and 0.8 give 5,
    // then 21, against 10 and 30 unfactored.
    side.factoredSideResistance(k) = side.factoredSideResistance(k - 1) + side.sideForceIncrement(k) * lrfd;
  }

  RunArray1<double, MaxNodes>& retained = side.methodSideResistance(id);
  const std::int32_t sw = model.options.factoredSideFriction;
  for (int k = 1; k <= n; ++k) {
    // A switch value other than 0 or 1 leaves the retained entries as they were.
    if (sw == 0) retained(k) = side.cumulativeSideResistance(k);
    if (sw == 1) retained(k) = side.factoredSideResistance(k);
  }
  // Has to follow the copy above, or switch 0 would retain factored sums.
  for (int k = 1; k <= n; ++k) side.cumulativeSideResistance(k) = side.factoredSideResistance(k);

  RunArray1<double, MaxNodes>& nodeFrictionKept = model.results(id).nodeFriction;
  // Node friction is kept without the LRFD factor, whatever the switch says.
  for (int k = 1; k <= n + 1; ++k) nodeFrictionKept(k) = side.nodeUnitFriction(k);
}

}  // namespace zirpo::internal
