#pragma once

#include "capacity/EndBearing.h"
#include "model/MethodTable.h"

namespace zirpo::internal {

// The end-bearing rules a cone method hands to its capacity-table step, by
// the rules its row of the method table names; none for the other methods.
ConeEndBearing coneEndBearing(MethodId id);

}  // namespace zirpo::internal
