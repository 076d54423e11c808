#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Cone resistance per blow when an increment has neither a layer cone
// resistance nor a CPT sounding: qc = N x constant.
// Shaft rules: 280 kPa, or its English equivalent in ksf.
constexpr double ShaftBlowCountConstantEnglish = 5.847952838489789;  // ksf
constexpr double ShaftBlowCountConstantSi = 279.9999952;             // kPa
// End-bearing rules: 2.8 pa with pa = 2.1168 ksf / 100 kPa.
constexpr double EndBearingBlowCountConstantEnglish = 5.92704;  // ksf
constexpr double EndBearingBlowCountConstantSi = 280.0;         // kPa

inline double shaftBlowCountConstant(const UnitSystem& units) {
  return units.english() ? ShaftBlowCountConstantEnglish : ShaftBlowCountConstantSi;
}
inline double endBearingBlowCountConstant(const UnitSystem& units) {
  return units.english() ? EndBearingBlowCountConstantEnglish : EndBearingBlowCountConstantSi;
}

// Cone resistance of increment `increment` (1..N, or the spare N + 1) at its
// top depth, ksf / kPa: the layer value (property 12) when given, else the
// CPT sounding at the increment top, else the blow count times
// `blowCountConstant` (already ksf / kPa). Layer and sounding values are psf
// in English and are divided by 1000.
double resolveConeResistance(const AnalysisModel& model, int increment, double blowCountConstant);

// Cone resistance of the sounding at a depth, in the sounding's own unit:
// linear between points, the first value above the first point and the last
// value below the last point (no extrapolation). 0 for an empty sounding.
// Reads the deepest depths so far that the reader sets.
double interpolateCptProfile(const CptProfile& cpt, double depth);

// interpolateCptProfile for depths read mostly going down (the increment tops
// of a pass): the first point whose deepest depth so far reaches a depth is
// looked for from the one found for the last depth, since those deepest
// depths never decrease; a shallower depth than the last starts again from
// the second point. The same point, and so the same value, as the binary
// search of interpolateCptProfile.
class CptCursor {
 public:
  explicit CptCursor(const CptProfile& cpt) : cpt_(cpt) {}
  double at(double depth);

 private:
  const CptProfile& cpt_;
  int j_ = 2;  // the point found for the last depth
  bool started_ = false;
  double lastDepth_ = 0.0;
};

using IncrementFriction = RunArray1<TopBottom, MaxIncrements + 1>;
using NodeValues = RunArray1<double, MaxNodes>;

// Node unit friction F(k), k = 1..n+1, at node depths Z(k - 1) from the top
// and bottom friction of the increments: 0 above the zero friction length,
// otherwise linear within the increment that holds the node. Rewrites the
// node depths Z(0..n+1) = k dv.
void computeNodeFriction(AnalysisModel& model, const IncrementFriction& f, NodeValues& F);

// Common closing step of a capacity method: from model.side.incrementUnitFriction
// builds the node unit friction, node depths, load-transfer friction, side
// force increments, cumulative and factored side resistance, and the method's
// retained side resistance (chosen by the factored-side-friction switch) and
// node friction. The working cumulative record ends up holding the factored
// sums.
void buildSideResistanceProfiles(AnalysisModel& model, MethodId id);

// Perimeter of a circular pile in ft (D in inches) or m (D in mm).
double pilePerimeter(const UnitSystem& units, double outsideDiameter);

// Cumulative side resistance Qs and its LRFD-factored twin QsF from the side
// forces dQ(1..n); keeps the method's copy chosen by the reduced-friction
// switch and its node friction, then leaves the factored sums in the working
// record.
void accumulateSideResistance(AnalysisModel& model, MethodId id);

}  // namespace zirpo::internal
