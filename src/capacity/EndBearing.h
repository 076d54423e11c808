#pragma once

#include "model/AnalysisModel.h"

namespace zirpo {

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
void computeUnitEndBearing(AnalysisModel& model, MethodId id);

}  // namespace zirpo
