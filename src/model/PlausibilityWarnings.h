#pragma once

#include <string>
#include <vector>

#include "model/AnalysisModel.h"

namespace zirpo {

// Values far outside what a driven pile and its soil can have, most often a
// value typed in another unit (metres where millimetres are read, MPa where
// kPa are read): pile diameter, wall thickness, modulus of elasticity,
// effective unit weights, friction angles, shear strengths and cone
// resistances. One text per kind of value, naming the first record found, the
// field and the unit expected; a value of 0 ("not given") is never judged.
// The computation takes the values as given: warnings go to the console only.
// Before the refusals, on the values as read (English strengths in ksf).
std::vector<std::string> plausibilityWarnings(const AnalysisModel& model);

}  // namespace zirpo
