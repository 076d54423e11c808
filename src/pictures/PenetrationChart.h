#pragma once

// The chart of a penetration study on the picture page: the capacity of a
// pile driven to each depth, beside the chart of the capacity table.
#include "pictures/SvgChart.h"
#include "zirpo/penetration.hpp"

namespace zirpo::internal::pictures {

// One series per method, a point per depth whose analysis completed, at the
// tip node's length along the pile. English: kips and ft; SI: kN and m.
// Without a completed depth the chart has no points (and is left out).
Chart penetrationChart(const PenetrationStudy& study, bool english);

}  // namespace zirpo::internal::pictures
