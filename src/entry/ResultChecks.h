#pragma once

#include <string>
#include <vector>

#include "model/AnalysisModel.h"
#include "model/MethodTable.h"

namespace zirpo::internal {

// A value a table prints that is not a finite number (a power of a negative
// base, a division by zero) would read as a result in a completed run. These
// name the table or column and the first node where one appears; empty when
// every value is a number.

// The method's capacity table over every node (printed or not); in
// compression also a capacity below 0 above a tip that has capacity (no soil
// pulls a pile into the ground; a tip without capacity is warned apart).
std::vector<std::string> capacityTableWarnings(const AnalysisModel& model, MethodId id);

// The load-settlement tables: the t-z and tip curves, the load-versus-
// settlement points and the load distributions.
std::vector<std::string> nonFiniteSettlementWarnings(const AnalysisModel& model);

}  // namespace zirpo::internal
