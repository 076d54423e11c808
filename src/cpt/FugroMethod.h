#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Fugro-05 (Kolk et al. 2005): sand shaft friction directly from the cone
// resistance, the stress and the distance to the tip h / R*, with its own
// compression and tension rules; clay by the ICP clay rule. Writes the
// increment friction and Fugro's unit friction (equal), notes the clay
// messages, then the common closing step.
void runFugroMethod(AnalysisModel& model);

// Unit end bearing of sand, equal at the top and the bottom of increment i:
// 8.5 pa sqrt(qc / pa) Ar^0.25.
TopBottom fugroSandEndBearing(const AnalysisModel& model, int i);

}  // namespace zirpo::internal
