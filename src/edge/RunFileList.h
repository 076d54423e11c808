#pragma once

#include <iosfwd>
#include <string>

#include "model/Console.h"

namespace zirpo::internal {

// Paths as given by the run-file list (or the console), without trailing blanks.
struct RunFiles {
  std::string version;  // 12 characters, blank padded
  std::string input;
  std::string output;
  std::string plot;
  std::string cpt;      // blank: no CPT data file (console fallback)
  // The run-file list the paths came from (written by its reader, read by the
  // clash check and the messages naming where a path came from); empty when
  // the paths were given directly.
  std::string runFileList;
  bool namedAtConsole = false;  // the list ended early: the console gave the paths
};

// Name of the run-file list, opened in the current working directory.
constexpr const char* RunFileListName = "names.dat";

// Reads the run-file list: version text, three skipped lines, then the input,
// output, plot and CPT paths. When the list ends before any of the four paths
// the console is asked for the input, output and plot names instead and the CPT
// path stays blank. Throws InputError when the list is missing, has fewer than
// four lines, or the console gives no answer.
void readRunFileList(RunFiles& files, std::istream& list, Console& console);
void readRunFileList(RunFiles& files, Console& console);  // opens names.dat

// Lines of the run-file list holding the input data file and CPT data file.
constexpr int InputLineOfRunFileList = 5;
constexpr int CptLineOfRunFileList = 8;

// Where a path of the run was named, for messages: " (named on line 5 of
// /abs/folder/names.dat)", " (named at the console)", or empty when the
// paths were given directly.
std::string whereNamed(const RunFiles& files, int line);

// True when the path is a regular file or nothing yet: a folder, a device or
// a pipe is never read (it could block or never end) nor written.
bool isRegularFileOrMissing(const std::string& path);

// When a file the run writes (report, plot data file) is also one it reads
// or the other one it writes, the message naming both; otherwise empty.
std::string clashingRunFiles(const RunFiles& files);

}  // namespace zirpo::internal
