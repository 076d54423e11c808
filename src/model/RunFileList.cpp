/*
 * Collects the version text and the file names of a run from a list file, and falls back on the
 * console when the names run out. A missing file or fewer than four lines throws InputError, while
 * missing names lead to questions. The overload without a stream opens the list and hands it to
 * the other, which does the reading.
 */
#include "model/RunFileList.h"

#include <fstream>
#include <istream>
#include <ostream>
#include <string>

#include "model/InputError.h"
#include "model/Limits.h"
#include "model/TextLine.h"
#include "output/Field.h"

namespace zirpo {
namespace {

// One path line: its first 255 characters, without trailing blanks.
std::string pathField(const std::string& line) {
  return trimRight(firstColumns(line, PathWidth));
}

std::string askConsole(Console& console, const char* prompt) {
  // std::endl flushes, so the prompt is visible before the read waits for an answer.
  console.out << "\n\n       " << prompt << "\n ENTER >" << std::endl;
  std::string answer;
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
  // Cutting first and padding after gives exactly VersionWidth characters, whatever the length of
  // the line.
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
    if (!readTextLine(list, line)) {
      // The list ends early: ask for the three names, leave the CPT path blank.
      files.input = askConsole(console, "ENTER A FILE NAME FOR YOUR INPUT FILE.");
      // The answers replace names already read, even when just the CPT line is missing.
      files.output = askConsole(console, "ENTER A FILE NAME FOR YOUR OUTPUT FILE.");
      files.plot = askConsole(console, "ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.");
      files.cpt.clear();
      return;
    }
    *path = pathField(line);
  }
}

void readRunFileList(RunFiles& files, Console& console) {
  std::ifstream list(RunFileListName, std::ios::binary);
  if (!list) {
    throw InputError(std::string("cannot open the run-file list ") + RunFileListName +
                     " in the current working directory");
  }
  readRunFileList(files, list, console);
}

}  // namespace zirpo
