// The file edge: run-file list, path checks, input files read whole, the core
// run on their texts, the report and plot data file written. No computation
// and no report formatting of its own beyond the refusals before the report.
#include "entry/RunSequence.h"

#include <exception>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "entry/RunCore.h"
#include "model/Field.h"
#include "model/InputError.h"
#include "model/RunFileList.h"
#include "output/ReportHeader.h"
#include "output/ReportWriter.h"

namespace zirpo {
namespace {

std::int32_t statusCode(Status status) { return static_cast<std::int32_t>(status); }

// An output file, created (replacing an earlier one) when the edge opens it;
// its bytes are written in one go when the run is done.
bool openForWriting(std::ofstream& file, const std::string& path) {
  if (!isRegularFileOrMissing(path)) return false;
  // Binary: lines end with a line feed on every host.
  file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  return file.is_open();
}

bool writeAndClose(std::ofstream& file, const std::string& bytes) {
  if (!file.is_open()) return true;
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.flush();
  const bool written = static_cast<bool>(file);
  file.close();
  return written && !file.fail();
}

// An input file that is a regular file and opens; otherwise the message.
std::string openInput(std::ifstream& in, const std::string& path, const char* what) {
  if (!isRegularFileOrMissing(path)) {
    return "the " + std::string(what) + " \"" + path +
           "\" is not a regular file (a folder, a device or a pipe)";
  }
  in.open(path, std::ios::binary);
  if (!in) return "cannot open the " + std::string(what) + " \"" + path + "\"";
  return {};
}

std::string wholeText(std::ifstream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the report header shows and the messages name.
Sources sourcesOf(const RunFiles& files) {
  Sources sources;
  sources.version = files.version;
  const HeaderNames names = headerNames(files);
  sources.folder = names.folder;
  sources.inputName = names.input;
  sources.outputName = names.output;
  sources.plotName = names.plot;
  const std::tm time = reportTime();
  sources.hasTime = true;
  sources.time = {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                  time.tm_hour,        time.tm_min,     time.tm_sec};
  sources.inputFile = files.input;
  sources.cptFile = files.cpt;
  return sources;
}

// A refusal before the report is opened: the banner and one message line.
std::int32_t refuse(Console& console, const RunFiles& files, const Line& message) {
  writeLines(console.out, bannerLines(files.version));
  writeLines(console.out, {"", "", message.str()});
  return RunStatus::Unreadable;
}

// The analysis, or a stop in the order the files are met: the input data
// file opened, the plot data file created (empty, replacing an earlier one,
// so a run that does not complete leaves no stale results), the CPT data
// file opened, then both read.
Outcome analyseFiles(AnalysisModel& model, const Sources& sources, std::ofstream& plot) {
  const RunFiles& files = model.files;
  std::ifstream input;
  std::string failure = openInput(input, files.input, "input data file");
  if (!failure.empty()) {
    return stoppedBeforeAnalysis(sources, unreadableInputLines(failure), Status::Unreadable);
  }
  if (!openForWriting(plot, files.plot)) {
    return stoppedBeforeAnalysis(
        sources,
        {"", "",
         Line().x(10).t("COMPUTATION DOES NOT PROCEED BECAUSE THE PLOT DATA FILE CANNOT BE CREATED:").str(),
         Line().x(10).t("\"").t(files.plot).t("\"").str()},
        Status::Unreadable);
  }
  // A blank CPT path (console fallback) means no sounding.
  std::ifstream cpt;
  if (!files.cpt.empty()) failure = openInput(cpt, files.cpt, "CPT data file");
  if (!failure.empty()) {
    return stoppedBeforeAnalysis(sources, unreadableInputLines(failure), Status::Unreadable);
  }

  Sources texts = sources;
  texts.input = wholeText(input);
  if (cpt.is_open()) texts.cpt = wholeText(cpt);
  return runOnTexts(model, texts);
}

std::int32_t runOnFiles(AnalysisModel& model, Console& console) {
  const RunFiles& files = model.files;
  // Nothing is opened for writing while an output file is also an input or
  // the other output: that would destroy it.
  const std::string clash = clashingRunFiles(files);
  if (!clash.empty()) {
    return refuse(console, files, Line().x(10).t("COMPUTATION DOES NOT PROCEED: ").t(clash));
  }
  std::ofstream report;
  if (!openForWriting(report, files.output)) {
    return refuse(console, files,
                  Line().x(10).t("CANNOT CREATE THE REPORT FILE \"").t(files.output).t("\""));
  }

  std::ofstream plot;
  const Outcome outcome = analyseFiles(model, sourcesOf(files), plot);
  console.out << outcome.console;

  const bool reportWritten = writeAndClose(report, outcome.report);
  const bool plotWritten = writeAndClose(plot, outcome.plotData);
  if (!reportWritten || !plotWritten) {
    console.out << "\n\n          THE " << (reportWritten ? "PLOT DATA FILE" : "REPORT")
                << " COULD NOT BE WRITTEN COMPLETELY (DISK FULL OR FILE REMOVED?)" << std::endl;
    return RunStatus::Unreadable;
  }
  console.out.flush();
  return statusCode(outcome.status);
}

std::int32_t runGuarded(AnalysisModel& model, Console& console) {
  try {
    return runOnFiles(model, console);
  } catch (const std::exception& error) {
    writeLines(console.out, {"", "", Line().x(10).t("COMPUTATION STOPPED BY AN INTERNAL ERROR: ")
                                         .t(error.what()).str()});
    return RunStatus::Failed;
  }
}

}  // namespace

std::int32_t runAnalysis(AnalysisModel& model, Console& console) {
  // Run files.
  try {
    readRunFileList(model.files, console);
  } catch (const InputError& error) {
    writeLines(console.out, {"", "", Line().x(10).t("COMPUTATION DOES NOT PROCEED: ").t(error.what()).str()});
    return RunStatus::Unreadable;
  }
  return runGuarded(model, console);
}

std::int32_t runAnalysis(AnalysisModel& model, Console& console, const RunFiles& files) {
  model.files = files;
  return runGuarded(model, console);
}

}  // namespace zirpo
