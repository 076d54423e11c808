#include "edge/RunFileList.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/InputError.h"

namespace zirpo::internal {
namespace {

struct ListRead {
  RunFiles files;
  std::string console;
};

ListRead readList(const std::string& list, const std::string& answers = "") {
  std::istringstream listStream(list);
  std::ostringstream out;
  std::istringstream in(answers);
  Console console{out, in};
  ListRead result;
  readRunFileList(result.files, listStream, console);
  result.console = out.str();
  return result;
}

const std::string FrontEndLines = "front 2\nfront 3\nfront 4\n";

TEST(RunFileList, EightLinesGiveFourPathsWithoutTrailingBlanksAndNoPrompt) {
  const auto read = readList("6.0\n" + FrontEndLines + "in.dat   \nout.txt\nplot.dat\ncpt.dat  \n");
  EXPECT_EQ(read.files.version, "6.0         ");
  EXPECT_EQ(read.files.input, "in.dat");
  EXPECT_EQ(read.files.output, "out.txt");
  EXPECT_EQ(read.files.plot, "plot.dat");
  EXPECT_EQ(read.files.cpt, "cpt.dat");
  EXPECT_EQ(read.console, "");
}

TEST(RunFileList, WindowsLineEndsAreNotPartOfThePaths) {
  const auto read = readList("6.0\r\nx\r\nx\r\nx\r\nin.dat\r\nout.txt\r\nplot.dat\r\ncpt.dat\r\n");
  EXPECT_EQ(read.files.version, "6.0         ");
  EXPECT_EQ(read.files.input, "in.dat");
  EXPECT_EQ(read.files.cpt, "cpt.dat");
}

// The version is cut to its 12 characters; a path is taken whole (less its
// trailing blanks), however long: cutting it would name another file.
TEST(RunFileList, VersionIsCutToItsWidthPathsAreTakenWhole) {
  const std::string longPath = std::string(250, 'a') + "/bcdefghij";  // 260 characters
  const auto read =
      readList("2026.1-beta-and-more\n" + FrontEndLines + longPath + "   \no\np\nc\n");
  EXPECT_EQ(read.files.version, "2026.1-beta-");
  EXPECT_EQ(read.files.input, longPath);
}

// Prompts of the fallback, exactly: two empty lines, the prompt after 7
// blanks, then " ENTER >".
const std::string Prompts =
    "\n\n       ENTER A FILE NAME FOR YOUR INPUT FILE.\n ENTER >\n"
    "\n\n       ENTER A FILE NAME FOR YOUR OUTPUT FILE.\n ENTER >\n"
    "\n\n       ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\n ENTER >\n";

TEST(RunFileList, ListEndingBeforeAnyPathAsksTheConsoleForThreeNames) {
  struct Case {
    const char* paths;  // lines 5.. of the list
  };
  // Seven lines (CPT path missing), four lines, and five lines: all three are
  // asked every time and the CPT path stays blank.
  for (const Case& c : {Case{"a.dat\nb.out\nc.plt\n"}, Case{""}, Case{"a.dat\n"}}) {
    const auto read = readList("6.0\n" + FrontEndLines + c.paths, "typed.dat\ntyped.out  \ntyped.plt\n");
    EXPECT_EQ(read.console, Prompts) << c.paths;
    EXPECT_EQ(read.files.input, "typed.dat");
    EXPECT_EQ(read.files.output, "typed.out");
    EXPECT_EQ(read.files.plot, "typed.plt");
    EXPECT_EQ(read.files.cpt, "");
  }
}

TEST(RunFileList, NoConsoleAnswerEndsTheReadInsteadOfWaiting) {
  EXPECT_THROW(readList("6.0\n" + FrontEndLines + "a\nb\nc\n", ""), InputError);
  EXPECT_THROW(readList("6.0\n" + FrontEndLines, "only-one.dat\n"), InputError);
}

TEST(RunFileList, FewerThanFourLinesCannotBeRead) {
  for (const char* list : {"", "6.0\n", "6.0\nx\nx\n"}) {
    try {
      readList(list, "a\nb\nc\n");
      ADD_FAILURE() << "no error for [" << list << "]";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("names.dat"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace zirpo::internal
