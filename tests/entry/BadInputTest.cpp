// Input a hostile or careless user could give: the run must never lose a
// file, hang, overflow or report a run without results as completed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "support/TestSupport.h"

namespace zirpo {
namespace {

using test::InputText;
using test::TempDir;

enum Rec { R4 = 3, R5, R6, R7 };

std::string names(const std::string& input, const std::string& report, const std::string& plot,
                  const std::string& cpt) {
  return "2026.1\nfront end\nfront end\nfront end\n" + input + "\n" + report + "\n" + plot + "\n" +
         cpt + "\n";
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The plot header's row count and the rows of the first table agree even for
// a print interval at the largest 32-bit integer.
TEST(BadInput, HugePrintIntervalCountsItsRowsWithoutOverflow) {
  TempDir dir("huge-interval");
  InputText input = test::englishPipeInput();
  input.lines[R4] = "1 2147483647 4 0";
  test::writeCase(dir.path(), input.text());
  const test::RunOutcome outcome = test::runCase(dir.path());
  ASSERT_EQ(outcome.status, 0) << outcome.console;
  const auto plot = test::splitLines(test::readFile(dir / "plot.plt"));
  ASSERT_GE(plot.size(), 3u);
  EXPECT_EQ(plot[0], " 1 2 1 4");  // one table of two rows: the head and the tip
  EXPECT_TRUE(contains(plot[2], "60.00")) << plot[2];  // the tip row
}

// A pile whose total length does not exceed its stickup has nothing below
// ground to compute: refused before any computation, naming both lengths.
TEST(BadInput, PileWithoutLengthBelowGroundIsRefused) {
  for (const char* record5 : {"0 0 24 23 29000000 5 85", "0 0 24 23 29000000 -1e308 0",
                              "0 0 24 23 29000000 40 40"}) {
    TempDir dir("no-length");
    InputText input = test::englishPipeInput();
    input.lines[R5] = record5;
    test::writeCase(dir.path(), input.text());
    const test::RunOutcome outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 1) << record5 << outcome.console;
    const std::string report = test::readFile(dir / "report.out");
    EXPECT_TRUE(contains(report, "THE PILE HAS NO LENGTH BELOW THE GROUND SURFACE")) << record5;
    EXPECT_FALSE(contains(report, "COMPUTATION RESULT")) << record5;
    EXPECT_EQ(test::readFile(dir / "plot.plt"), "") << record5;
  }
}

// Only regular files are read: a folder, a device or a pipe given as the
// input or CPT data file is refused by name with status 2 (and /dev/zero
// would never end).
TEST(BadInput, InputThatIsNoRegularFileIsRefusedByName) {
  struct Case {
    const char* what;
    std::string input, cpt;
  };
  TempDir dir("not-regular");
  test::writeFile(dir / "input.dat", test::englishPipeInput().text());
  test::writeFile(dir / "cpt.dat", "0 0\n");
  test::fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  const Case cases[] = {{"folder as input", "folder", "cpt.dat"},
                        {"device as input", "/dev/zero", "cpt.dat"},
                        {"pipe as input", "pipe", "cpt.dat"},
                        {"folder as CPT file", "input.dat", "folder"}};
  for (const Case& c : cases) {
    test::writeFile(dir / "names.dat", names(c.input, "report.out", "plot.plt", c.cpt));
    const test::RunOutcome outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2) << c.what << outcome.console;
    EXPECT_TRUE(contains(outcome.console, "is not a regular file")) << c.what << outcome.console;
  }
}

// An output file that is also an input (or the other output) would destroy
// it: the run ends before any file is opened for writing, naming both.
TEST(BadInput, OutputPathsThatClashWithAnotherFileTouchNothing) {
  struct Case {
    const char* what;
    const char* report;
    const char* plot;
    const char* cpt;
  };
  const Case cases[] = {{"report is the input", "input.dat", "plot.plt", "cpt.dat"},
                        {"plot is the input", "report.out", "input.dat", "cpt.dat"},
                        {"plot is the CPT file", "report.out", "cpt.dat", "cpt.dat"},
                        {"report is the plot file", "same.out", "same.out", "cpt.dat"},
                        {"report is the input by another path", "./sub/../input.dat", "plot.plt", "cpt.dat"}};
  for (const Case& c : cases) {
    TempDir dir("clash");
    const std::string inputText = test::englishPipeInput().text();
    test::writeFile(dir / "input.dat", inputText);
    test::writeFile(dir / "cpt.dat", "0 0\n");
    test::fs::create_directory(dir / "sub");
    test::writeFile(dir / "names.dat", names("input.dat", c.report, c.plot, c.cpt));
    const test::RunOutcome outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2) << c.what << outcome.console;
    EXPECT_TRUE(contains(outcome.console, "ARE THE SAME FILE")) << c.what << outcome.console;
    EXPECT_EQ(test::readFile(dir / "input.dat"), inputText) << c.what;
    EXPECT_EQ(test::readFile(dir / "cpt.dat"), "0 0\n") << c.what;
    EXPECT_FALSE(test::fs::exists(dir / "same.out")) << c.what;
    EXPECT_FALSE(test::fs::exists(dir / "plot.plt")) << c.what;
  }
}

// A path of more than 255 characters is used as given, never cut to another.
TEST(BadInput, LongPathsAreUsedWhole) {
  TempDir dir("long-path");
  const std::string first(150, 'a');
  const std::string second(150, 'b');
  test::fs::create_directories(dir / first / second);
  const std::string longName = first + "/" + second + "/report.out";  // 312 characters
  test::writeFile(dir / "input.dat", test::englishPipeInput().text());
  test::writeFile(dir / "cpt.dat", "0 0\n");
  test::writeFile(dir / "names.dat", names("input.dat", longName, "plot.plt", "cpt.dat"));
  const test::RunOutcome outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 0) << outcome.console;
  EXPECT_TRUE(test::fs::exists(dir / longName));
}

// Each failure says what it is.
TEST(BadInput, FilesThatCannotBeCreatedOrReadSayWhatTheyAre) {
  TempDir dir("say-what");
  test::writeFile(dir / "input.dat", test::englishPipeInput().text());
  test::writeFile(dir / "cpt.dat", "0 0\n");
  test::writeFile(dir / "names.dat", names("input.dat", "report.out", "missing/plot.plt", "cpt.dat"));
  test::RunOutcome outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(contains(outcome.console, "THE PLOT DATA FILE CANNOT BE CREATED")) << outcome.console;
  EXPECT_FALSE(contains(outcome.console, "INPUT CANNOT BE READ")) << outcome.console;

  TempDir folder("names-folder");
  test::fs::create_directory(folder / "names.dat");
  outcome = test::runCase(folder.path());
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(contains(outcome.console, "names.dat")) << outcome.console;
  EXPECT_TRUE(contains(outcome.console, "is not a regular file")) << outcome.console;
}

}  // namespace
}  // namespace zirpo
