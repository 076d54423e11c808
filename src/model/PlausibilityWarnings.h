#pragma once

#include <string>
#include <vector>

#include "model/AnalysisModel.h"
#include "model/InputRecords.h"

namespace zirpo::internal {

// Values far outside what a driven pile and its soil can have, most often a
// value typed in another unit (metres where millimetres are read, MPa where
// kPa are read): pile diameter, wall thickness, modulus of elasticity,
// effective unit weights, friction angles, shear strengths and cone
// resistances. One text per kind of value, naming the first record found, the
// field and the unit expected; a value of 0 ("not given") is never judged.
// The computation takes the values as given: warnings go to the console only.
// Before the refusals, on the values as read (English strengths in ksf).
std::vector<std::string> plausibilityWarnings(const AnalysisModel& model);

// Lengths and depths far outside what a driven pile and its soil profile
// have, most often typed in another unit (millimetres in an SI file, inches
// in an English one): the embedded length (record 5), the depth of the
// deepest soil profile (record 9) and the soil record depths (records 10a).
// On the records as read; each names the file, the line and the unit expected.
std::vector<std::string> lengthPlausibilityWarnings(const InputRecords& records, const std::string& inputFile);

// A value as a person reads it: plain decimals without trailing zeros,
// e-notation only for the very small or large ("0.762", "29000", "1e-12").
std::string plainNumber(double value);

}  // namespace zirpo::internal
