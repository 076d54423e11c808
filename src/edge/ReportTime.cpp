// The report time from the process: its environment and its clock. The only
// place the engine reads either.
#include "edge/ReportTime.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace zirpo::internal {
namespace {

// The local time of an instant; false when the C library cannot show it or
// its year has more than four digits (the header's field).
bool localTimeOf(std::time_t instant, std::tm& local) {
#ifdef _WIN32
  if (localtime_s(&local, &instant) != 0) return false;  // the C runtime's own: reads TZ
#else
  if (localtime_r(&instant, &local) == nullptr) return false;
#endif
  const long long year = local.tm_year + 1900LL;
  return year >= 1 && year <= 9999;
}

}  // namespace

ReportTime reportTimeOf(const std::tm& local) {
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

ReportTime localTimeNow() {
  std::tm local{};
  localTimeOf(std::time(nullptr), local);
  return reportTimeOf(local);
}

}  // namespace zirpo::internal

namespace zirpo {
inline namespace v1 {

ReportTime reportTimeFromEnvironment(std::string* warning) {
  using internal::localTimeOf;
  using internal::localTimeNow;
  using internal::reportTimeOf;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    long long seconds = 0;
    const std::string_view text(epoch);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seconds);
    const bool number = result.ec == std::errc() && result.ptr == text.data() + text.size();
    const auto instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (number && static_cast<long long>(instant) == seconds && localTimeOf(instant, local)) {
      return reportTimeOf(local);
    }
    if (warning != nullptr) {
      *warning = "SOURCE_DATE_EPOCH \"" + std::string(text.substr(0, 40)) +
                 "\" IS NOT A DATE BETWEEN THE YEARS 1 AND 9999 IN SECONDS SINCE 1970: THE CLOCK "
                 "GIVES THE REPORT'S DATE";
    }
  }
  return localTimeNow();
}

}  // namespace v1
}  // namespace zirpo
