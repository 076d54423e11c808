#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// ICP-05 (Jardine et al. 2005): sand shaft friction from the stationary radial
// stress, which falls with the distance from the tip, plus the dilation term
// of the shear modulus; clay by the ICP clay rule. Writes the increment
// friction and ICP's unit friction (equal), notes the clay messages, then the
// common closing step.
void runIcpMethod(AnalysisModel& model);

// Unit end bearing of sand, equal at the top and the bottom of increment i:
// (0.5 - 0.25 log10(D / 36 mm)) qc open-ended (qc unplugged), (1 - 0.5
// log10(D / 36 mm)) qc closed-ended, with floors for piles over 900 mm.
TopBottom icpSandEndBearing(const AnalysisModel& model, int i);

}  // namespace zirpo::internal
