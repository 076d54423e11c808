/*
 * Runs whole pile analyses on case folders and checks what they leave behind: exit status, console
 * text, report and plot file. A typical test takes a valid set of input records, replaces one or a
 * few lines by index, writes the case to a temporary folder, runs it there and reads the files
 * back. Status 0 means the run completed, 1 that a check on readable input stopped it, and 2 that
 * a file or its content could not be read. The last tests compare runs with each other, across
 * processes and against the in-memory analysis, so they depend on equal report times and on
 * masking the folder path.
 */
#include "edge/RunSequence.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "support/TestSupport.h"
#include "zirpo/analysis.hpp"

namespace zirpo::internal {
namespace {

using test::InputText;
using test::TempDir;

enum Rec { R4 = 3, R5, R6, R7, R8, R9, R10a1, R10b1 };

// The report in dir against an expected file, {DIR} standing for dir.
void expectReport(const std::string& golden, const test::fs::path& dir) {
  // The comparison yields a description of the first mismatch and an empty string on equality, so
  // a failing EXPECT_EQ prints the difference itself.
  const std::string difference = test::compareWithExpectedFile(
      test::testDataDir() / "golden" / golden, test::readFile(dir / "report.out"), dir);
  EXPECT_EQ(difference, "") << golden;
}

// The report with its path line (it names the run folder) masked.
std::string withPathLineMasked(const std::string& report) {
  const std::string label = "     Path to file locations      : ";
  std::string masked;
  for (const auto& line : test::splitLines(report)) {
    // rfind with start position 0 can match only at the beginning of the line, which makes it a
    // prefix test. The label is kept and only the folder after it is replaced, so a missing or
    // misspelt label still shows up as a difference.
    masked += line.rfind(label, 0) == 0 ? label + "<run folder>" : line;
    // Each line gets a newline, the last one too, whatever the report ended with. Compare a masked
    // report only with another masked one.
    masked += '\n';
  }
  return masked;
}

TEST(RunSequence, StopByTheDeepestSoilCheckLeavesHeaderMessageAndEmptyPlot) {
  const test::FixedReportTime reportTime;  // the date and time in the expected report
  TempDir dir("deepest");
  InputText input = test::englishPipeInput();
  input.lines[R9] = "50 0";  // soil records reach 100 ft, the profile only 50
  test::writeCase(dir.path(), input.text());
  // Old content is planted so that the checks below can tell a plot file that was emptied from one
  // that was left alone; the separate exists check rules out one that was merely deleted.
  test::writeFile(dir / "plot.plt", "left by an earlier run\n");

  const auto outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 1);
  expectReport("header/stopped-by-deepest-soil.out", dir.path());
  EXPECT_TRUE(test::fs::exists(dir / "plot.plt"));
  EXPECT_EQ(test::fs::file_size(dir / "plot.plt"), 0u);
  // This check stops the run before it announces that it proceeds. The increment limit and the
  // load transfer check, tested further down, stop it after that line.
  EXPECT_EQ(outcome.console.find("COMPUTATION IS PROCEEDING"), std::string::npos);
  // The console says why as well.
  EXPECT_NE(outcome.console.find("          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL "
                                 "PROFILE   50.00 FT.\n          IS LESS THAN PILE EMBEDDED LENGTH"),
            std::string::npos)
      << outcome.console;
}

TEST(RunSequence, StopByTheSoilRecordCheckSaysWhyOnTheConsoleAndInTheReport) {
  TempDir dir("records");
  InputText input = test::englishPipeInput();
  // Index 9 + 6 = 15 is record 10a of the fourth soil record, since each soil record takes two
  // lines. Record 9 is lowered to 63 as well, so both the soil records and the profile depth end
  // short of the 64 ft needed, and both messages are due.
  input.lines[R10a1 + 6] = "63 2 0.8 55 0 0";  // last record at 63 ft, 64 ft needed
  input.lines[R9] = "63 0";
  test::writeCase(dir.path(), input.text());
  const auto outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.console.find("\n\n\n          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL "
                                 "INFORMATION\n          WAS PROVIDED AT THE DEPTH      64.00 FT.\n"),
            std::string::npos)
      << outcome.console;
  // One unbroken string, so the search also proves that the two messages follow each other in this
  // order with nothing between them.
  const std::string both =
      "\n\n\n          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\n"
      "          WAS PROVIDED AT THE DEPTH      64.00 FT.\n"
      "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \n"
      "           PILE LENGTH PLUS TWO PILE DIAMETERS\n"
      "          THE LAST SOIL RECORD (SOIL RECORD   4, RECORD 10A, DEPTH Z) IS AT     63.00 FT.\n"
      "\n\n          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   63.00 FT.\n";
  const std::string report = test::readFile(dir / "report.out");
  EXPECT_NE(report.find(both), std::string::npos) << report;
  EXPECT_NE(outcome.console.find(both), std::string::npos) << outcome.console;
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

TEST(RunSequence, TooManyIncrementsStopsAfterTheEchoWithItsMessage) {
  TempDir dir("limit");
  InputText input = test::englishPipeInput();
  // The 24 in diameter is 2 ft, so 40 ft of pile plus two diameters needs soil to 44 ft. The 50.11
  // ft of record 9 covers that, which lets the run get past the soil depth checks and reach the
  // increment limit.
  input.lines[R5] = "0 0 24 23 29000000 40 0";  // needs soil to 44 ft
  input.lines[R7] = "0 0.1 1 0 4 0 0";
  // 50.11 / 0.1 is 501.1, one increment over the limit of 500. The extra 0.01 ft keeps the
  // quotient clear of a whole number, where a tiny floating-point error could change the count.
  input.lines[R9] = "50.11 0";                  // 501 increments of 0.1 ft
  test::writeCase(dir.path(), input.text());
  const auto outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 1);
  const std::string tooManyIncrements =
      "\n\n YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN\n"
      " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \n"
      " SEGMENT OR CONSULT VASKOR, INC. FOR CHANGING THE DEFAULT VALUE\n";
  const std::string report = test::readFile(dir / "report.out");
  // The sizes are unsigned: with a report shorter than the message the subtraction below would
  // wrap around and substr would throw. The assertion ends the test with a plain failure instead.
  ASSERT_GE(report.size(), tooManyIncrements.size());
  // Comparing the tail, rather than searching, proves that nothing is written to the report after
  // the message.
  EXPECT_EQ(report.substr(report.size() - tooManyIncrements.size()), tooManyIncrements);
  EXPECT_NE(outcome.console.find("COMPUTATION IS PROCEEDING........\n" + tooManyIncrements),
            std::string::npos)
      << outcome.console;
}

// A method chosen for the unit load transfers that the run does not compute
// stops the run where the increment-limit stop would, after the echo.
TEST(RunSequence, UncomputedLoadTransferMethodStopsAfterTheEcho) {
  const std::string notComputed =
      "\n\n          COMPUTATION DOES NOT PROCEED BECAUSE THE METHOD CHOSEN FOR UNIT LOAD "
      "TRANSFERS IS NOT COMPUTED:\n";
  struct Case {
    const char* name;
    const char* record7;
    const char* sandRecord;  // record 10b of the first sand record
    int status;
    std::string reason;  // second line of the message; empty: no stop
  };
  // The two texts differ only in their eighth value, 0 against 500, the user's unit friction. The
  // cases below keep pointers from c_str(), so both strings must stay alive and unchanged until
  // the loop ends.
  const std::string noUser = "2000 100000 0 20 0 0 0 0 0 1 1 0 0 0";
  const std::string withUser = "2000 100000 0 20 0 0 0 500 0 1 1 0 0 0";  // 500 psf
  // Value 5 of record 7 picks the method and value 6 is the CPT switch. The case with switch 2
  // shows that the switch is compared with 1, not merely tested for being nonzero. The last two
  // cases must complete: one supplies the user value, the other chooses no method.
  const Case cases[] = {
      {"cone method, CPT switch 0", "0 1 1 0 7 0 0", noUser.c_str(), 1,
       "          RECORD 7 VALUE 5 IS 7, A CPT-BASED METHOD, AND THE CPT SWITCH (RECORD 7 VALUE 6) "
       "IS NOT 1\n"},
      {"cone method, CPT switch 2", "0 1 1 0 9 2 0", noUser.c_str(), 1,
       "          RECORD 7 VALUE 5 IS 9, A CPT-BASED METHOD, AND THE CPT SWITCH (RECORD 7 VALUE 6) "
       "IS NOT 1\n"},
      {"user method without user values", "0 1 1 0 5 0 0", noUser.c_str(), 1,
       "          RECORD 7 VALUE 5 IS 5, THE USER-SPECIFIED METHOD, AND NO SOIL RECORD GIVES A "
       "UNIT LOAD TRANSFER\n"},
      {"user method with a user unit friction", "0 1 1 0 5 0 0", withUser.c_str(), 0, ""},
      {"no method chosen", "0 1 1 0 0 0 0", noUser.c_str(), 0, ""},
  };
  for (const Case& c : cases) {
    TempDir dir("transfer-method");
    InputText input = test::englishPipeInput();
    input.lines[R7] = c.record7;
    input.lines[R10b1] = c.sandRecord;
    test::writeCase(dir.path(), input.text());
    const auto outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, c.status) << c.name << outcome.console;
    const std::string report = test::readFile(dir / "report.out");
    if (c.reason.empty()) {
      EXPECT_EQ(report.find("COMPUTATION DOES NOT PROCEED"), std::string::npos) << c.name;
      continue;
    }
    const std::string message = notComputed + c.reason;
    ASSERT_GE(report.size(), message.size()) << c.name;
    EXPECT_EQ(report.substr(report.size() - message.size()), message) << c.name;
    // The input echo stands right before it.
    EXPECT_NE(report.find("SOIL"), std::string::npos) << c.name;
    EXPECT_NE(outcome.console.find("COMPUTATION IS PROCEEDING........\n" + message), std::string::npos)
        << c.name << outcome.console;
    EXPECT_EQ(test::readFile(dir / "plot.plt"), "") << c.name;
  }
}

TEST(RunSequence, UnreadableInputEndsWithStatusTwoAndSaysWhere) {
  struct Case {
    const char* what;
    int line;
    const char* text;
    const char* expected;
  };
  // The first text has a capital letter O in "2O" where a digit belongs. In the second, the third
  // value of record 4, the number of soil records, is 99.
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
    // The folder is empty. Without names.dat the run has no name for its report, so the console is
    // the only place for the message and no report.out may appear.
    const auto outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.console.find("names.dat"), std::string::npos);
    EXPECT_FALSE(test::fs::exists(dir / "report.out"));
  }
  {
    TempDir dir("no-input");
    test::writeFile(dir / "names.dat", test::namesDat());
    // The CPT file is supplied so that the input file is the only one missing. The report's name
    // is known here, so the message is expected in the report.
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
  // The list ends with the plot file and names no CPT file. The run then asks on the console, and
  // the three lines passed to runCase answer its questions; it completes although the folder holds
  // no cpt.dat.
  test::writeFile(dir / "names.dat", "1.0\na\nb\nc\ninput.dat\nreport.out\nplot.plt\n");
  test::writeFile(dir / "input.dat", test::englishPipeInput().text());
  const auto answered = test::runCase(dir.path(), "input.dat\nreport.out\nplot.plt\n");
  EXPECT_EQ(answered.status, 0) << answered.console;
  EXPECT_NE(answered.console.find("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE."),
            std::string::npos);

  TempDir silent("silent");
  test::writeFile(silent / "names.dat", "1.0\na\nb\nc\n");
  // With nothing to read on the console, the request for a name meets the end of input and must
  // end the run with status 2 instead of waiting or asking again.
  const auto noConsole = test::runCase(silent.path(), "");
  EXPECT_EQ(noConsole.status, 2);
  EXPECT_NE(noConsole.console.find("end of input"), std::string::npos);
}

TEST(RunSequence, SecondRunInTheSameProcessMatchesAFreshOne) {
  // Run A, then B, then A again: the two A reports are identical, and B's
  // report and plot file, written after A in this process, are those the
  // zirpo command writes for B in a fresh process (report path line masked:
  // the two run folders differ).
  const test::FixedReportTime reportTime;  // one date for every run, the child's too
  TempDir a("repeat-a");
  TempDir b("repeat-b");
  test::writeCase(a.path(), test::englishPipeInput().text());
  InputText other = test::englishPipeInput();
  other.lines[R4] = "1 5 4 1";
  test::writeCase(b.path(), other.text());
  ASSERT_EQ(test::runCase(a.path()).status, 0);
  // Copied now because the second run of A overwrites the files in the same folder. Sharing that
  // folder is also why the two A reports can be compared without masking.
  const std::string firstA = test::readFile(a / "report.out");
  const std::string firstPlot = test::readFile(a / "plot.plt");
  ASSERT_EQ(test::runCase(b.path()).status, 0);
  const std::string reportB = test::readFile(b / "report.out");
  const std::string plotB = test::readFile(b / "plot.plt");
  ASSERT_EQ(test::runCase(a.path()).status, 0);
  EXPECT_EQ(test::readFile(a / "report.out"), firstA);
  EXPECT_EQ(test::readFile(a / "plot.plt"), firstPlot);

  TempDir fresh("fresh-b");
  // The case gets a folder of its own below the temporary one, so the child's console.txt stays
  // outside the folder being run.
  const test::fs::path freshB = fresh / "case";
  test::fs::create_directory(freshB);
  test::writeCase(freshB, other.text());
  const int status = test::runZirpoCommand({"run", freshB.string()}, fresh / "console.txt");
  ASSERT_EQ(status, 0) << test::readFile(fresh / "console.txt");
  // Two empty plot files would compare equal, so this makes sure the comparison below has content
  // to work on.
  ASSERT_FALSE(plotB.empty());
  const std::string reportDifference = test::firstDifference(
      withPathLineMasked(test::readFile(freshB / "report.out")), withPathLineMasked(reportB));
  EXPECT_EQ(reportDifference, "") << "report of B after A, against B in a fresh process";
  EXPECT_EQ(test::readFile(freshB / "plot.plt"), plotB)
      << "plot file of B after A, against B in a fresh process";
}

TEST(RunSequence, LargeRunStreamsTheBytesAnInMemoryAnalysisGathers) {
  // The largest legal run: its report and plot data reach their files in
  // many chunks while the tables are written; the files hold exactly the
  // texts the in-memory analysis gathers whole (path line masked: the
  // in-memory run names no folder).
  const test::FixedReportTime reportTime;
  const test::fs::path data = test::testDataDir().parent_path() / "bench" / "data";
  TempDir dir("streamed");
  test::writeCase(dir.path(), test::readFile(data / "largest.in"), test::readFile(data / "largest.cpt"));
  ASSERT_EQ(test::runCase(dir.path()).status, 0);
  const std::string report = test::readFile(dir / "report.out");
  const std::string plot = test::readFile(dir / "plot.plt");
  // Both files must exceed 262,144 bytes. Should the bench data shrink, the test fails here rather
  // than passing without having exercised output in many chunks.
  ASSERT_GT(report.size(), 4 * 65536u);
  ASSERT_GT(plot.size(), 4 * 65536u);

  // Only the path line is masked later, so the file names, version and time set here must equal
  // those of the run on files. The folder stays unset.
  Sources sources;
  sources.input = test::readFile(data / "largest.in");
  sources.cpt = test::readFile(data / "largest.cpt");
  sources.inputFile = "input.dat";
  sources.cptFile = "cpt.dat";
  sources.version = "2026.1";
  sources.time = ReportTime{2016, 3, 5, 14, 7, 9};  // the fixed report time
  const Outcome gathered = analyse(sources);
  ASSERT_EQ(gathered.status, Status::Completed) << gathered.message;
  EXPECT_EQ(test::firstDifference(withPathLineMasked(gathered.report), withPathLineMasked(report)), "");
  EXPECT_EQ(gathered.plotData, plot);
  EXPECT_FALSE(gathered.tables.empty());  // results as data where they are asked for
}

// An edge that draws the run (zirpo run --plots) asks the file edge for the
// results as data: they equal an in-memory analysis' (capacity tables, load
// settlement, what the picture page takes from the input), the texts left to
// the files.
TEST(RunSequence, GivesTheResultsAsDataWhenAsked) {
  const test::fs::path golden = test::testDataDir() / "golden" / "cone" / "si-open";
  TempDir dir("results-as-data");
  test::writeCase(dir.path(), test::readFile(golden / "input.dat"), test::readFile(golden / "cpt.dat"));
  Outcome results;
  {
    // runAnalysis is given no folder, so the case is found through the working directory. The
    // inner block limits the change to the run itself, also when the assertion in it returns
    // early.
    test::ScopedWorkingDir inCase(dir.path());
    std::ostringstream out;
    std::istringstream in;
    Console console{out, in};
    auto model = std::make_unique<AnalysisModel>();
    ASSERT_EQ(runAnalysis(*model, console, nullptr, &results), 0) << out.str();
  }
  Sources sources;
  sources.input = test::readFile(golden / "input.dat");
  sources.cpt = test::readFile(golden / "cpt.dat");
  // The reports are not compared, so any fixed time will do; leaving it unset would make the
  // analysis read the clock.
  sources.time = ReportTime{};
  const Outcome analysed = analyse(sources);
  EXPECT_EQ(results.status, Status::Completed);
  EXPECT_TRUE(results.report.empty());
  EXPECT_TRUE(results.plotData.empty());
  // Equal table and row counts are asserted first because the loop indexes both results with the
  // same t and compares their last rows.
  ASSERT_EQ(results.tables.size(), analysed.tables.size());
  for (std::size_t t = 0; t < results.tables.size(); ++t) {
    ASSERT_EQ(results.tables[t].rows.size(), analysed.tables[t].rows.size());
    EXPECT_EQ(results.tables[t].title, analysed.tables[t].title);
    EXPECT_EQ(results.tables[t].rows.back().capacity, analysed.tables[t].rows.back().capacity);
  }
  ASSERT_EQ(results.loadSettlement.size(), 13u);
  EXPECT_EQ(results.loadSettlement.back().headLoad, analysed.loadSettlement.back().headLoad);
  EXPECT_EQ(results.title, analysed.title);
  EXPECT_EQ(results.sounding.size(), analysed.sounding.size());
  EXPECT_EQ(results.soilRecordCones.size(), analysed.soilRecordCones.size());
  // Without this, two empty soundings would satisfy the size comparison above.
  EXPECT_FALSE(results.sounding.empty());
}

}  // namespace
}  // namespace zirpo::internal
