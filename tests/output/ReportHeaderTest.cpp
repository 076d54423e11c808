#include "output/ReportHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zirpo::internal {
namespace {

// Windows paths as the DLL sees them: the drive (a letter and its colon, or a
// UNC server and share), the directory with its leading and trailing
// separators as written, the name, the extension with its dot cut to five
// characters. Pure text, so it runs on Linux as well.
struct WindowsPathCase {
  const char* path;
  const char* drive;
  const char* directory;
  const char* name;
  const char* extension;
};
const WindowsPathCase windowsPathCases[] = {
    {R"(C:\Users\Pile Runs\case 1\pipe24.inp)", "C:", R"(\Users\Pile Runs\case 1\)", "pipe24",
     ".inp"},
    {R"(Z:\tmp\run.input.dat)", "Z:", R"(\tmp\)", "run.input", ".dat"},  // the last dot
    {R"(D:\report.output)", "D:", R"(\)", "report", ".outp"},             // cut to 5
    {R"(e:\piles\PIPE24.PLT)", "e:", R"(\piles\)", "PIPE24", ".PLT"},
    {"C:/data/case/pile", "C:", "/data/case/", "pile", ""},  // forward slashes, no extension
    {R"(C:\data/mixed\p.x)", "C:", R"(\data/mixed\)", "p", ".x"},
    {R"(C:\runs\.inp)", "C:", R"(\runs\)", ".inp", ""},  // a leading dot starts the name
    {R"(\\server\share\piles\p24.plt)", R"(\\server\share)", R"(\piles\)", "p24", ".plt"},
    {R"(C:\)", "C:", R"(\)", "", ""},
};

TEST(ReportHeader, WindowsPathsSplitIntoDriveDirectoryNameAndExtension) {
  for (const WindowsPathCase& c : windowsPathCases) {
    SCOPED_TRACE(c.path);
    const PathParts parts = splitAbsolutePath(c.path, PathStyle::Windows);
    EXPECT_EQ(parts.drive, c.drive);
    EXPECT_EQ(parts.directory, c.directory);
    EXPECT_EQ(parts.name, c.name);
    EXPECT_EQ(parts.extension, c.extension);
  }
}

TEST(ReportHeader, LongWindowsDirectoryAndNameAreCutTo256Characters) {
  const std::string folder(300, 'd');
  const std::string name(300, 'n');
  const PathParts parts =
      splitAbsolutePath("C:\\" + folder + "\\" + name + ".inp", PathStyle::Windows);
  EXPECT_EQ(parts.drive, "C:");
  EXPECT_EQ(parts.directory, "\\" + std::string(255, 'd'));
  EXPECT_EQ(parts.name, std::string(256, 'n'));
  EXPECT_EQ(parts.extension, ".inp");
}

TEST(ReportHeader, PosixStyleHasNoDriveAndTakesBackslashesAsName) {
  const PathParts parts = splitAbsolutePath(R"(/data/C:\case\pile.inp)", PathStyle::Posix);
  EXPECT_EQ(parts.drive, "");
  EXPECT_EQ(parts.directory, "/data/");
  EXPECT_EQ(parts.name, R"(C:\case\pile)");
  EXPECT_EQ(parts.extension, ".inp");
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

TEST(ReportHeader, ShortVersionIsPaddedInTheBanner) {
  const auto lines = bannerLines("6.0");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], std::string(20, ' ') + "  ZIRPO for Windows, Version 6.0         ");
  EXPECT_EQ(lines[10], "");
}

}  // namespace
}  // namespace zirpo::internal
