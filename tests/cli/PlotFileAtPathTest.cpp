// A plot data file opened by its path, as the zirpo command reads one: only
// regular files, and a file that cannot be opened named in the message.
#include "PlotFileAtPath.h"

#include <gtest/gtest.h>

#include <string>

namespace zirpo::cli {
namespace {

using internal::pictures::PlotFileError;

// A device or a pipe could never end: refused before reading.
TEST(PlotFile, OnlyRegularFilesAreRead) {
  for (const char* path : {"/dev/zero", "/"}) {
    try {
      readPlotFile(path);
      FAIL() << path;
    } catch (const PlotFileError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string(path) + ": the plot data file is not a regular file (a folder, a device or a pipe)");
    }
  }
}

TEST(PlotFile, AFileThatCannotBeOpened) {
  try {
    readPlotFile("no-such-folder/none.plt");
    FAIL() << "no error";
  } catch (const PlotFileError& error) {
    EXPECT_STREQ(error.what(), "no-such-folder/none.plt: cannot open the plot data file");
  }
}

}  // namespace
}  // namespace zirpo::cli
