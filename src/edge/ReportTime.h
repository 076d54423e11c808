#pragma once

#include <ctime>

#include "zirpo/analysis.hpp"
#include "zirpo/report_time.hpp"

namespace zirpo::internal {

// The local time now: the report time of analyse() when its caller gives none.
ReportTime localTimeNow();

// The report time of a local time.
ReportTime reportTimeOf(const std::tm& local);

}  // namespace zirpo::internal
