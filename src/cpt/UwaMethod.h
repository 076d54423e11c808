#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// UWA-05 (Lehane et al. 2005): sand shaft friction from the stationary radial
// stress, scaled by the effective area ratio and the distance to the tip in
// diameters, plus the dilation term of a shear modulus from the normalised
// cone resistance; clay by the ICP clay rule. Writes the increment friction
// and UWA's unit friction (equal), notes the clay messages, then the common
// closing step.
void runUwaMethod(AnalysisModel& model);

// Unit end bearing of sand, equal at the top and the bottom of increment i:
// (0.15 + 0.45 Are) qc, at least 0.3 qc closed-ended or plugged, 0.15 qc
// otherwise.
TopBottom uwaSandEndBearing(const AnalysisModel& model, int i);

}  // namespace zirpo::internal
