/*
 * Gives the tests a place to run the analysis and compare its output: guards that set up a folder,
 * working directory or environment variable and put it back on destruction, ready input texts, and
 * runners. A case is written into a folder by writeCase, then run in-process by runCase, which
 * reads the files by relative names from that folder. runZirpoCommand starts the built command as
 * a child process instead. Output goes through splitLines and firstDifference, where an empty
 * string means equal. Working directory and environment belong to the whole process, so tests
 * using those guards can't overlap in threads.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>  // setenv, unsetenv
#include <sys/wait.h>
#include <time.h>    // tzset
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

namespace zirpo::test {

using namespace internal;

// create_directory returns false if the name already exists, so another random name is tried, up
// to 100 times; other failures, such as a missing parent folder, throw at once. path_ is set only
// for a folder this object created, so the destructor never deletes someone else's.
TempDir::TempDir(const std::string& tag) {
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate =
        fs::temp_directory_path() / ("zirpo-" + tag + "-" + std::to_string(seed()));
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

// The error_code overload keeps a failed removal from throwing out of a destructor; what can't be
// deleted stays behind.
TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// previous_ is taken in the initializer list, before the change, or there would be nothing to
// return to.
ScopedWorkingDir::ScopedWorkingDir(const fs::path& dir) : previous_(fs::current_path()) {
  fs::current_path(dir);
}

ScopedWorkingDir::~ScopedWorkingDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// A file that can't be opened reads as an empty string, which compareWithExpectedFile relies on to
// notice a missing file.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A final newline adds no empty line: "a\nb" and "a\nb\n" both give two lines, and empty text
// gives none.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string InputText::text() const {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// The two records at 40 ft make the soil change abruptly from sand to clay. Records 10a and 10b
// repeat, so an index into lines is not the record number: record 11 is at index 17.
InputText englishPipeInput() {
  return {{
      "TEST PILE 1",                           // 1 title
      "A. ENGINEER",                           // 2 designer
      "JOB 7",                                 // 3 job number
      "1 5 4 0",                               // 4 units, print interval, N, open tip
      "0 0 24 23 29000000 60 0",               // 5 P, tip area, OD, ID, E, TL, PSL
      "0 0 0",                                 // 6 enhanced end length, its ID, batter
      "0 1 1 0 4 0 0",                         // 7 ZFL, increment, type, taper, LT method, CPT, factored
      "0 0 0 1 0 0 0 0 0",                     // 8 switches: API
      "100 0",                                 // 9 deepest soil profile, area
      "0 1 0.8 120 30 20",                     // 10a sand
      "2000 100000 0 20 0 0 0 0 0 1 1 0 0 0",  // 10b
      "40 1 0.8 62.6 32 30",                   // 10a sand, submerged
      "2000 100000 0 30 0 0 0 0 0 1 1 0 0 0",  // 10b
      "40 2 0.8 50 0 0",                       // 10a clay
      "0 0 1000 800 1 20 0 0 0 1 1 0 0 0",     // 10b
      "100 2 0.8 55 0 0",                      // 10a clay
      "0 0 2500 2000 1 20 0 0 0 1 1 0 0 0",    // 10b
      "0",                                     // 11 no t-z depths
      "2 1.0",                                 // 12 compression
      "0 0 0",                                 // 13
      "0 1",                                   // 14 M, area option
      "0 0",                                   // 15 critical depth method
  }};
}

// The reader goes by position: the version comes first, and the four file names follow three
// filler lines.
std::string namesDat(const std::string& version) {
  return version + "\nfront end\nfront end\nfront end\ninput.dat\nreport.out\nplot.plt\ncpt.dat\n";
}

void writeCase(const fs::path& dir, const std::string& input, const std::string& cpt) {
  writeFile(dir / "names.dat", namesDat());
  writeFile(dir / "input.dat", input);
  writeFile(dir / "cpt.dat", cpt);
}

// The working directory must change before runAnalysis, since names.dat and the names in it are
// relative. A failing status is returned, not asserted, so tests can check error cases.
RunOutcome runCase(const fs::path& dir, const std::string& consoleInput) {
  ScopedWorkingDir here(dir);
  std::ostringstream out;
  std::istringstream in(consoleInput);
  Console console{out, in};
  auto model = std::make_unique<AnalysisModel>();
  RunOutcome outcome;
  outcome.status = runAnalysis(*model, console);
  outcome.console = out.str();
  outcome.record = model->record;
  return outcome;
}

// Returns the child's exit code, or -1 if it could not be started or waited for, or was ended by a
// signal.
int runZirpoCommand(const std::vector<std::string>& arguments, const fs::path& consoleFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string console = consoleFile.string();
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the opening of descriptor 1: standard error then shares the console file and its
  // write position. In the other order it would go to the parent's standard output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> words = {ZIRPO_CLI_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // argv points into the strings of words, so words must not change or grow from here until the
  // spawn.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int error = posix_spawn(&child, words[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
  const auto want = splitLines(expected);
  const auto got = splitLines(actual);
  for (std::size_t k = 0; k < std::max(want.size(), got.size()); ++k) {
    const std::string a = k < want.size() ? want[k] : "<no line>";
    const std::string b = k < got.size() ? got[k] : "<no line>";
    if (a != b) {
      std::size_t column = 0;
      while (column < a.size() && column < b.size() && a[column] == b[column]) ++column;
      return "line " + std::to_string(k + 1) + ", column " + std::to_string(column + 1) +
             ":\n  expected [" + a + "]\n  received [" + b + "]";
    }
  }
  // Reached when only the final newline differs, which splitLines hides.
  if (expected != actual) return "the texts differ in their line ends";
  return "";
}

fs::path testDataDir() { return fs::path(ZIRPO_TEST_DATA_DIR); }

// On a difference the received text is kept beside the expected file, so "a.txt" gets
// "a.txt.received.txt"; a later match removes it. A missing or empty expected file returns before
// anything is written.
std::string compareWithExpectedFile(const fs::path& expectedFile, const std::string& received,
                                    const fs::path& runFolder) {
  std::error_code ignored;
  std::string expected = readFile(expectedFile);
  if (expected.empty()) return "missing or empty " + expectedFile.string();
  if (!runFolder.empty()) {
    const std::string mark = "{DIR}";
    const std::string folder = runFolder.string();
    for (auto at = expected.find(mark); at != std::string::npos; at = expected.find(mark, at)) {
      expected.replace(at, mark.size(), folder);
      // Skips the inserted folder, so a mark within its name is not replaced again without end.
      at += folder.size();
    }
  }
  fs::path receivedFile = expectedFile;
  receivedFile += ".received.txt";
  const std::string difference = firstDifference(expected, received);
  if (difference.empty()) {
    fs::remove(receivedFile, ignored);
  } else {
    writeFile(receivedFile, received);
  }
  return difference;
}

// The old value is copied before setenv, which may invalidate the pointer from getenv. hadValue_
// tells an unset variable from an empty one, and a null value unsets it. tzset makes a changed TZ
// take effect.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(const std::string& name, const char* value)
    : name_(name) {
  if (const char* before = std::getenv(name_.c_str())) {
    hadValue_ = true;
    previous_ = before;
  }
  if (value) {
    ::setenv(name_.c_str(), value, 1);
  } else {
    ::unsetenv(name_.c_str());
  }
  ::tzset();
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  if (hadValue_) {
    ::setenv(name_.c_str(), previous_.c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
  ::tzset();
}

FixedReportTime::FixedReportTime() : epoch_("SOURCE_DATE_EPOCH", Epoch), zone_("TZ", "UTC") {}

bool runningInCi() {
  const char* value = std::getenv("CI");
  if (!value) return false;
  std::string text(value);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "true" || text == "1";
}

std::unique_ptr<AnalysisModel> incrementModel(int unitCode, int count, double pileLength,
                                              double outsideDiameter) {
  auto model = std::make_unique<AnalysisModel>();
  model->units.code = unitCode;
  model->pile.outsideDiameter = outsideDiameter;
  model->pile.incrementLength = 1.0;
  model->pile.verticalIncrement = 1.0;
  model->pile.embeddedLength = pileLength;
  model->options.tensionReductionFactor = 1.0;
  IncrementSet& set = model->increments;
  set.count = count;
  // The small addition keeps a length such as 19.9999999 from being cut to 19. A length of 20
  // gives 20 pile increments and 21 nodes, with depths filled from 0 to 21.
  set.pileCount = static_cast<int>(pileLength + 0.000001);
  set.nodeCount = set.pileCount + 1;
  for (int k = 0; k <= set.nodeCount; ++k) model->side.nodeDepth(k) = k;
  // Fills one increment beyond count. Increment i spans depths i - 1 to i, so its depths agree
  // with nodeDepth(i - 1) and nodeDepth(i) as far as those are filled.
  for (int i = 1; i <= count + 1; ++i) {
    PileIncrement& inc = set.at(i);
    inc.topDepth = i - 1.0;
    inc.bottomDepth = i;
    inc.thickness = 1.0;
    inc.property(SoilType) = 2.0;
    inc.property(MaxUnitFriction) = NoLimit;
    inc.property(MaxUnitBearing) = NoLimit;
    inc.property(LrfdFactorFriction) = 1.0;
    inc.property(LrfdFactorBearing) = 1.0;
  }
  return model;
}

}  // namespace zirpo::test
