#pragma once

#include "model/AnalysisModel.h"

namespace zirpo {

class ReportWriter;

// Writes the input echo, from its page heading to the banner that opens the
// computation results. Three conversions take effect while it is written, at
// fixed points: the derived cross-section area of area option 0 (with its
// line), the pile length below ground (after the cross-section lines) and the
// batter angle in radians (after the soil information heading). The modulus
// label of the unit system is set when the stiffness block starts.
void writeInputEcho(AnalysisModel& model, ReportWriter& report);

}  // namespace zirpo
