#pragma once

#include <string>
#include <vector>

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Input the computation takes with its documented effect although the user
// may not have meant it: switches and codes outside their documented values,
// CPT points out of depth order, an increment that does not divide the
// embedded length. One text per warning (the console prefixes "WARNING: ").
// Before the refusals and the echo, on the values as read.
std::vector<std::string> inputWarnings(const AnalysisModel& model);

// Length below ground along the pile of the last computation node when the
// increment does not divide the embedded length (the node then lies above
// the tip); -1 otherwise. Before the echo (the total length holds the stickup).
double lastNodeAboveTip(const PileData& pile);

}  // namespace zirpo::internal
