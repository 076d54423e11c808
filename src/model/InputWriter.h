#pragma once

#include <string>

#include "model/InputRecords.h"

namespace zirpo::internal {

// The text of an input data file holding these records: reading it gives the
// same values back. Reals are written in their shortest form that reads back
// to the same double; titles are cut at 72 characters or a line break.
std::string writeInputRecords(const InputRecords& records);

// The text of a CPT data file holding these records.
std::string writeCptRecords(const CptRecords& records);

}  // namespace zirpo::internal
