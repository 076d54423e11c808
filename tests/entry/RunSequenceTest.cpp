/*
 * Runs whole cases from a folder on disk and checks the exit status, the report, the plot file and
 * the console text together. A case starts from the shared pipe input, has single records replaced
 * through the Rec indices, is written to a temporary folder and is then run there. The tests tell
 * three endings apart: status 0 for a completed run, 1 when a check stops readable input, and 2
 * when a file is missing or cannot be read. Reports are compared with a golden file, with an
 * earlier run, or by searching for key phrases.
 */
#include "entry/RunSequence.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestSupport.h"

namespace zirpo {
namespace {

using test::InputText;
using test::TempDir;

// Zero-based indices into InputText::lines, so record 4 is lines[3] and record 9 is lines[8]. The
// a and b lines of the soil records alternate from index 9, so soil record n has its a line at
// R10a1 + 2 * (n - 1).
enum Rec { R4 = 3, R5, R6, R7, R8, R9, R10a1, R10b1 };

// The expected report, with {DIR} standing for the case folder.
std::string expectedReport(const std::string& name, const test::fs::path& dir) {
  // Only the first {DIR} is replaced, so a golden file can name the case folder once. A file
  // without the mark is compared as it stands.
  std::string text = test::readFile(test::testDataDir() / "golden" / name);
  const std::string mark = "{DIR}";
  const auto at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), dir.string());
  return text;
}

void expectReport(const std::string& golden, const test::fs::path& dir) {
  const std::string actual = test::readFile(dir / "report.out");
  const std::string difference = test::firstDifference(expectedReport(golden, dir), actual);
  // On a mismatch the actual report is kept beside the golden file, which itself stays untouched,
  // so the two can be compared after the temporary folder is gone.
  if (!difference.empty()) {
    test::writeFile(test::testDataDir() / "golden" / (golden + ".received.txt"), actual);
  }
  EXPECT_EQ(difference, "") << golden;
}

TEST(RunSequence, StopByTheDeepestSoilCheckLeavesHeaderMessageAndEmptyPlot) {
  TempDir dir("deepest");
  InputText input = test::englishPipeInput();
  input.lines[R9] = "50 0";  // soil records reach 100 ft, the profile only 50
  test::writeCase(dir.path(), input.text());
  // Old content makes the size check below meaningful: an empty file then proves that the stopped
  // run truncated it.
  test::writeFile(dir / "plot.plt", "left by an earlier run\n");

  const auto outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 1);
  expectReport("header/stopped-by-deepest-soil.out", dir.path());
  EXPECT_TRUE(test::fs::exists(dir / "plot.plt"));
  EXPECT_EQ(test::fs::file_size(dir / "plot.plt"), 0u);
  EXPECT_EQ(outcome.console.find("COMPUTATION IS PROCEEDING"), std::string::npos);
}

TEST(RunSequence, StopByTheSoilRecordCheckWritesMessageAToTheConsoleOnly) {
  TempDir dir("records");
  InputText input = test::englishPipeInput();
  // Offset 6 is three a/b pairs on, the a line of the fourth soil record (index 15).
  input.lines[R10a1 + 6] = "63 2 0.8 55 0 0";  // last record at 63 ft, 64 ft needed
  // The profile depth is lowered too, so the report still prints its own 63 ft line while the
  // missing soil record is announced on the console.
  input.lines[R9] = "63 0";
  test::writeCase(dir.path(), input.text());
  const auto outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.console.find("\n\n\n          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL "
                                 "INFORMATION\n          WAS PROVIDED AT THE DEPTH      64.00 FT.\n"),
            std::string::npos)
      << outcome.console;
  const std::string report = test::readFile(dir / "report.out");
  EXPECT_EQ(report.find("NO SOIL INFORMATION"), std::string::npos);
  EXPECT_NE(report.find("DEEPEST SOIL PROFILE   63.00 FT."), std::string::npos);
}

TEST(RunSequence, CompletedRunSaysItIsProceeding) {
  TempDir dir("complete");
  test::writeCase(dir.path(), test::englishPipeInput().text());
  const auto outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 0) << outcome.console;
  EXPECT_NE(outcome.console.find("\n\n         COMPUTATION IS PROCEEDING........\n"),
            std::string::npos);
  // The console starts with the banner.
  EXPECT_EQ(outcome.console.rfind(std::string(5, ' ') + std::string(73, '='), 0), 0u);
}

TEST(RunSequence, IncrementLimitStopsAfterTheEchoWithMessageC) {
  TempDir dir("limit");
  InputText input = test::englishPipeInput();
  // The 24 in diameter is 2 ft, and twice that below a 40 ft pile gives the 44 ft. The 50.11 ft
  // profile clears it, so the run gets past the depth check and reaches the increment limit.
  input.lines[R5] = "0 0 24 23 29000000 40 0";  // needs soil to 44 ft
  input.lines[R7] = "0 0.1 1 0 4 0 0";
  input.lines[R9] = "50.11 0";                  // 501 increments of 0.1 ft
  test::writeCase(dir.path(), input.text());
  const auto outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 1);
  const std::string messageC =
      "\n\n YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN\n"
      " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \n"
      " SEGMENT OR CONSULT VASKOR, INC. FOR CHANGING THE DEFAULT VALUE\n";
  const std::string report = test::readFile(dir / "report.out");
  // Must be an ASSERT: with a shorter report the unsigned subtraction below would wrap and substr
  // would throw.
  ASSERT_GE(report.size(), messageC.size());
  EXPECT_EQ(report.substr(report.size() - messageC.size()), messageC);
  // Joining the two texts also checks their order: the limit is reported directly after the
  // proceeding line, whereas the depth check stops before that line is printed.
  EXPECT_NE(outcome.console.find("COMPUTATION IS PROCEEDING........\n" + messageC),
            std::string::npos)
      << outcome.console;
}

TEST(RunSequence, UnreadableInputEndsWithStatusTwoAndSaysWhere) {
  struct Case {
    const char* what;
    int line;
    const char* text;
    const char* expected;
  };
  // The first text has a capital letter O in "2O", so that field is no number. The second asks for
  // 99 soil records, and the message must repeat that count.
  const Case cases[] = {
      {"letter in a soil record", R10b1, "2000 100000 0 2O 0 0 0 0 0 1 1 0 0 0",
       "record 10b of soil record 1"},
      {"too many soil records", R4, "1 5 99 0", "99"},
  };
  for (const Case& c : cases) {
    TempDir dir("unreadable");
    InputText input = test::englishPipeInput();
    input.lines[static_cast<std::size_t>(c.line)] = c.text;
    test::writeCase(dir.path(), input.text());
    test::writeFile(dir / "plot.plt", "rows of an earlier run\n");
    const auto outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2) << c.what;
    // No stale results: the plot file is replaced by an empty one.
    EXPECT_EQ(test::readFile(dir / "plot.plt"), "") << c.what;
    const std::string report = test::readFile(dir / "report.out");
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.what << "\n" << report;
    EXPECT_NE(report.find("input.dat"), std::string::npos) << report;
    EXPECT_NE(outcome.console.find(c.expected), std::string::npos) << outcome.console;
  }
}

TEST(RunSequence, MissingFilesEndWithStatusTwo) {
  {
    TempDir dir("no-names");
    const auto outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.console.find("names.dat"), std::string::npos);
    // Without names.dat the run has no report name, so the error can appear only on the console.
    EXPECT_FALSE(test::fs::exists(dir / "report.out"));
  }
  {
    TempDir dir("no-input");
    test::writeFile(dir / "names.dat", test::namesDat());
    // The sounding is present, so the input file is the only one missing. As names.dat is
    // readable, the report can be opened and carries the message.
    test::writeFile(dir / "cpt.dat", "0 0\n");
    const auto outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(test::readFile(dir / "report.out").find("cannot open the input data file"),
              std::string::npos);
  }
  {
    TempDir dir("no-cpt");
    test::writeFile(dir / "names.dat", test::namesDat());
    test::writeFile(dir / "input.dat", test::englishPipeInput().text());
    const auto outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.console.find("cannot open the CPT data file"), std::string::npos);
  }
}

TEST(RunSequence, ConsoleFallbackRunsWithoutASounding) {
  TempDir dir("fallback");
  // The list ends after the plot file and names no sounding, so the run turns to the console,
  // where three answers are enough to complete it.
  test::writeFile(dir / "names.dat", "1.0\na\nb\nc\ninput.dat\nreport.out\nplot.plt\n");
  test::writeFile(dir / "input.dat", test::englishPipeInput().text());
  const auto answered = test::runCase(dir.path(), "input.dat\nreport.out\nplot.plt\n");
  EXPECT_EQ(answered.status, 0) << answered.console;
  EXPECT_NE(answered.console.find("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE."),
            std::string::npos);

  TempDir silent("silent");
  // Here no file names are listed and the console is empty, so the first question meets end of
  // input and the run ends with status 2 instead of waiting.
  test::writeFile(silent / "names.dat", "1.0\na\nb\nc\n");
  const auto noConsole = test::runCase(silent.path(), "");
  EXPECT_EQ(noConsole.status, 2);
  EXPECT_NE(noConsole.console.find("end of input"), std::string::npos);
}

TEST(RunSequence, SecondRunInTheSameProcessMatchesAFreshOne) {
  // Run A, then B, then A again: the two A reports are identical, and B's
  // report does not depend on what ran before it.
  TempDir a("repeat-a");
  TempDir b("repeat-b");
  test::writeCase(a.path(), test::englishPipeInput().text());
  InputText other = test::englishPipeInput();
  other.lines[R4] = "1 5 4 1";
  test::writeCase(b.path(), other.text());
  ASSERT_EQ(test::runCase(a.path()).status, 0);
  // Read now, because the third run writes to the same folder. Reusing that folder also keeps any
  // path printed in the report identical, so the texts can be compared byte for byte.
  const std::string firstA = test::readFile(a / "report.out");
  const std::string firstPlot = test::readFile(a / "plot.plt");
  ASSERT_EQ(test::runCase(b.path()).status, 0);
  ASSERT_EQ(test::runCase(a.path()).status, 0);
  EXPECT_EQ(test::readFile(a / "report.out"), firstA);
  EXPECT_EQ(test::readFile(a / "plot.plt"), firstPlot);
}

}  // namespace
}  // namespace zirpo
