#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

class ReportWriter;

// Writes the input echo, from its page heading to the banner that opens the
// computation results. It prints the total pile length and the batter as read
// and the section area that deriveEchoedValues has derived.
void writeInputEcho(const AnalysisModel& model, ReportWriter& report);

}  // namespace zirpo::internal
