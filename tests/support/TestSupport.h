#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "edge/RunSequence.h"

namespace zirpo::test {

namespace fs = std::filesystem;

// A fresh empty folder under the system temp folder, removed by the destructor.
class TempDir {
 public:
  explicit TempDir(const std::string& tag);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Changes the working directory for the lifetime of the object.
class ScopedWorkingDir {
 public:
  explicit ScopedWorkingDir(const fs::path& dir);
  ~ScopedWorkingDir();

 private:
  fs::path previous_;
};

void writeFile(const fs::path& file, const std::string& text);
std::string readFile(const fs::path& file);
std::vector<std::string> splitLines(const std::string& text);

// An input data file record by record; tests change the records they need.
struct InputText {
  std::vector<std::string> lines;
  std::string text() const;
};

// English 24 in open-ended pipe pile, 60 ft embedded, print interval 5, four
// soil records to 100 ft: sand over clay. Increment 1 ft.
InputText englishPipeInput();

// names.dat naming input.dat, report.out, plot.plt and cpt.dat.
std::string namesDat(const std::string& version = "2026.1");

// Writes names.dat, input.dat and cpt.dat into dir.
void writeCase(const fs::path& dir, const std::string& input,
               const std::string& cpt = "0 0\n");

struct RunOutcome {
  int status = -1;
  std::string console;
  internal::RunRecord record;  // what the run left behind for its front end
};

// Runs one analysis in dir through the run sequence with a string console.
RunOutcome runCase(const fs::path& dir, const std::string& consoleInput = "");

// Runs the zirpo command with the given arguments in a new process, standard
// input from /dev/null, standard output and error into consoleFile. The exit
// status, or -1 when the process could not be started or did not exit normally.
int runZirpoCommand(const std::vector<std::string>& arguments, const fs::path& consoleFile);

// Compares two texts line by line; empty when equal, otherwise the first
// differing line and column with both lines.
std::string firstDifference(const std::string& expected, const std::string& actual);

// The test data folder (tests/ of the source tree).
fs::path testDataDir();

// Compares received text with an expected (golden) file. With a run folder,
// every {DIR} in the expected text stands for that folder. Empty when they
// match (and a received file left by an earlier mismatch is removed);
// otherwise the received text is written next to the expected file as
// <expected file name>.received.txt and the first difference is returned.
// A missing or empty expected file is a difference of its own.
std::string compareWithExpectedFile(const fs::path& expectedFile, const std::string& received,
                                    const fs::path& runFolder = {});

// Sets an environment variable (unsets it for a null value) for the lifetime
// of the object, then puts back the value it had before. Calls tzset() both
// times, so that a change of TZ reaches the C library's time conversions.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const std::string& name, const char* value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  bool hadValue_ = false;
  std::string previous_;
};

// The date and time of the expected report files, for the lifetime of the
// object: SOURCE_DATE_EPOCH=1457186829 (2016-03-05 14:07:09 UTC) read in time
// zone UTC. Runs started meanwhile in child processes inherit it.
class FixedReportTime {
 public:
  static constexpr const char* Epoch = "1457186829";
  FixedReportTime();

 private:
  ScopedEnvironmentVariable epoch_;
  ScopedEnvironmentVariable zone_;
};

// A vertical pile over `count` increments of 1 ft (English) or 1 m (SI), with
// `pileLength` below ground: geometry, node count and depths, and increments
// of clay without strength, unit weight or limits (maximum unit friction and
// bearing 9999999), LRFD factors 1, reduction factor for tension 1. Tests set
// the soil they need on top (the spare increment count + 1 included).
std::unique_ptr<internal::AnalysisModel> incrementModel(int unitCode, int count, double pileLength,
                                                        double outsideDiameter);

// True when the environment variable CI is "true" (any case) or "1": tests
// that would skip for a missing piece of the machine fail there instead.
bool runningInCi();

}  // namespace zirpo::test
