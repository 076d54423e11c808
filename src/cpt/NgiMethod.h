#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// NGI-05 (Clausen et al. 2005): sand shaft friction from the relative density
// that the cone resistance gives, growing with the depth below the pile head;
// clay shaft friction from the strength ratio su / sv' and the plasticity
// index. Writes the increment friction and NGI's unit friction, then the
// common closing step. Stores back svb of clay increments raised to the stress
// floor, and in English svt of sand increments raised to 1e-8.
void runNgiMethod(AnalysisModel& model);

// Unit end bearing of sand: 0.8 qc / (1 + Dr^2) closed-ended, 0.7 qc /
// (1 + 3 Dr^2) open-ended, Dr from the cone resistance and the stress at the
// top and at the bottom of increment i.
TopBottom ngiSandEndBearing(const AnalysisModel& model, int i);

}  // namespace zirpo::internal
