#pragma once

#include <cassert>

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Builds the computation increments of one pass: geometry, node depths, soil properties at
// mid-depth, effective vertical stresses, friction angles from blow counts,
// undrained strengths from cone resistance, the critical depth of the
// "effective stress reaches 3.5 ksf" option and the stresses held constant
// below the critical depth. Reads model.incrementCount, the soil records, the
// pile (length below ground, increment length, vertical increment) and the
// options; writes model.increments and, with critical depth option 1,
// model.options.criticalDepth.
//
// The spare entry count + 1 holds a copy of increment N (soil properties,
// stresses, capped stresses) with its geometry continued one vertical
// increment lower, so that "the increment below node k" exists for every pile
// node, the tip node included.
void prepareIncrements(AnalysisModel& model);

// The increment that holds depth x (ft / m): the first whose cumulative
// thickness TH(1) + ... + TH(j) reaches x - 0.000001; increment 1 for x not
// deeper than TH(1) + 0.000001, the last increment for x below the set. The
// cumulative thicknesses are those of the search, so each rule can measure
// the offset of x within the increment the way it states.
struct IncrementLocation {
  int j = 1;
  bool inFirstIncrement = true;  // found by the first test, x <= TH(1) + 0.000001
  double cumulativeAbove = 0.0;  // TH(1) + ... + TH(j - 1)
  double cumulativeThrough = 0.0;  // TH(1) + ... + TH(j)
};
IncrementLocation locateIncrement(const IncrementSet& set, double x);

// locateIncrement for depths visited in non-decreasing order (the nodes of a
// pass, a window moving down): each search goes on from where the last one
// stopped, so a pass over the pile walks down the increments once. The same
// increments and cumulative thicknesses as locateIncrement.
class IncrementCursor {
 public:
  explicit IncrementCursor(const IncrementSet& set) : set_(set) {}
  IncrementLocation at(double x);

 private:
  const IncrementSet& set_;
  IncrementLocation last_;
  bool started_ = false;
  double lastDepth_ = 0.0;
};

// The search from a state of the walk down the increments: on while the depth
// lies below the cumulative thickness by more than the tolerance.
inline void walkDownIncrements(const IncrementSet& set, IncrementLocation& at, double x) {
  while (x - at.cumulativeThrough > DepthTolerance && at.j < set.count) {
    at.cumulativeAbove = at.cumulativeThrough;
    ++at.j;
    at.cumulativeThrough = at.cumulativeThrough + set.at(at.j).thickness;
  }
}

// Defined here so that the per-node searches of a table inline it.
inline IncrementLocation IncrementCursor::at(double x) {
  // A deeper depth fails every test the walk passed for a shallower one, so
  // going on from the last stop finds what a walk from the top finds.
  assert(!started_ || x >= lastDepth_);
  lastDepth_ = x;
  if (started_) {
    // Past the first increment once: so is every deeper depth.
    walkDownIncrements(set_, last_, x);
    return last_;
  }
  IncrementLocation first;
  first.cumulativeThrough = set_.at(1).thickness;
  if (x - first.cumulativeThrough <= DepthTolerance) return first;
  last_ = first;
  last_.inFirstIncrement = false;
  started_ = true;
  walkDownIncrements(set_, last_, x);
  return last_;
}

// n: whole increment lengths of the pile below ground (ft / m along the pile).
int pileIncrementCount(const PileData& pile);

// Effective vertical stress in psi from ksf (English) or kPa (SI).
double stressInPsi(double stress, bool english);

// Undrained shear strength su = qc / 15 (qc and su in ksf / kPa).
double undrainedStrengthFromCone(double qc);

// Critical depth of a sand increment for option 0: 10, 15 or 20 diameters by
// the friction angle (degrees); diameter and result in the length unit.
double sandCriticalDepth(double frictionAngle, double diameter);

// Effective stress threshold of critical depth option 1: 3.5 ksf / 167.58 kPa.
double criticalStressThreshold(bool english);

}  // namespace zirpo::internal
