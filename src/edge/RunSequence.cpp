// The file edge: run-file list, path checks, input files read whole, the core
// run on their texts, the report and plot data file written. No computation
// and no report formatting of its own beyond the refusals before the report.
#include "edge/RunSequence.h"

#include <exception>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "edge/HostPaths.h"
#include "edge/OutputFile.h"
#include "edge/ReportTime.h"
#include "entry/RunCore.h"
#include "model/Field.h"
#include "model/InputError.h"
#include "output/ReportHeader.h"
#include "output/ReportWriter.h"

namespace zirpo::internal {
namespace {

std::int32_t statusCode(Status status) { return static_cast<std::int32_t>(status); }

// An output file made ready when the edge opens it: its bytes go to a
// temporary file beside it and replace an earlier file only when complete.
bool openForWriting(ReplacingFile& file, const std::string& path) {
  return isRegularFileOrMissing(path) && file.open(path);
}

// An input file that is a regular file and opens; otherwise the message.
// `where` says where the path was named (a line of names.dat), or is empty.
std::string openInput(std::ifstream& in, const std::string& path, const char* what,
                      const std::string& where) {
  if (!isRegularFileOrMissing(path)) {
    return "the " + std::string(what) + " \"" + path + "\"" + where +
           " is not a regular file (a folder, a device or a pipe)";
  }
  in.open(path, std::ios::binary);
  if (!in) return "cannot open the " + std::string(what) + " \"" + path + "\"" + where;
  return {};
}

std::string wholeText(std::ifstream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the report header shows and the messages name.
// A SOURCE_DATE_EPOCH that is no date is ignored: clockWarning then says so.
Sources sourcesOf(const RunFiles& files, std::string& clockWarning) {
  Sources sources;
  sources.version = files.version;
  const HeaderNames names = headerNames(files);
  sources.folder = names.folder;
  sources.inputName = names.input;
  sources.outputName = names.output;
  sources.plotName = names.plot;
  sources.time = reportTimeFromEnvironment(&clockWarning);
  sources.inputFile = files.input;
  sources.cptFile = files.cpt;
  return sources;
}

// A refusal before the report is opened (an output that cannot be made):
// the banner and one message line.
std::int32_t refuse(AnalysisModel& model, Console& console, const RunFiles& files,
                    const Line& message) {
  writeLines(console.out, bannerLines(files.version));
  writeLines(console.out, {"", "", message.str()});
  model.record.outputFailed = true;
  return RunStatus::Unreadable;
}

// Puts the report and the plot data file in place together: what the run
// left of their texts is written after what it streamed. When either
// cannot be written completely neither replaces an earlier file of its name
// (a cut-off file could pass for a whole one), and the console says so.
bool placeOutputs(AnalysisModel& model, Console& console, ReplacingFile& report,
                  ReplacingFile& plot, const Outcome& outcome) {
  const bool reportFinished = report.write(outcome.report);
  const bool plotFinished = !plot.isOpen() || plot.write(outcome.plotData);
  bool reportPlaced = false;
  const char* failed = !reportFinished ? "REPORT" : !plotFinished ? "PLOT DATA FILE" : nullptr;
  if (failed == nullptr) {
    reportPlaced = report.commit();
    if (!reportPlaced) {
      failed = "REPORT";
    } else if (plot.isOpen() && !plot.commit()) {
      failed = "PLOT DATA FILE";
    }
  }
  model.record.reportWritten = reportPlaced;
  if (failed == nullptr) return true;
  report.discard();
  plot.discard();
  model.record.outputFailed = true;
  console.out << "\n\n          THE " << failed
              << " COULD NOT BE WRITTEN COMPLETELY (DISK FULL OR FILE REMOVED?)\n          "
              << (reportPlaced ? "THE PLOT DATA FILE WAS NOT REPLACED: AN EARLIER FILE OF ITS NAME IS "
                                 "LEFT AS IT WAS"
                               : "NEITHER THE REPORT NOR THE PLOT DATA FILE WAS REPLACED: EARLIER FILES "
                                 "OF THEIR NAMES ARE LEFT AS THEY WERE")
              << std::endl;
  return false;
}

// The analysis, or a stop in the order the files are met: the input data
// file opened, the plot data file created (empty, replacing an earlier one,
// so a run that does not complete leaves no stale results), the CPT data
// file opened, then both read. The report and plot data stream to their
// temporary files while the run writes them.
Outcome analyseFiles(AnalysisModel& model, const RunFiles& files, const Sources& sources,
                     ReplacingFile& report, ReplacingFile& plot, bool resultsAsData) {
  const ReportTime time = sources.time.value_or(ReportTime{});  // sourcesOf has set it
  std::ifstream input;
  std::string failure =
      openInput(input, files.input, "input data file", whereNamed(files, InputLineOfRunFileList));
  if (!failure.empty()) {
    return stoppedBeforeAnalysis(sources, time, unreadableInputLines(failure), Status::Unreadable);
  }
  if (!openForWriting(plot, files.plot)) {
    model.record.outputFailed = true;
    return stoppedBeforeAnalysis(
        sources, time,
        {"", "",
         Line().x(10).t("COMPUTATION DOES NOT PROCEED BECAUSE THE PLOT DATA FILE CANNOT BE CREATED:").str(),
         Line().x(10).t("\"").t(files.plot).t("\"").str()},
        Status::Unreadable);
  }
  // A blank CPT path (console fallback) means no sounding.
  std::ifstream cpt;
  if (!files.cpt.empty()) {
    failure = openInput(cpt, files.cpt, "CPT data file", whereNamed(files, CptLineOfRunFileList));
  }
  if (!failure.empty()) {
    return stoppedBeforeAnalysis(sources, time, unreadableInputLines(failure), Status::Unreadable);
  }

  Sources texts = sources;
  texts.input = wholeText(input);
  if (cpt.is_open()) texts.cpt = wholeText(cpt);
  Delivery delivery;
  delivery.report = &report;
  delivery.plot = &plot;
  delivery.resultsAsData = resultsAsData;
  return runOnTexts(model, texts, time, delivery);
}

std::int32_t runOnFiles(AnalysisModel& model, Console& console, const RunFiles& files, Outcome* results) {
  // Nothing is opened for writing while an output file is also an input or
  // the other output: that would destroy it.
  const std::string clash = clashingRunFiles(files);
  if (!clash.empty()) {
    return refuse(model, console, files, Line().x(10).t("COMPUTATION DOES NOT PROCEED: ").t(clash));
  }
  ReplacingFile report;
  if (!openForWriting(report, files.output)) {
    return refuse(model, console, files,
                  Line().x(10).t("CANNOT CREATE THE REPORT FILE \"").t(files.output).t("\""));
  }

  std::string clockWarning;
  const Sources sources = sourcesOf(files, clockWarning);
  if (!clockWarning.empty()) {
    writeLines(console.out, {"", Line().x(10).t("WARNING: ").t(clockWarning).str()});
    ++model.record.warningCount;
  }
  ReplacingFile plot;
  Outcome outcome = analyseFiles(model, files, sources, report, plot, results != nullptr);
  console.out << outcome.console;

  if (!placeOutputs(model, console, report, plot, outcome)) return RunStatus::Unreadable;
  console.out.flush();
  const std::int32_t status = statusCode(outcome.status);
  if (results != nullptr) {
    outcome.report.clear();
    outcome.plotData.clear();
    *results = std::move(outcome);
  }
  return status;
}

std::int32_t runGuarded(AnalysisModel& model, Console& console, const RunFiles& files, Outcome* results) {
  try {
    return runOnFiles(model, console, files, results);
  } catch (const std::exception& error) {
    writeLines(console.out, {"", "", Line().x(10).t("COMPUTATION STOPPED BY AN INTERNAL ERROR: ")
                                         .t(error.what()).str()});
    return RunStatus::Failed;
  }
}

}  // namespace

std::int32_t runAnalysis(AnalysisModel& model, Console& console, RunFiles* listed, Outcome* results) {
  // Run files.
  RunFiles files;
  try {
    readRunFileList(files, console);
  } catch (const InputError& error) {
    if (listed != nullptr) *listed = files;
    writeLines(console.out, {"", "", Line().x(10).t("COMPUTATION DOES NOT PROCEED: ").t(error.what()).str()});
    return RunStatus::Unreadable;
  }
  if (listed != nullptr) *listed = files;
  return runGuarded(model, console, files, results);
}

std::int32_t runAnalysis(AnalysisModel& model, Console& console, const RunFiles& files, Outcome* results) {
  return runGuarded(model, console, files, results);
}

}  // namespace zirpo::internal
