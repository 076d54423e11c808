// Input a hostile or careless user could give: the run must never lose a
// file, hang, overflow or report a run without results as completed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/TestSupport.h"

namespace zirpo {
namespace {

using test::InputText;
using test::TempDir;

enum Rec { R4 = 3, R5, R6, R7, R8, R9, R10a1, R11 = 17, R12, R13, R14, R15 };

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

// A negative count was taken as 0 and the run failed later on an unrelated
// line: it is refused where it is read, naming the record and the count.
TEST(BadInput, NegativeCountsAreRefusedWhereTheyAreRead) {
  struct Case {
    const char* what;
    int record;
    const char* text;
    const char* cpt;
    const char* message;
  };
  const Case cases[] = {
      {"soil records", R4, "1 5 -4 0", "0 0\n",
       "input.dat, record 4: the number of soil records N is -4: a count cannot be negative"},
      {"t-z depths", R11, "1\n-1", "0 0\n",
       "input.dat, record 11a: the number of t-z curve depths NP is -1: a count cannot be negative"},
      {"cross-section points", R14, "-2 1", "0 0\n",
       "input.dat, record 14: the number of cross-section points M is -2: a count cannot be negative"},
      {"CPT points", R4, "1 5 4 0", "0 -3\n",
       "cpt.dat, record 1: the number of CPT points K is -3: a count cannot be negative"},
  };
  for (const Case& c : cases) {
    TempDir dir("negative-count");
    InputText input = test::englishPipeInput();
    input.lines[static_cast<std::size_t>(c.record)] = c.text;
    test::writeCase(dir.path(), input.text(), c.cpt);
    const test::RunOutcome outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2) << c.what << outcome.console;
    EXPECT_TRUE(contains(outcome.console, c.message)) << c.what << outcome.console;
    EXPECT_TRUE(contains(test::readFile(dir / "report.out"), c.message)) << c.what;
  }
}

// Values outside their documented lists keep their documented effect (the
// report is the one the same value always gave) but the console names them.
TEST(BadInput, ValuesOutsideTheirListsAreNamedInAConsoleWarning) {
  struct Case {
    const char* what;
    int record;
    const char* text;
    const char* cpt;
    const char* warning;
  };
  const Case cases[] = {
      {"method switch 2", R8, "0 0 0 2 0 0 0 0 0", "0 0\n",
       "WARNING: RECORD 8, METHOD SWITCH 4 IS 2: OUTSIDE 0 OR 1 (USED AS READ)"},
      {"tip condition 7", R4, "1 5 4 7", "0 0\n",
       "WARNING: RECORD 4, TIP CONDITION IS 7: OUTSIDE 0 OR 1 (USED AS READ)"},
      {"load-transfer method 12", R7, "0 1 1 0 12 0 0", "0 0\n",
       "WARNING: RECORD 7, METHOD FOR UNIT LOAD TRANSFERS IS 12: OUTSIDE 1 TO 9 (USED AS READ)"},
      {"plug condition 3", R13, "0 3 0", "0 0\n",
       "WARNING: RECORD 13, PLUG CONDITION IS 3: OUTSIDE 0 TO 2 (USED AS READ)"},
      {"CPT points out of depth order", R4, "1 5 4 0", "0 3\n0 100000\n5 200000\n4 300000\n",
       "WARNING: CPT DATA FILE, CPT POINT 3 AT DEPTH      4.00 FT. LIES ABOVE POINT 2 AT      5.00 FT. "
       "(USED AS READ)"},
  };
  for (const Case& c : cases) {
    TempDir dir("warning");
    InputText input = test::englishPipeInput();
    input.lines[static_cast<std::size_t>(c.record)] = c.text;
    test::writeCase(dir.path(), input.text(), c.cpt);
    const test::RunOutcome outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 0) << c.what << outcome.console;
    EXPECT_TRUE(contains(outcome.console, c.warning)) << c.what << outcome.console;
    EXPECT_EQ(outcome.record.warningCount, 1) << c.what << outcome.console;
    EXPECT_FALSE(contains(test::readFile(dir / "report.out"), "WARNING: RECORD")) << c.what;
  }
}

// An increment that does not divide the embedded length keeps the
// documented computation (the last node lies above the tip); the console
// names both lengths and the depth of the last node, the run record gives it.
TEST(BadInput, IncrementThatDoesNotDivideTheEmbeddedLengthIsNamed) {
  TempDir dir("increment-above-tip");
  InputText input = test::englishPipeInput();
  input.lines[R5] = "0 0 24 23 29000000 80 0";
  input.lines[R7] = "0 30 1 0 4 0 0";
  input.lines[R4] = "1 1 4 0";
  input.lines[R9] = "90 0";
  test::writeCase(dir.path(), input.text());
  const test::RunOutcome outcome = test::runCase(dir.path());
  ASSERT_EQ(outcome.status, 0) << outcome.console;
  EXPECT_TRUE(contains(outcome.console,
                       "WARNING: THE INCREMENT OF PILE LENGTH   30.0000 FT. DOES NOT DIVIDE THE "
                       "EMBEDDED LENGTH     80.00 FT.: THE LAST COMPUTATION NODE, WHOSE ROW THE TABLES "
                       "GIVE AS THE PILE TIP, LIES AT     60.00 FT."))
      << outcome.console;
  EXPECT_DOUBLE_EQ(outcome.record.lastNodeAboveTip, 60.0);

  // A dividing increment: no warning, the tip itself.
  TempDir whole("increment-at-tip");
  test::writeCase(whole.path(), test::englishPipeInput().text());
  const test::RunOutcome atTip = test::runCase(whole.path());
  EXPECT_FALSE(contains(atTip.console, "WARNING")) << atTip.console;
  EXPECT_LT(atTip.record.lastNodeAboveTip, 0.0);
  EXPECT_EQ(atTip.record.warningCount, 0);
}

// The run-file list itself is no place for a report or plot data file.
TEST(BadInput, OutputPathsNamingTheRunFileListTouchNothing) {
  for (const auto& [report, plot] : {std::pair<const char*, const char*>{"names.dat", "plot.plt"},
                                     {"report.out", "./names.dat"}}) {
    TempDir dir("clash-names");
    test::writeFile(dir / "input.dat", test::englishPipeInput().text());
    test::writeFile(dir / "cpt.dat", "0 0\n");
    const std::string list = names("input.dat", report, plot, "cpt.dat");
    test::writeFile(dir / "names.dat", list);
    const test::RunOutcome outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2) << report << plot << outcome.console;
    EXPECT_TRUE(contains(outcome.console, "AND THE RUN-FILE LIST \"names.dat\" ARE THE SAME FILE"))
        << outcome.console;
    EXPECT_EQ(test::readFile(dir / "names.dat"), list);
    EXPECT_TRUE(outcome.record.outputFailed);
    EXPECT_FALSE(outcome.record.reportWritten);
  }
}

// A byte-order mark an editor put at the start of a file is no text: the
// run gives the report it gives without one.
TEST(BadInput, LeadingByteOrderMarksAreSkipped) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string cpt = "0 2\n0 10\n100 20\n";
  TempDir dir("byte-order-mark");
  test::writeCase(dir.path(), test::englishPipeInput().text(), cpt);
  ASSERT_EQ(test::runCase(dir.path()).status, 0);
  const std::string plainReport = test::readFile(dir / "report.out");

  test::writeCase(dir.path(), mark + test::englishPipeInput().text(), mark + cpt);
  test::writeFile(dir / "names.dat", mark + test::namesDat());
  const test::RunOutcome outcome = test::runCase(dir.path());
  ASSERT_EQ(outcome.status, 0) << outcome.console;
  EXPECT_EQ(test::firstDifference(plainReport, test::readFile(dir / "report.out")), "");
  EXPECT_FALSE(contains(outcome.console, mark));
}

// A run whose report or plot data file cannot be written completely (here:
// a file size limit, as a full disk) leaves the earlier files as they were
// and no temporary file behind. The run goes in a child process: the limit
// belongs to the whole process.
TEST(BadInput, OutputThatCannotBeWrittenLeavesTheEarlierFiles) {
  TempDir dir("file-limit");
  test::writeCase(dir.path(), test::englishPipeInput().text());
  test::writeFile(dir / "report.out", "earlier report\n");
  test::writeFile(dir / "plot.plt", "earlier plot\n");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const test::RunOutcome outcome = test::runCase(dir.path());
    const bool said = contains(outcome.console, "THE REPORT COULD NOT BE WRITTEN COMPLETELY") &&
                      contains(outcome.console, "EARLIER FILES OF THEIR NAMES ARE LEFT AS THEY WERE");
    _exit(outcome.status == 2 && said && outcome.record.outputFailed ? 0 : 1);
  }
  int waitStatus = 0;
  ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
  EXPECT_TRUE(WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0);
  EXPECT_EQ(test::readFile(dir / "report.out"), "earlier report\n");
  EXPECT_EQ(test::readFile(dir / "plot.plt"), "earlier plot\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : test::fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 5);  // names.dat, input.dat, cpt.dat and the two earlier outputs

  // Without the limit the same run replaces both.
  const test::RunOutcome outcome = test::runCase(dir.path());
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(outcome.record.reportWritten);
  EXPECT_TRUE(contains(test::readFile(dir / "report.out"), "API"));
}

// Where the mistake is: the count a record announced against what was found,
// and the line of names.dat that named a file that cannot be opened.
TEST(BadInput, MessagesSayWhereTheMistakeIs) {
  struct Case {
    const char* what;
    bool withInput;
    std::string record4;
    const char* cpt;
    std::string message;  // {LIST}: the absolute path of names.dat
  };
  const Case cases[] = {
      {"more soil records announced than given", true, "1 5 10 0", "0 0\n",
       "input.dat: the file ends before record 10b of soil record 5 is complete (value 5 of 14); "
       "record 4 announced 10 soil records and only 4 were found"},
      {"more CPT points announced than given", true, "1 5 4 0", "0 3\n0 10\n",
       "cpt.dat: the file ends before record 2 of CPT point 2; record 1 announced 3 CPT points and "
       "only 1 was found"},
      {"a missing input data file", false, "", "0 0\n",
       "cannot open the input data file \"input.dat\" (named on line 5 of {LIST})"},
      {"a missing CPT data file", true, "1 5 4 0", nullptr,
       "cannot open the CPT data file \"cpt.dat\" (named on line 8 of {LIST})"},
  };
  for (const Case& c : cases) {
    TempDir dir("where");
    InputText input = test::englishPipeInput();
    if (!c.record4.empty()) input.lines[R4] = c.record4;
    test::writeCase(dir.path(), input.text(), c.cpt ? c.cpt : "");
    if (!c.withInput) test::fs::remove(dir / "input.dat");
    if (!c.cpt) test::fs::remove(dir / "cpt.dat");
    std::string message = c.message;
    const std::size_t list = message.find("{LIST}");
    if (list != std::string::npos) {
      message.replace(list, 6, (test::fs::canonical(dir.path()) / "names.dat").string());
    }
    const test::RunOutcome outcome = test::runCase(dir.path());
    EXPECT_EQ(outcome.status, 2) << c.what << outcome.console;
    EXPECT_TRUE(contains(outcome.console, message)) << c.what << "\n" << message << "\n" << outcome.console;
    EXPECT_TRUE(contains(test::readFile(dir / "report.out"), message)) << c.what;
  }

  // Names the console gave are said to come from there.
  TempDir dir("where-console");
  test::writeFile(dir / "names.dat", "2026.1\nfront end\nfront end\nfront end\n");
  const test::RunOutcome outcome = test::runCase(dir.path(), "missing.dat\nreport.out\nplot.plt\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(contains(outcome.console, "cannot open the input data file \"missing.dat\" (named at the console)"))
      << outcome.console;
}

// Plausibility warnings go to the console and the run record only: the
// report and the plot data file are those of the same input without them.
TEST(BadInput, PlausibilityWarningsLeaveReportAndPlotFileAlone) {
  TempDir dir("plausibility");
  InputText input = test::englishPipeInput();
  input.lines[R10a1 + 5] = "0 0 1.0 0.8 1 20 0 0 0 1 1 0 0 0";  // su typed in ksf where psf are read
  test::writeCase(dir.path(), input.text());
  const test::RunOutcome outcome = test::runCase(dir.path());
  ASSERT_EQ(outcome.status, 0) << outcome.console;
  EXPECT_TRUE(contains(outcome.console,
                       "WARNING: SOIL RECORD 3 (RECORD 10B), UNDRAINED SHEAR STRENGTH IS 1 PSF: FAR OUTSIDE "
                       "20 TO 25000 PSF (IS IT GIVEN IN PSF?)"))
      << outcome.console;
  EXPECT_EQ(outcome.record.warningCount, 2) << outcome.console;  // undrained and remolded
  for (const char* file : {"report.out", "plot.plt"}) {
    EXPECT_FALSE(contains(test::readFile(dir / file), "WARNING")) << file;
    EXPECT_FALSE(contains(test::readFile(dir / file), "FAR OUTSIDE")) << file;
  }
}

}  // namespace
}  // namespace zirpo
