#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// The values the computation works with from the input echo on, derived
// before the echo is written: the cross-section area of area option 0, the
// pile length below ground (the total length minus the stickup, measured along
// the pile) and the batter in radians, each in a field of its own: the total
// length and the batter stay as read.
void deriveEchoedValues(AnalysisModel& model);

// Cross-section area of area option 0: in2 (English) or m2 (SI).
double derivedSectionArea(const PileData& pile, const UnitSystem& units);

}  // namespace zirpo::internal
