#include "entry/RunSequence.h"

#include <exception>
#include <stdexcept>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "capacity/ApiMethod.h"
#include "capacity/CapacityTable.h"
#include "capacity/FhwaMethod.h"
#include "capacity/Increments.h"
#include "capacity/LambdaMethod.h"
#include "capacity/UsaceMethod.h"
#include "capacity/UserMethod.h"
#include "cpt/FugroMethod.h"
#include "cpt/IcpMethod.h"
#include "cpt/NgiMethod.h"
#include "cpt/UwaMethod.h"
#include "model/DerivedValues.h"
#include "model/InputChecks.h"
#include "model/InputError.h"
#include "model/InputReader.h"
#include "model/InputWarnings.h"
#include "model/PlausibilityWarnings.h"
#include "model/RunFileList.h"
#include "output/CapacityTables.h"
#include "model/Field.h"
#include "output/InputEcho.h"
#include "output/ReportHeader.h"
#include "output/ReportWriter.h"
#include "output/SettlementTables.h"
#include "settlement/LoadTransfer.h"

namespace zirpo {
namespace {

// The two output files of a run; both are closed on every way out.
struct OutputFiles {
  ReportWriter report;
  PlotWriter plot;
};

// An output file that cannot be created: named as such, not as unreadable input.
class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `where` says where the path was named (a line of names.dat), or is empty.
std::ifstream openInput(const std::string& path, const char* what, const std::string& where) {
  if (!isRegularFileOrMissing(path)) {
    throw InputError("the " + std::string(what) + " \"" + path + "\"" + where +
                     " is not a regular file (a folder, a device or a pipe)");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("cannot open the " + std::string(what) + " \"" + path + "\"" + where);
  return in;
}

// Unreadable input: say what and where, on the console and in the report.
void reportInputError(Console& console, OutputFiles& files, const std::string& message) {
  const std::vector<std::string> lines = {
      "", "", Line().x(10).t("COMPUTATION DOES NOT PROCEED BECAUSE THE INPUT CANNOT BE READ:").str(),
      Line().x(10).t(message).str()};
  writeLines(console.out, lines);
  if (files.report.isOpen()) files.report.lines(lines);
}

// Opens the input data file, the plot data file (created empty, replacing an
// earlier one, so a run that does not complete leaves no stale results) and
// the CPT data file, then reads both input files completely.
void readInputFiles(AnalysisModel& model, OutputFiles& out) {
  std::ifstream input = openInput(model.files.input, "input data file",
                                  whereNamed(model.files, InputLineOfRunFileList));
  if (!isRegularFileOrMissing(model.files.plot) || !out.plot.open(model.files.plot)) {
    throw OutputFileError(model.files.plot);
  }
  // A blank CPT path (console fallback) means no sounding.
  std::ifstream cpt;
  if (!model.files.cpt.empty()) {
    cpt = openInput(model.files.cpt, "CPT data file", whereNamed(model.files, CptLineOfRunFileList));
  }

  readInputData(model, input, model.files.input);
  input.close();
  setUnitLabels(model.units);
  if (cpt.is_open()) readCptData(model.cpt, cpt, model.files.cpt);
}

// A check that stops the run writes its lines where it says and returns true.
bool stoppedBy(const CheckOutcome& outcome, Console& console, OutputFiles& out) {
  writeLines(console.out, outcome.consoleLines);
  out.report.lines(outcome.reportLines);
  return outcome.stop;
}

// Both passes start the same way: the increments and stresses, then the
// capacity-table steps of FHWA, USACE and revised Lambda on whatever their
// method records hold (nothing yet in pass 1, what pass 1 left in pass 2).
void startPass(AnalysisModel& model) {
  prepareIncrements(model);
  buildCapacityTable(model, MethodId::Fhwa);
  buildCapacityTable(model, MethodId::Usace);
  buildCapacityTable(model, MethodId::Lambda);
}

bool hasNodes(const AnalysisModel& model) { return model.increments.nodeCount >= 1; }

// The result table of a method whose switch is on. A method this version does
// not compute gets a notice instead (a table of zeros would read as a result).
void writeResultTable(const AnalysisModel& model, MethodId id, OutputFiles& out) {
  if (!isSwitchedOn(model.options, id)) return;
  const MethodRow& method = methodRow(id);
  if (method.needsUserTransfers && !model.userTransfersGiven) return;
  if (!method.computedInThisVersion) {
    out.report.emptyLines(3);
    out.report.line(Line().x(10).t("* NO RESULTS: THIS VERSION DOES NOT COMPUTE ")
                        .t(method.noticeName).t(" *"));
    return;
  }
  writeCapacityTable(model, id, out.report, out.plot);
}

// After a cone method's side friction: its messages (in the order its
// increments met them), its capacity table, factoring and result table, all
// before the next method starts.
void finishConeMethod(AnalysisModel& model, MethodId id, OutputFiles& out) {
  writeConeMessages(model, out.report);
  buildCapacityTable(model, id);
  factorMethodNodes(model, id);
  writeResultTable(model, id, out);
}

void runPass1(AnalysisModel& model, OutputFiles& out) {
  startPass(model);
  model.userTransfersGiven = userTransfersGiven(model.increments);
  writePlotHeader(model, out.plot);
  if (model.userTransfersGiven) {
    runUserMethod(model);
    // In tension the self weight replaces the user's end bearing.
    if (model.options.loadingType == 1) buildCapacityTable(model, MethodId::User);
    factorMethodNodes(model, MethodId::User);
    writeResultTable(model, MethodId::User, out);
  }
  runFhwaMethod(model);
  buildCapacityTable(model, MethodId::Fhwa);
  runUsaceMethod(model);
  buildCapacityTable(model, MethodId::Usace);
  runLambdaMethod(model);
  buildCapacityTable(model, MethodId::Lambda);
  if (hasNodes(model)) factorPassNodes(model);
  writeResultTable(model, MethodId::Fhwa, out);
  writeResultTable(model, MethodId::Usace, out);
  writeResultTable(model, MethodId::Lambda, out);
}

void runPass2(AnalysisModel& model, OutputFiles& out) {
  startPass(model);
  if (hasNodes(model)) factorPassNodes(model);
  runApiMethod(model);
  buildCapacityTable(model, MethodId::Api);
  factorMethodNodes(model, MethodId::Api);
  writeResultTable(model, MethodId::Api, out);
  if (model.options.cptSwitch == 1) {
    runNgiMethod(model);
    finishConeMethod(model, MethodId::Ngi, out);
    runIcpMethod(model);
    finishConeMethod(model, MethodId::Icp, out);
    runFugroMethod(model);
    finishConeMethod(model, MethodId::Fugro, out);
    runUwaMethod(model);
    finishConeMethod(model, MethodId::Uwa, out);
  }
  if (hasNodes(model)) handOverLoadTransfers(model);
  solveLoadSettlement(model);
  writeLoadSettlement(model, out.report, out.plot);
  if (model.tzDepths.count > 0) {
    makeVerificationCurves(model);
    writeVerificationCurves(model, out.report, out.plot);
  }
}

// Finishes both output files and puts them in place together. When either
// cannot be written completely neither replaces an earlier file of its name
// (a cut-off file could pass for a whole one), and the console says so.
std::int32_t closeFiles(AnalysisModel& model, Console& console, OutputFiles& out,
                        std::int32_t status) {
  const bool reportOpen = out.report.isOpen();
  const bool plotOpen = out.plot.isOpen();
  const bool reportFinished = out.report.finish();
  const bool plotFinished = out.plot.finish();
  bool reportPlaced = false;
  const char* failed = !reportFinished ? "REPORT" : !plotFinished ? "PLOT DATA FILE" : nullptr;
  if (failed == nullptr) {
    reportPlaced = !reportOpen || out.report.commit();
    if (!reportPlaced) failed = "REPORT";
    else if (plotOpen && !out.plot.commit()) failed = "PLOT DATA FILE";
  }
  model.record.reportWritten = reportOpen && reportPlaced;
  if (failed != nullptr) {
    out.report.discard();
    out.plot.discard();
    model.record.outputFailed = true;
    const bool bothKept = !reportPlaced;
    console.out << "\n\n          THE " << failed
                << " COULD NOT BE WRITTEN COMPLETELY (DISK FULL OR FILE REMOVED?)\n          "
                << (bothKept ? "NEITHER THE REPORT NOR THE PLOT DATA FILE WAS REPLACED: EARLIER FILES "
                               "OF THEIR NAMES ARE LEFT AS THEY WERE"
                             : "THE PLOT DATA FILE WAS NOT REPLACED: AN EARLIER FILE OF ITS NAME IS "
                               "LEFT AS IT WAS")
                << std::endl;
    return RunStatus::Unreadable;
  }
  console.out.flush();
  return status;
}

// Console warnings: each on a line of its own, counted for the front end.
void warnOnConsole(AnalysisModel& model, Console& console, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  std::vector<std::string> lines = {""};
  for (const std::string& warning : warnings) lines.push_back(Line().x(10).t("WARNING: ").t(warning).str());
  writeLines(console.out, lines);
  model.record.warningCount += static_cast<std::int32_t>(warnings.size());
}

std::int32_t runPhases(AnalysisModel& model, Console& console, OutputFiles& out) {
  // Banner and report header. Nothing is opened for writing while an output
  // file is also an input or the other output: that would destroy it.
  writeLines(console.out, bannerLines(model.files.version));
  const std::string clash = clashingRunFiles(model.files);
  if (!clash.empty()) {
    writeLines(console.out, {"", "", Line().x(10).t("COMPUTATION DOES NOT PROCEED: ").t(clash).str()});
    model.record.outputFailed = true;
    return RunStatus::Unreadable;
  }
  if (!isRegularFileOrMissing(model.files.output) || !out.report.open(model.files.output)) {
    writeLines(console.out, {"", "", Line().x(10).t("CANNOT CREATE THE REPORT FILE \"")
                                         .t(model.files.output).t("\"").str()});
    model.record.outputFailed = true;
    return RunStatus::Unreadable;
  }
  std::string clockWarning;
  const std::tm time = reportTime(&clockWarning);
  if (!clockWarning.empty()) warnOnConsole(model, console, {clockWarning});
  writeReportHeader(out.report, model.files, time);

  // Input.
  try {
    readInputFiles(model, out);
  } catch (const InputError& error) {
    reportInputError(console, out, error.what());
    return closeFiles(model, console, out, RunStatus::Unreadable);
  } catch (const OutputFileError& error) {
    model.record.outputFailed = true;
    const std::vector<std::string> lines = {
        "", "", Line().x(10).t("COMPUTATION DOES NOT PROCEED BECAUSE THE PLOT DATA FILE CANNOT BE CREATED:").str(),
        Line().x(10).t("\"").t(error.what()).t("\"").str()};
    writeLines(console.out, lines);
    out.report.lines(lines);
    return closeFiles(model, console, out, RunStatus::Unreadable);
  }

  // Values the computation takes as given but the user may not mean (a
  // value in another unit can explain a refusal that follows).
  warnOnConsole(model, console, inputWarnings(model));
  warnOnConsole(model, console, plausibilityWarnings(model));
  model.record.lastNodeAboveTip = lastNodeAboveTip(model.pile);

  // Refusals and soil-depth checks.
  if (stoppedBy(refuseUnsoundInput(model), console, out) ||
      stoppedBy(checkSoilDepth(model), console, out) ||
      stoppedBy(checkIncrementReach(model), console, out)) {
    return closeFiles(model, console, out, RunStatus::StoppedByCheck);
  }

  writeLines(console.out, {"", "", Line().x(9).t("COMPUTATION IS PROCEEDING........").str()});

  // Input echo, with the values the computation works with from here on.
  deriveEchoedValues(model);
  writeInputEcho(model, out.report);

  // Increments: the too-many-increments stop.
  if (stoppedBy(prepareIncrementCount(model), console, out)) {
    return closeFiles(model, console, out, RunStatus::StoppedByCheck);
  }

  // The two computation passes.
  runPass1(model, out);
  runPass2(model, out);

  return closeFiles(model, console, out, RunStatus::Completed);
}

std::int32_t runGuarded(AnalysisModel& model, Console& console) {
  OutputFiles out;
  try {
    return runPhases(model, console, out);
  } catch (const std::exception& error) {
    const std::vector<std::string> lines = {
        "", "", Line().x(10).t("COMPUTATION STOPPED BY AN INTERNAL ERROR: ").t(error.what()).str()};
    writeLines(console.out, lines);
    if (out.report.isOpen()) out.report.lines(lines);
    closeFiles(model, console, out, RunStatus::Failed);
    return RunStatus::Failed;
  }
}

}  // namespace

std::int32_t runAnalysis(AnalysisModel& model, Console& console) {
  // Presets: the only values a run relies on before reading its input.
  model.options.tensionReductionFactor = 1.0;
  model.soil.submergedDepth = NoSubmergedSoil;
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
  model.options.tensionReductionFactor = 1.0;
  model.soil.submergedDepth = NoSubmergedSoil;
  model.files = files;
  return runGuarded(model, console);
}

}  // namespace zirpo
