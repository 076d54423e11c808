#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "entry/RunSequence.h"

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
};

// Runs one analysis in dir through the run sequence with a string console.
RunOutcome runCase(const fs::path& dir, const std::string& consoleInput = "");

// Compares two texts line by line; empty when equal, otherwise the first
// differing line and column with both lines.
std::string firstDifference(const std::string& expected, const std::string& actual);

// The test data folder (tests/ of the source tree).
fs::path testDataDir();

}  // namespace zirpo::test
