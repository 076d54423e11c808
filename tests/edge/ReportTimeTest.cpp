#include "edge/ReportTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

TEST(ReportTime, SourceDateEpochFixesTheTime) {
  // SOURCE_DATE_EPOCH=1457186829 is 2016-03-05 14:07:09 UTC.
  struct Case {
    const char* zone;
    int hour;
    int day;
  };
  const Case cases[] = {
      {"UTC", 14, 5},
      {"UTC+10", 4, 5},  // POSIX TZ: ten hours west of Greenwich
      {"UTC-10", 0, 6},  // ten hours east: past midnight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const test::ScopedEnvironmentVariable epoch("SOURCE_DATE_EPOCH", "1457186829");
    const test::ScopedEnvironmentVariable zone("TZ", c.zone);
    const ReportTime time = reportTimeFromEnvironment();
    EXPECT_EQ(time.year, 2016);
    EXPECT_EQ(time.month, 3);
    EXPECT_EQ(time.day, c.day);
    EXPECT_EQ(time.hour, c.hour);
    EXPECT_EQ(time.minute, 7);
    EXPECT_EQ(time.second, 9);
  }
}

// A SOURCE_DATE_EPOCH no date can show printed "January 00, ****": it is
// ignored with a warning and the clock gives the date.
TEST(ReportTime, SourceDateEpochOutsideWhatADateCanShowIsIgnoredWithAWarning) {
  const test::ScopedEnvironmentVariable zone("TZ", "UTC");
  for (const char* value : {"99999999999999999", "-99999999999999999", "253402300800", "1e9", "soon"}) {
    SCOPED_TRACE(value);
    const test::ScopedEnvironmentVariable epoch("SOURCE_DATE_EPOCH", value);
    std::string warning;
    const ReportTime time = reportTimeFromEnvironment(&warning);
    EXPECT_NE(warning.find("SOURCE_DATE_EPOCH \"" + std::string(value) + "\" IS NOT A DATE"),
              std::string::npos)
        << warning;
    EXPECT_GE(time.year, 2024);  // the clock
    EXPECT_LE(time.year, 9999);
  }
  // The last second a four-digit year can show is still a date.
  const test::ScopedEnvironmentVariable epoch("SOURCE_DATE_EPOCH", "253402300799");
  std::string warning;
  EXPECT_EQ(reportTimeFromEnvironment(&warning).year, 9999);
  EXPECT_EQ(warning, "");
}

TEST(ReportTime, FixedReportTimeSetsAndRestoresTheEnvironment) {
  const test::ScopedEnvironmentVariable epoch("SOURCE_DATE_EPOCH", "12345");
  const test::ScopedEnvironmentVariable zone("TZ", nullptr);
  {
    const test::FixedReportTime fixed;
    EXPECT_STREQ(std::getenv("SOURCE_DATE_EPOCH"), "1457186829");
    EXPECT_STREQ(std::getenv("TZ"), "UTC");
    EXPECT_EQ(reportTimeFromEnvironment().hour, 14);
  }
  EXPECT_STREQ(std::getenv("SOURCE_DATE_EPOCH"), "12345");
  EXPECT_EQ(std::getenv("TZ"), nullptr);
}

TEST(ReportTime, WithoutSourceDateEpochTheClockGivesTheTime) {
  const test::ScopedEnvironmentVariable epoch("SOURCE_DATE_EPOCH", nullptr);
  std::string warning;
  const ReportTime time = reportTimeFromEnvironment(&warning);
  EXPECT_EQ(warning, "");
  EXPECT_GE(time.year, 2024);
  EXPECT_GE(time.month, 1);
  EXPECT_LE(time.month, 12);
}

}  // namespace
}  // namespace zirpo::internal
