#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Unit end bearing (ksf / kPa) at the top and the bottom of increment i.
using IncrementEndBearing = TopBottom (*)(const AnalysisModel& model, int i);

// The end-bearing rules of a cone method: its sand rule and, for the methods
// with the ICP clay rule, its clay rule; null where the method has none.
struct ConeEndBearing {
  IncrementEndBearing sand = nullptr;
  IncrementEndBearing clay = nullptr;
};

// Unit end bearing that a pile tip would mobilise at the top and the bottom of
// every increment, by the rules of the method's row in the method table.
// Writes model.table.unitEndBearing: point p = 2i - 1 is the top, p = 2i the
// bottom of increment i (ksf / kPa).
//   - clay (soil type above 1): 9 su, capped by the maximum unit bearing QMAX
//     when one is given, or the ICP clay rule for ICP, Fugro and UWA;
//   - sand: the method's rule (Nordlund for FHWA, USACE, API RP-2A for API and
//     revised Lambda, each cone method's own, or none for the user-specified
//     method, whose values of the previous call stay).
// Side effect: a sand increment with Nq = 0 takes Nq from apiBearingFactor(phi
// - 5) and keeps it until the increments are rebuilt at the next pass.
// The cone methods' rules (ngi, icp, fugro and uwa sand, ICP clay) live with
// those methods, above this folder: the caller hands them in. A rule the
// method table asks for and the caller does not give is an internal error.
void computeUnitEndBearing(AnalysisModel& model, MethodId id, const ConeEndBearing& cone = {});

}  // namespace zirpo::internal
