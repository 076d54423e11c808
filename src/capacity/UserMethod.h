#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// True when any increment has a user unit skin friction or end bearing (the
// user-specified load transfers are computed and tabulated only then).
bool userTransfersGiven(const IncrementSet& set);

// Unit load transfers given by the user with the soil records: the side
// resistance grows node by node by the user unit skin friction of the
// increment holding the node, the end bearing is the user unit end bearing
// times the tip area (the annulus of an unplugged pile, the full section
// otherwise, or the given tip area). Writes the user method's result columns
// (side resistance per node, node friction) and its retained end bearing.
void runUserMethod(AnalysisModel& model);

}  // namespace zirpo::internal
