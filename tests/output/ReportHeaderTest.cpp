#include "output/ReportHeader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestSupport.h"

namespace zirpo {
namespace {

TEST(ReportHeader, RelativePathTakesTheWorkingDirectory) {
  test::TempDir dir("paths");
  test::ScopedWorkingDir here(dir.path());
  const std::string cwd = test::fs::current_path().string();
  const PathParts parts = splitPath("sub/run.input.dat");
  EXPECT_EQ(parts.drive, "");
  EXPECT_EQ(parts.directory, cwd + "/sub/");
  EXPECT_EQ(parts.name, "run.input");
  EXPECT_EQ(parts.extension, ".dat");

  const PathParts absolute = splitPath("/data/case/pile");
  EXPECT_EQ(absolute.directory, "/data/case/");
  EXPECT_EQ(absolute.name, "pile");
  EXPECT_EQ(absolute.extension, "");

  EXPECT_EQ(splitPath("/x/report.output").extension, ".outp");  // cut to 5
}

TEST(ReportHeader, TimeAndDateBlock) {
  std::tm time{};
  time.tm_year = 2016 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 5;
  time.tm_hour = 14;
  time.tm_min = 7;
  time.tm_sec = 9;
  const std::vector<std::string> expected = {
      "     " + std::string(73, '-'),
      "                          Time and Date of Analysis",
      "     " + std::string(73, '-'),
      "",
      "               Date:  March 05, 2016     Time:  14:07:09"};
  EXPECT_EQ(timeAndDateLines(time), expected);

  time.tm_mon = 11;
  time.tm_mday = 31;
  time.tm_hour = 0;
  time.tm_min = 0;
  time.tm_sec = 0;
  EXPECT_EQ(timeAndDateLines(time)[4],
            "               Date:  December 31, 2016     Time:  00:00:00");
}

TEST(ReportHeader, SourceDateEpochFixesTheTime) {
  // The tests run with SOURCE_DATE_EPOCH=1457186829 (2016-03-05 14:07:09 UTC) and TZ=UTC.
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || std::string(epoch) != "1457186829") GTEST_SKIP() << "run through ctest";
  const std::tm time = reportTime();
  EXPECT_EQ(time.tm_year, 116);
  EXPECT_EQ(time.tm_mon, 2);
  EXPECT_EQ(time.tm_mday, 5);
  EXPECT_EQ(time.tm_hour, 14);
  EXPECT_EQ(time.tm_min, 7);
  EXPECT_EQ(time.tm_sec, 9);
}

TEST(ReportHeader, ShortVersionIsPaddedInTheBanner) {
  const auto lines = bannerLines("6.0");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], std::string(20, ' ') + "  ZIRPO for Windows, Version 6.0         ");
  EXPECT_EQ(lines[10], "");
}

}  // namespace
}  // namespace zirpo
