#pragma once

// The penetration study as a CSV file: one row per depth, the columns the
// Python package's zirpo.penetration_study gives.
#include <string>

#include "zirpo/penetration.hpp"

namespace zirpo::cli {

// Columns: "depth (ft)" (the embedded length asked, along the pile), status
// (0 completed, 1 stopped by an input check, 2 unreadable, 3 internal
// failure), message (why a depth did not complete, its lines joined by a
// blank), "tip_length (ft)" and "tip_depth (ft)" (the tip node along the
// pile and below the ground), then per method "NAME side_resistance (kip)",
// "NAME end_bearing (kip)" ("NAME self_weight (kip)" in tension) and "NAME
// capacity (kip)"; SI units m and kN. Numbers in their shortest exact form,
// an empty field where a depth has no value. Lines end with a line feed.
std::string penetrationCsv(const PenetrationStudy& study);

}  // namespace zirpo::cli
