/*
 * Checks how a path is split into directory, name and extension, and which names the report header
 * shows for a run. Relative paths are resolved against the working directory, so each test moves
 * into a temporary folder first.
 */
#include "edge/HostPaths.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

TEST(HostPaths, RelativePathTakesTheWorkingDirectory) {
  test::TempDir dir("paths");
  // Declared after the folder, so it is destroyed first and the process has left the folder before
  // that is cleaned up.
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

  // The limit of 5 counts the dot: ".output" becomes ".outp".
  EXPECT_EQ(splitPath("/x/report.output").extension, ".outp");  // cut to 5
}

TEST(HostPaths, HeaderNamesShowTheInputFolderAndTheThreeNames) {
  test::TempDir dir("header-names");
  test::ScopedWorkingDir here(dir.path());
  const std::string cwd = test::fs::current_path().string();
  RunFiles files;
  files.input = "cases/pile.inp";
  files.output = "/reports/pile.out";
  files.plot = "pile.plt";
  const HeaderNames names = headerNames(files);
  EXPECT_EQ(names.folder, cwd + "/cases/");
  EXPECT_EQ(names.input, "pile.inp");
  EXPECT_EQ(names.output, "pile.out");
  EXPECT_EQ(names.plot, "pile.plt");
}

}  // namespace
}  // namespace zirpo::internal
