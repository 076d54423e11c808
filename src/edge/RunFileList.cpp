/*
 * Gathers the paths of a run and checks them before anything is opened for writing. The list is
 * read line by line into RunFiles, with the console standing in when the paths run out. The same
 * RunFiles then serves the clash check and the messages, which rely on runFileList and
 * namedAtConsole to tell where a path came from.
 */
#include "edge/RunFileList.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

#include "model/Field.h"
#include "model/InputError.h"
#include "model/Limits.h"
#include "model/TextLine.h"

namespace zirpo::internal {
namespace {

namespace fs = std::filesystem;

// One path line, whole (a longer path than the usual 255 characters is still
// the path given), without trailing blanks.
std::string pathField(const std::string& line) { return trimRight(line); }

// Two paths name the same file: the same file on disk when both exist, else
// the same absolute path once normalised.
bool sameFile(const std::string& a, const std::string& b) {
  // A blank path names no file, so an absent CPT file or list never clashes.
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) {
    // Sees through links and different spellings, but needs both files on disk; an output not yet
    // created is compared by path below.
    const bool same = fs::equivalent(a, b, error);
    return !error && same;
  }
  std::error_code errorA;
  std::error_code errorB;
  const fs::path normalA = fs::weakly_canonical(fs::absolute(a, errorA), errorA);
  const fs::path normalB = fs::weakly_canonical(fs::absolute(b, errorB), errorB);
  return !errorA && !errorB && normalA == normalB;
}

std::string askConsole(Console& console, const char* prompt) {
  console.out << "\n\n       " << prompt << "\n ENTER >" << std::endl;
  std::string answer;
  // Only the end of input throws; an empty answer is taken as a blank path.
  if (!readTextLine(console.in, answer)) {
    throw InputError(std::string(RunFileListName) +
                     " is incomplete and the console gave no answer to \"" + prompt +
                     "\" (end of input): the run cannot go on without the file names");
  }
  return pathField(answer);
}

}  // namespace

void readRunFileList(RunFiles& files, std::istream& list, Console& console) {
  std::string line;
  if (!readTextLine(list, line)) {
    throw InputError(std::string(RunFileListName) +
                     " is empty: it must hold at least four lines (version and three "
                     "front-end lines) before the file names");
  }
  // Must come before the columns are cut, or the mark would use up part of the version's width.
  dropByteOrderMark(line);
  files.version = padRight(firstColumns(line, VersionWidth), VersionWidth);
  for (int skipped = 2; skipped <= 4; ++skipped) {
    if (!readTextLine(list, line)) {
      throw InputError(std::string(RunFileListName) + " ends at line " +
                       std::to_string(skipped - 1) +
                       ": it must hold at least four lines before the file names");
    }
  }

  std::string* const paths[] = {&files.input, &files.output, &files.plot, &files.cpt};
  for (std::string* path : paths) {
    // Paths already read are dropped: a list of six lines has given input and output, yet all
    // three names are asked for. A blank line is not an end and stores an empty path.
    if (!readTextLine(list, line)) {
      // The list ends early: ask for the three names, leave the CPT path blank.
      files.input = askConsole(console, "ENTER A FILE NAME FOR YOUR INPUT FILE.");
      files.output = askConsole(console, "ENTER A FILE NAME FOR YOUR OUTPUT FILE.");
      files.plot = askConsole(console, "ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.");
      files.cpt.clear();
      files.namedAtConsole = true;
      return;
    }
    *path = pathField(line);
  }
}

void readRunFileList(RunFiles& files, Console& console) {
  // Checked before the open, which could block on a pipe; a missing list passes here and fails at
  // the open.
  if (!isRegularFileOrMissing(RunFileListName)) {
    throw InputError(std::string("the run-file list ") + RunFileListName +
                     " in the current working directory is not a regular file (a folder, a device "
                     "or a pipe)");
  }
  std::ifstream list(RunFileListName, std::ios::binary);
  if (!list) {
    throw InputError(std::string("cannot open the run-file list ") + RunFileListName +
                     " in the current working directory");
  }
  files.runFileList = RunFileListName;
  readRunFileList(files, list, console);
}

std::string whereNamed(const RunFiles& files, int line) {
  if (files.runFileList.empty()) return {};
  if (files.namedAtConsole) return " (named at the console)";
  std::error_code error;
  const fs::path list = fs::absolute(files.runFileList, error);
  return " (named on line " + std::to_string(line) + " of " +
         (error ? files.runFileList : list.lexically_normal().string()) + ")";
}

bool isRegularFileOrMissing(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A status that cannot be read counts as missing and passes, leaving the open that follows to
  // decide.
  return !fs::exists(status) || fs::is_regular_file(status);
}

std::string clashingRunFiles(const RunFiles& files) {
  struct Named {
    const std::string* path;
    const char* name;
  };
  const Named report{&files.output, "THE REPORT"};
  const Named plot{&files.plot, "THE PLOT DATA FILE"};
  const Named input{&files.input, "THE INPUT DATA FILE"};
  const Named cpt{&files.cpt, "THE CPT DATA FILE"};
  const Named list{&files.runFileList, "THE RUN-FILE LIST"};
  // Each pair starts with a written file; input, CPT file and list are only read, so they may
  // coincide. The first match is reported, report clashes first.
  const std::pair<Named, Named> pairs[] = {{report, input}, {report, cpt},  {report, list},
                                           {report, plot},  {plot, input},  {plot, cpt},
                                           {plot, list}};
  for (const auto& [written, other] : pairs) {
    if (sameFile(*written.path, *other.path)) {
      return std::string(written.name) + " \"" + *written.path + "\" AND " + other.name + " \"" +
             *other.path + "\" ARE THE SAME FILE";
    }
  }
  return {};
}

}  // namespace zirpo::internal
