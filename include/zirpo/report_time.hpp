// The report time of a run started from outside: how the zirpo command,
// IZIRPO and the Python package date a report when their caller gives no
// time, so that all of them do it the same way.
//
//   std::string warning;
//   sources.time = zirpo::reportTimeFromEnvironment(&warning);
//
// analyse() itself never reads the environment: given no time, it reads the
// local clock.
#ifndef ZIRPO_REPORT_TIME_HPP
#define ZIRPO_REPORT_TIME_HPP

#include <string>

#include "zirpo/analysis.hpp"

namespace zirpo {
inline namespace v1 {  // the ABI version: see input.hpp

// The local time of SOURCE_DATE_EPOCH (seconds since 1970, for reports that
// are the same bytes on every run), else the local time now. A value that is
// no such number or no date of the years 1 to 9999 is ignored: the clock
// gives the time and `warning`, when given, says why.
ReportTime reportTimeFromEnvironment(std::string* warning = nullptr);

}  // namespace v1
}  // namespace zirpo

#endif  // ZIRPO_REPORT_TIME_HPP
