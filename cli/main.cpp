// The zirpo command: runs analyses from a shell the way the front end's call
// does, and draws pictures of their plot data files. Argument parsing and
// files here; every run goes through the engine's run sequence, every picture
// through the pictures layer (src/pictures), labelled as the library labels
// the page of an outcome.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "PenetrationCsv.h"
#include "PlotFileAtPath.h"
#include "RunSummary.h"
#include "edge/OutputFile.h"
#include "edge/RunSequence.h"
#include "pictures/PlotPage.h"
#include "pictures/RunLabels.h"
#include "pictures/Text.h"
#include "zirpo/penetration.hpp"

namespace {

namespace fs = std::filesystem;
using zirpo::cli::RunSummary;
using zirpo::internal::pictures::PlotData;
using zirpo::internal::pictures::PlotFileError;
using zirpo::internal::pictures::RunLabels;

constexpr int UsageError = 64;

const char* const Usage =
    "Usage:\n"
    "  zirpo run [--plots] [--penetration [DEPTHS]] [DIR...]\n"
    "      Runs the analysis named by names.dat in each DIR in turn (default: the\n"
    "      current directory), as the front end's call of IZIRPO(1) does.\n"
    "  zirpo run [--plots] [--penetration [DEPTHS]] --input FILE --output FILE\n"
    "            --plot FILE [--cpt FILE]\n"
    "      Runs one analysis on the files given, without a names.dat. Without\n"
    "      --cpt the analysis has no CPT sounding.\n"
    "  zirpo plot PLOTFILE -o OUT.svg|OUT.html [--report REPORT]\n"
    "      Draws a run's plot data file: ultimate capacity against penetration\n"
    "      per result table, and what the file holds of skin friction and end\n"
    "      bearing, load-settlement, load distribution, t-z and tip curves. The\n"
    "      tables are named after REPORT's table titles, else those of the report\n"
    "      that names.dat beside PLOTFILE names (or PLOTFILE's name with .out),\n"
    "      else \"Table 1\", \"Table 2\", ... The HTML page adds a table of the\n"
    "      capacities at the pile tip and needs nothing from elsewhere.\n"
    "  zirpo --help | --version\n"
    "\n"
    "--plots draws each completed run's plot data file beside its report: the\n"
    "report's name with .svg; it adds the run's cone resistances (sounding and\n"
    "soil records), which no plot data file holds.\n"
    "\n"
    "--penetration adds a penetration study to each completed run: the capacity\n"
    "of the pile driven to each depth, every method, each depth an analysis of\n"
    "its own (the input with the embedded length changed, everything else as\n"
    "given). DEPTHS: embedded lengths along the pile, separated by commas\n"
    "(20,25.5,30, or --penetration=20,25.5,30); without them, every printed node\n"
    "of the run. A CSV file beside the report (the report's name with\n"
    ".penetration.csv) holds one row per depth; a depth the input checks refuse\n"
    "is a row with its status and the engine's message. With --plots the\n"
    "picture adds the chart \"capacity of a pile driven to this depth\".\n"
    "\n"
    "zirpo run prints one line per run on standard output, fields separated by\n"
    "tabs: the folder (or input file), the status, what it means (and how many\n"
    "warnings the console gave, if any), the report\n"
    "(\"-\" when the run wrote none) and, for a completed run, \"METHOD: CAPACITY\n"
    "UNIT\" per result table (the ultimate capacity at the pile tip; \"... at\n"
    "LENGTH UNIT\" when the last row lies above the tip), printed in full however\n"
    "large; a capacity that is not a number reads \"not a number (see the\n"
    "warnings)\". The banner and the run's messages go to standard error.\n"
    "\n"
    "Exit status: the worst run status: 0 every run completed, 1 an input check\n"
    "stopped a run, 2 input that could not be read or an output file that could\n"
    "not be written, 3 an internal error; at least 2 when a picture asked for\n"
    "with --plots or a penetration study could not be made, or the summary\n"
    "could not be written on standard output; 64 for a command line that cannot\n"
    "be understood. zirpo plot: 0 drawn, 2 a plot data file that cannot be read\n"
    "or a picture that cannot be written.\n"
    "\n"
    "Many analyses, with the worst status of all:\n"
    "  ls -d case* | xargs -P2 -n100 zirpo run > summary.txt\n"
    "  awk -F'\\t' '$2 > worst {worst = $2} END {exit worst}' summary.txt\n";

int usageError(const std::string& message) {
  std::cerr << "zirpo: " << message << "\n\n" << Usage;
  return UsageError;
}

// A picture written whole or not at all: an earlier file of its name stays
// as it was when the new one cannot be written.
bool writePicture(const fs::path& path, const std::string& text) {
  if (zirpo::internal::replaceFileWith(path.string(), text)) return true;
  std::cerr << "zirpo: cannot write the picture " << path.string()
            << " (an earlier file of that name is left as it was)\n";
  return false;
}

// The table names a report gives, when the report can be read.
std::optional<RunLabels> reportLabels(const fs::path& report) {
  std::ifstream file(report, std::ios::in | std::ios::binary);
  if (!file.is_open()) return std::nullopt;
  return zirpo::internal::pictures::labelsFromReport(file);
}

bool samePath(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const bool same = fs::equivalent(a, b, error);
  return !error && same;
}

// The report of the run that wrote `plot`: the one a names.dat beside it
// names with it, else the plot file's name with .out.
std::optional<fs::path> reportBeside(const fs::path& plot) {
  const fs::path folder = plot.has_parent_path() ? plot.parent_path() : fs::path(".");
  std::ifstream names(folder / "names.dat", std::ios::in | std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; lines.size() < 7 && std::getline(names, line);) {
    line.erase(line.find_last_not_of(" \t\r") + 1);  // trailing blanks, as the engine reads the list
    lines.push_back(line);
  }
  // names.dat: version, three lines skipped, input, report, plot, CPT.
  if (lines.size() >= 7 && !lines[5].empty() && samePath(folder / lines[6], plot)) {
    const fs::path report = fs::path(lines[5]).is_absolute() ? fs::path(lines[5]) : folder / lines[5];
    if (fs::is_regular_file(report)) return report;
  }
  fs::path report = plot;
  report.replace_extension(".out");
  if (report != plot && fs::is_regular_file(report)) return report;
  return std::nullopt;
}

// Names for the tables of `plot`: from the outcome of the run just made,
// else from a report, else from the table count.
RunLabels labelsFor(const PlotData& plot, const std::optional<RunLabels>& fromOutcome,
                    const std::optional<fs::path>& report) {
  std::vector<RunLabels> candidates;
  if (fromOutcome) {
    if (fromOutcome->tableNames.size() == static_cast<std::size_t>(plot.tableCount)) return *fromOutcome;
    candidates.push_back(*fromOutcome);
  }
  if (report) {
    if (std::optional<RunLabels> fromReport = reportLabels(*report)) {
      if (fromReport->tableNames.size() != static_cast<std::size_t>(plot.tableCount)) {
        std::cerr << "zirpo: the report " << report->string() << " has "
                  << fromReport->tableNames.size() << " result tables, the plot data file "
                  << plot.tableCount << "; its table titles are not used\n";
      }
      candidates.push_back(*fromReport);
    }
  }
  return zirpo::internal::pictures::chooseLabels(plot.tableCount, candidates);
}

// The picture beside a report: the report's name with .svg, or with .svg
// added when that would be one of the run's own files.
fs::path picturePath(const zirpo::internal::RunFiles& files) {
  fs::path picture = files.output;
  picture.replace_extension(".svg");
  for (const std::string& own : {files.output, files.input, files.plot, files.cpt}) {
    if (!own.empty() && picture.lexically_normal() == fs::path(own).lexically_normal()) {
      return fs::path(files.output + ".svg");
    }
  }
  return picture;
}

// What --penetration asks for of each completed run.
struct PenetrationRequest {
  bool asked = false;
  std::vector<double> depths;  // empty: every printed node
};

// "20,25.5,30" as numbers; nothing when an item is not a number.
std::optional<std::vector<double>> depthList(const std::string& text) {
  std::vector<double> depths;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string item(zirpo::internal::pictures::trimmed(
        std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    double value = 0.0;
    const char* end = item.data() + item.size();
    const auto read = std::from_chars(item.data(), end, value);
    if (item.empty() || read.ec != std::errc() || read.ptr != end) return std::nullopt;
    depths.push_back(value);
    if (comma == std::string::npos) return depths;
    start = comma + 1;
  }
}

// The study's file beside the report: the report's name with
// .penetration.csv, or with it added when that would be one of the run's
// own files.
fs::path penetrationPath(const zirpo::internal::RunFiles& files) {
  fs::path csv = files.output;
  csv.replace_extension(".penetration.csv");
  for (const std::string& own : {files.output, files.input, files.plot, files.cpt}) {
    if (!own.empty() && csv.lexically_normal() == fs::path(own).lexically_normal()) {
      return fs::path(files.output + ".penetration.csv");
    }
  }
  return csv;
}

bool readWholeFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::in | std::ios::binary);
  if (!file.is_open()) return false;
  std::ostringstream whole;
  whole << file.rdbuf();
  text = whole.str();
  return !file.bad();
}

struct RunOutcome {
  std::int32_t status = zirpo::internal::RunStatus::Failed;
  zirpo::internal::RunFiles files;      // as the run knew them
  zirpo::internal::RunRecord record;    // what the run left behind
  std::optional<RunLabels> labels;      // of a completed run drawn with --plots, from its outcome
  RunSummary tips;                      // its tip capacities, from its model
};

// One run; with `plots` the run also gives its results as data, from which
// its picture takes its labels.
RunOutcome runOnce(const zirpo::internal::RunFiles* files, bool plots) {
  std::cin.clear();
  // The run's banner and messages go to standard error: standard output
  // keeps the summary lines alone.
  zirpo::internal::Console console{std::cerr, std::cin};
  RunOutcome outcome;
  try {
    auto model = std::make_unique<zirpo::internal::AnalysisModel>(zirpo::internal::AnalysisModel::SizedByRun{});
    zirpo::Outcome results;
    zirpo::Outcome* asData = plots ? &results : nullptr;
    if (files != nullptr) {
      outcome.files = *files;
      outcome.status = zirpo::internal::runAnalysis(*model, console, *files, asData);
    } else {
      outcome.status = zirpo::internal::runAnalysis(*model, console, &outcome.files, asData);
    }
    outcome.record = model->record;
    if (outcome.status == zirpo::internal::RunStatus::Completed) {
      if (plots) outcome.labels = zirpo::internal::pictures::labelsFromOutcome(results);
      // From the model: reading the plot data file back would cost more
      // than a small run.
      zirpo::cli::addTipCapacities(outcome.tips, *model);
    }
  } catch (const std::exception& error) {
    std::cerr << "zirpo: internal error: " << error.what() << "\n";
    outcome.status = zirpo::internal::RunStatus::Failed;
  }
  std::cerr.flush();
  return outcome;
}

// The penetration study of a completed run on the same input files, written
// beside its report. False when the files could not be read again, the
// study could not be made or its file not written.
bool writePenetrationStudy(const RunOutcome& outcome, const PenetrationRequest& request,
                           zirpo::PenetrationStudy& study) {
  zirpo::Sources sources;
  sources.inputFile = outcome.files.input;
  sources.cptFile = outcome.files.cpt;
  // A blank CPT path means no sounding, as for the run.
  if (!readWholeFile(outcome.files.input, sources.input) ||
      (!outcome.files.cpt.empty() && !readWholeFile(outcome.files.cpt, sources.cpt))) {
    std::cerr << "zirpo: penetration study: cannot read the input files again\n";
    return false;
  }
  study = request.depths.empty() ? zirpo::penetrationStudy(sources)
                                 : zirpo::penetrationStudy(sources, request.depths);
  if (study.status != zirpo::Status::Completed) {
    std::cerr << "zirpo: penetration study: " << study.message << "\n";
    return false;
  }
  const fs::path csv = penetrationPath(outcome.files);
  if (!zirpo::internal::replaceFileWith(csv.string(), zirpo::cli::penetrationCsv(study))) {
    std::cerr << "zirpo: cannot write the penetration study " << csv.string()
              << " (an earlier file of that name is left as it was)\n";
    return false;
  }
  const auto refused = std::count_if(study.points.begin(), study.points.end(), [](const auto& point) {
    return point.status != zirpo::Status::Completed;
  });
  std::cerr << "zirpo: penetration study: " << csv.string() << ": " << study.points.size()
            << (study.points.size() == 1 ? " depth" : " depths");
  if (refused > 0) std::cerr << ", " << refused << " not completed (see its status and message)";
  std::cerr << "\n";
  return true;
}

// After a completed run, in its working directory: the tip capacities for
// the summary, with --penetration the study beside the report and, with
// --plots, the picture beside the report. False when the study or the
// picture could not be made or written.
bool finishRun(const RunOutcome& outcome, bool plots, const PenetrationRequest& penetration,
               RunSummary& summary) {
  if (outcome.status != zirpo::internal::RunStatus::Completed) return true;
  summary.tipCapacities = outcome.tips.tipCapacities;
  summary.forceUnit = outcome.tips.forceUnit;
  summary.reportedLength = outcome.tips.reportedLength;
  summary.lengthUnit = outcome.tips.lengthUnit;
  zirpo::PenetrationStudy study;
  const bool studied = !penetration.asked || writePenetrationStudy(outcome, penetration, study);
  if (!plots) return studied;
  PlotData plot;
  try {
    plot = zirpo::cli::readPlotFile(outcome.files.plot);
  } catch (const PlotFileError& error) {
    std::cerr << "zirpo: " << error.what() << "\n";
    return false;
  }
  RunLabels labels = labelsFor(plot, outcome.labels, fs::path(outcome.files.output));
  labels.penetration = std::move(study);
  const fs::path picture = picturePath(outcome.files);
  const std::string svg =
      zirpo::internal::pictures::plotSvg(plot, labels, fs::path(outcome.files.plot).filename().string());
  return writePicture(picture, svg) && studied;
}

// False when standard output did not take the line (a full disk, /dev/full):
// the summary is the command's result, so that is an error of its own.
bool printSummary(const RunSummary& summary) {
  // One write per line: runs in parallel processes sharing the output keep
  // their lines whole.
  std::cout << zirpo::cli::summaryLine(summary) << std::flush;
  return !std::cout.fail();
}

// The exit status once every summary line is out.
int afterSummaries(int status, bool summariesWritten) {
  if (summariesWritten) return status;
  std::cerr << "zirpo: the summary could not be written on standard output\n";
  return std::max(status, static_cast<int>(zirpo::internal::RunStatus::Unreadable));
}

// The summary fields the run record gives: the report only when this run
// wrote it, and what a status 2 was about.
void recordInSummary(const RunOutcome& outcome, const std::string& report, RunSummary& summary) {
  summary.status = outcome.status;
  summary.outputFailed = outcome.record.outputFailed;
  summary.warningCount = outcome.record.warningCount;
  summary.report = outcome.record.reportWritten ? report : std::string();
}

std::string seenFrom(const std::string& folder, const std::string& path) {
  if (path.empty()) return path;
  if (fs::path(path).is_absolute()) return path;
  return (fs::path(folder) / path).lexically_normal().string();
}

// Runs names.dat in each folder, restoring the working directory after each.
int runFolders(const std::vector<std::string>& folders, bool plots, const PenetrationRequest& penetration) {
  std::int32_t worst = zirpo::internal::RunStatus::Completed;
  bool picturesMade = true;
  bool summariesWritten = true;
  std::error_code error;
  const fs::path home = fs::current_path(error);
  if (error) {
    std::cerr << "zirpo: cannot read the current directory: " << error.message() << "\n";
    return zirpo::internal::RunStatus::Unreadable;
  }
  for (const std::string& folder : folders) {
    RunSummary summary;
    summary.run = folder;
    summary.status = zirpo::internal::RunStatus::Unreadable;
    fs::current_path(folder, error);
    if (error) {
      std::cerr << "zirpo: cannot enter the folder \"" << folder << "\": " << error.message()
                << "\n";
    } else {
      const RunOutcome outcome = runOnce(nullptr, plots);
      recordInSummary(outcome, seenFrom(folder, outcome.files.output), summary);
      picturesMade = finishRun(outcome, plots, penetration, summary) && picturesMade;
    }
    fs::current_path(home, error);
    summariesWritten = printSummary(summary) && summariesWritten;
    if (error) {
      std::cerr << "zirpo: cannot return to \"" << home.string() << "\": " << error.message()
                << "\n";
      return afterSummaries(zirpo::internal::RunStatus::Unreadable, summariesWritten);
    }
    worst = std::max(worst, summary.status);
  }
  return afterSummaries(picturesMade ? worst : std::max(worst, zirpo::internal::RunStatus::Unreadable),
                        summariesWritten);
}

int runNamedFiles(const zirpo::internal::RunFiles& files, bool plots, const PenetrationRequest& penetration) {
  const RunOutcome outcome = runOnce(&files, plots);
  RunSummary summary;
  summary.run = files.input;
  recordInSummary(outcome, files.output, summary);
  const bool pictureMade = finishRun(outcome, plots, penetration, summary);
  const bool summaryWritten = printSummary(summary);
  return afterSummaries(
      pictureMade ? outcome.status : std::max(outcome.status, zirpo::internal::RunStatus::Unreadable),
      summaryWritten);
}

int runCommand(const std::vector<std::string>& args) {
  zirpo::internal::RunFiles files;
  files.version = std::string(ZIRPO_VERSION_TEXT);
  files.version.resize(12, ' ');
  bool named = false;
  bool plots = false;
  PenetrationRequest penetration;
  std::vector<std::string> folders;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    if (arg == "--plots") {
      plots = true;
      continue;
    }
    // --penetration=DEPTHS, or --penetration followed by DEPTHS when the next
    // argument is a list of numbers (a folder named like one: ./20).
    if (arg == "--penetration" || arg.rfind("--penetration=", 0) == 0) {
      penetration.asked = true;
      const std::size_t equals = arg.find('=');
      if (equals != std::string::npos) {
        const std::optional<std::vector<double>> depths = depthList(arg.substr(equals + 1));
        if (!depths) return usageError("--penetration= needs depths separated by commas, such as 20,25.5,30");
        penetration.depths = *depths;
      } else if (k + 1 < args.size()) {
        if (const std::optional<std::vector<double>> depths = depthList(args[k + 1])) {
          penetration.depths = *depths;
          ++k;
        }
      }
      continue;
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
    return runNamedFiles(files, plots, penetration);
  }
  if (folders.empty()) folders.push_back(".");
  return runFolders(folders, plots, penetration);
}

int plotCommand(const std::vector<std::string>& args) {
  std::string plotPath;
  std::string outPath;
  std::string reportPath;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    std::string* target = nullptr;
    if (arg == "-o" || arg == "--output") target = &outPath;
    else if (arg == "--report") target = &reportPath;
    if (target) {
      if (k + 1 >= args.size()) return usageError(arg + " needs a file name");
      *target = args[++k];
    } else if (!arg.empty() && arg[0] == '-') {
      return usageError("unknown option " + arg);
    } else if (plotPath.empty()) {
      plotPath = arg;
    } else {
      return usageError("plot takes one plot data file");
    }
  }
  if (plotPath.empty()) return usageError("plot needs a plot data file");
  if (outPath.empty()) return usageError("plot needs -o OUT.svg or -o OUT.html");
  std::string extension = fs::path(outPath).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool html = extension == ".html" || extension == ".htm";
  if (!html && extension != ".svg") return usageError("-o must name an .svg or .html file");
  if (samePath(outPath, plotPath) || (!reportPath.empty() && samePath(outPath, reportPath))) {
    return usageError("the picture " + outPath + " would replace an input file");
  }

  PlotData plot;
  try {
    plot = zirpo::cli::readPlotFile(plotPath);
  } catch (const PlotFileError& error) {
    std::cerr << "zirpo: " << error.what() << "\n";
    return zirpo::internal::RunStatus::Unreadable;
  }
  std::optional<fs::path> report;
  if (!reportPath.empty()) {
    if (!fs::is_regular_file(reportPath)) {
      std::cerr << "zirpo: cannot read the report " << reportPath << "\n";
      return zirpo::internal::RunStatus::Unreadable;
    }
    report = fs::path(reportPath);
  } else {
    report = reportBeside(plotPath);
  }
  const RunLabels labels = labelsFor(plot, std::nullopt, report);
  const std::string name = fs::path(plotPath).filename().string();
  const std::string text = html ? zirpo::internal::pictures::plotHtml(plot, labels, name)
                                : zirpo::internal::pictures::plotSvg(plot, labels, name);
  if (!writePicture(outPath, text)) return zirpo::internal::RunStatus::Unreadable;
  std::cerr << "zirpo: " << outPath << ": tables named from " << labels.origin << "\n";
  return 0;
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
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "run") return runCommand(rest);
  if (args[0] == "plot") return plotCommand(rest);
  return usageError("unknown command " + args[0]);
}
