// The zirpo command: runs analyses from a shell the way the front end's call
// does. Argument parsing only; every run goes through the engine's run sequence.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "entry/RunSequence.h"

namespace {

constexpr int UsageError = 64;

const char* const Usage =
    "Usage:\n"
    "  zirpo run [DIR...]\n"
    "      Runs the analysis named by names.dat in each DIR in turn (default: the\n"
    "      current directory), as the front end's call of IZIRPO(1) does.\n"
    "  zirpo run --input FILE --output FILE --plot FILE [--cpt FILE]\n"
    "      Runs one analysis on the files given, without a names.dat. Without\n"
    "      --cpt the analysis has no CPT sounding.\n"
    "  zirpo --help | --version\n"
    "\n"
    "Exit status: the worst run status: 0 every run completed, 1 an input check\n"
    "stopped a run, 2 input that could not be read, 3 an internal error;\n"
    "64 for a command line that cannot be understood.\n"
    "\n"
    "Many analyses: ls -d case* | xargs -P2 -n100 zirpo run\n";

int usageError(const std::string& message) {
  std::cerr << "zirpo: " << message << "\n\n" << Usage;
  return UsageError;
}

std::int32_t runOnce(const zirpo::RunFiles* files) {
  std::cin.clear();
  zirpo::Console console{std::cout, std::cin};
  try {
    auto model = std::make_unique<zirpo::AnalysisModel>();
    return files ? zirpo::runAnalysis(*model, console, *files)
                 : zirpo::runAnalysis(*model, console);
  } catch (const std::exception& error) {
    std::cerr << "zirpo: internal error: " << error.what() << "\n";
    return zirpo::RunStatus::Failed;
  }
}

// Runs names.dat in each folder, restoring the working directory after each.
int runFolders(const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  std::int32_t worst = zirpo::RunStatus::Completed;
  std::error_code error;
  const fs::path home = fs::current_path(error);
  if (error) {
    std::cerr << "zirpo: cannot read the current directory: " << error.message() << "\n";
    return zirpo::RunStatus::Unreadable;
  }
  for (const std::string& folder : folders) {
    std::int32_t status = zirpo::RunStatus::Unreadable;
    fs::current_path(folder, error);
    if (error) {
      std::cerr << "zirpo: cannot enter the folder \"" << folder << "\": " << error.message()
                << "\n";
    } else {
      status = runOnce(nullptr);
      std::cout << "zirpo: " << folder << ": status " << status << "\n";
    }
    fs::current_path(home, error);
    if (error) {
      std::cerr << "zirpo: cannot return to \"" << home.string() << "\": " << error.message()
                << "\n";
      return zirpo::RunStatus::Unreadable;
    }
    worst = std::max(worst, status);
  }
  return worst;
}

int runCommand(const std::vector<std::string>& args) {
  zirpo::RunFiles files;
  files.version = std::string(ZIRPO_VERSION_TEXT);
  files.version.resize(12, ' ');
  bool named = false;
  std::vector<std::string> folders;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    std::string* target = nullptr;
    if (arg == "--input") target = &files.input;
    else if (arg == "--output") target = &files.output;
    else if (arg == "--plot") target = &files.plot;
    else if (arg == "--cpt") target = &files.cpt;
    if (target) {
      if (k + 1 >= args.size()) return usageError(arg + " needs a file name");
      *target = args[++k];
      named = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return usageError("unknown option " + arg);
    } else {
      folders.push_back(arg);
    }
  }
  if (named) {
    if (!folders.empty()) return usageError("give either folders or --input/--output/--plot, not both");
    if (files.input.empty() || files.output.empty() || files.plot.empty()) {
      return usageError("--input, --output and --plot are all needed");
    }
    return runOnce(&files);
  }
  if (folders.empty()) folders.push_back(".");
  return runFolders(folders);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usageError("no command given");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << Usage;
    return 0;
  }
  if (args[0] == "--version") {
    std::cout << "zirpo " << ZIRPO_VERSION_TEXT << "\n";
    return 0;
  }
  if (args[0] == "run") {
    return runCommand(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  return usageError("unknown command " + args[0]);
}
