#pragma once

#include <string>
#include <vector>

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Soil values that take a switched-on method outside the range its rules
// hold for, where the engine steps in:
// - a clay or silt record whose sensitivity su / remolded su exceeds what
//   soils show (1000), with the cone methods computed: their clay friction
//   falls with the logarithm of the sensitivity and is held at 0;
// - a sand record with neither a friction angle nor a blow count while a
//   method whose sand friction needs the angle is on: the increments take
//   the last angle derived from a blow count above, or none (no friction).
// One warning per kind, naming the first record and how many more there are.
std::vector<std::string> methodRangeWarnings(const AnalysisModel& model);

}  // namespace zirpo::internal
