#include "entry/RunCore.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <sstream>
#include <string>

#include "capacity/ApiMethod.h"
#include "capacity/CapacityTable.h"
#include "capacity/FhwaMethod.h"
#include "capacity/Increments.h"
#include "capacity/LambdaMethod.h"
#include "capacity/UsaceMethod.h"
#include "capacity/UserMethod.h"
#include "cpt/ConeEndBearing.h"
#include "cpt/FugroMethod.h"
#include "cpt/IcpMethod.h"
#include "cpt/NgiMethod.h"
#include "cpt/UwaMethod.h"
#include "entry/ResultChecks.h"
#include "entry/Results.h"
#include "model/DerivedValues.h"
#include "model/Field.h"
#include "model/InputChecks.h"
#include "model/InputError.h"
#include "model/InputReader.h"
#include "model/InputWarnings.h"
#include "model/MethodRangeWarnings.h"
#include "model/PlausibilityWarnings.h"
#include "model/PrintedRows.h"
#include "model/RecordWarnings.h"
#include "output/CapacityTables.h"
#include "output/InputEcho.h"
#include "output/ReportHeader.h"
#include "output/ReportWriter.h"
#include "output/SettlementTables.h"
#include "settlement/CurveModels.h"
#include "settlement/LoadTransfer.h"

namespace zirpo::internal {
namespace {

// What a run writes, gathered in memory, and the results as data.
struct RunOutput {
  ReportWriter report;
  PlotWriter plot;
  std::ostringstream console;
  Outcome& outcome;
  bool resultsAsData = true;
  bool capacityOnly = false;
};

std::tm headerTime(const ReportTime& given) {
  std::tm time{};
  time.tm_year = given.year - 1900;
  time.tm_mon = given.month - 1;
  time.tm_mday = given.day;
  time.tm_hour = given.hour;
  time.tm_min = given.minute;
  time.tm_sec = given.second;
  return time;
}

HeaderNames headerNamesOf(const Sources& sources) {
  return {sources.folder, sources.inputName, sources.outputName, sources.plotName};
}

std::string bannerVersion(const Sources& sources) {
  return sources.version.empty() ? std::string(ZIRPO_VERSION_TEXT) : sources.version;
}

std::string cptFileName(const Sources& sources) {
  return sources.cptFile.find_first_not_of(' ') == std::string::npos ? "cpt.dat" : sources.cptFile;
}

bool hasSounding(const Sources& sources) {
  return !sources.cpt.empty() || sources.cptFile.find_first_not_of(' ') != std::string::npos;
}

// The message of a run that did not complete: its lines without the blanks
// that lead them, empty lines left out.
std::string messageOf(const std::vector<std::string>& lines) {
  std::string message;
  for (const std::string& line : lines) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    if (!message.empty()) message.push_back('\n');
    message.append(line, start, std::string::npos);
  }
  return message;
}

// Lines that stop the run, on the console and in the report.
void stopLines(RunOutput& out, const std::vector<std::string>& lines) {
  writeLines(out.console, lines);
  out.report.lines(lines);
  out.outcome.message = messageOf(lines);
}

// A check that stops the run writes its lines where it says and returns true.
// The console and the message also name the input data file the check
// judged (the report's header names it already).
bool stoppedBy(const CheckOutcome& outcome, RunOutput& out, const std::string& inputFile) {
  writeLines(out.console, outcome.consoleLines);
  out.report.lines(outcome.reportLines);
  if (outcome.stop) {
    const std::string file = Line().x(10).t("INPUT DATA FILE: ").t(inputFile).str();
    writeLines(out.console, {file});
    std::vector<std::string> lines = outcome.reportLines;
    lines.push_back(file);
    out.outcome.message = messageOf(lines);
  }
  return outcome.stop;
}

// Console warnings: each on a line of its own, counted for the front end and
// kept in the outcome.
void warnOnConsole(AnalysisModel& model, RunOutput& out, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  std::vector<std::string> lines = {""};
  for (const std::string& warning : warnings) {
    lines.push_back(Line().x(10).t("WARNING: ").t(warning).str());
    out.outcome.warnings.push_back(warning);
  }
  writeLines(out.console, lines);
  model.record.warningCount += static_cast<std::int32_t>(warnings.size());
}

// Reads the input data text, then the sounding. Returns the warnings that
// only the records as read can give (they know the lines).
std::vector<std::string> readInputs(AnalysisModel& model, const Sources& sources) {
  const InputRecords records = readInputRecords(sources.input, sources.inputFile);
  applyInputRecords(model, records);
  setUnitLabels(model.units);
  std::vector<std::string> warnings = recordWarnings(records, sources.inputFile);
  const std::vector<std::string> lengths = lengthPlausibilityWarnings(records, sources.inputFile);
  warnings.insert(warnings.end(), lengths.begin(), lengths.end());
  if (hasSounding(sources)) {
    const CptRecords cpt = readCptRecords(sources.cpt, cptFileName(sources));
    applyCptRecords(model.cpt, cpt);
    const std::vector<std::string> unread = cptRecordWarnings(cpt, cptFileName(sources));
    warnings.insert(warnings.end(), unread.begin(), unread.end());
  }
  return warnings;
}

// Warnings about the input's records, each starting with the file's name.
std::vector<std::string> namingFile(const std::string& inputFile, std::vector<std::string> warnings) {
  for (std::string& warning : warnings) warning = inputFile + ", " + warning;
  return warnings;
}

// In compression, a method whose table the report prints and whose ultimate
// capacity at the pile tip is 0 or below: most often LRFD factors of 0 or
// soil records that give the method nothing to work with.
std::vector<std::string> zeroTipCapacityWarnings(const AnalysisModel& model, const std::string& inputFile) {
  std::vector<std::string> warnings;
  const int tip = model.increments.nodeCount;
  if (model.options.loadingType == 1 || tip < 1) return warnings;
  for (const MethodRow& method : MethodTable) {
    if (!writesResultTable(model, method) || !method.computedInThisVersion) continue;
    const double capacity = model.results(method.id).total(tip);
    if (!(capacity <= 0.0)) continue;
    const double length = model.increments.pileCount * model.pile.incrementLength;
    warnings.push_back(Line().t(inputFile).t(", RECORD 8, METHOD SWITCH ").t(std::to_string(method.switchPosition))
                           .t(" (").t(method.shortName).t("): THE ULTIMATE CAPACITY IN COMPRESSION AT THE PILE TIP (")
                           .t(plainNumber(length)).x(1).t(trimRight(model.units.length)).t(") IS ")
                           .t(plainNumber(capacity)).x(1).t(trimRight(model.units.force))
                           .t(": THE REPORT GIVES IT AS COMPUTED; CHECK THE LRFD FACTORS (SOIL PROPERTIES 15 AND "
                              "16) AND WHAT THE METHOD READS FROM THE SOIL RECORDS")
                           .str());
  }
  return warnings;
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

// The records of this run: its increments (the pile's never more, which the
// input checks ensure; the larger count is taken all the same, and at least
// one, for the two load-transfer nodes the settlement analysis always has),
// its t-z table's curves and its verification depths.
RecordSizes recordSizes(const AnalysisModel& model) {
  RecordSizes sizes;
  sizes.increments = std::max({1, model.incrementCount, pileIncrementCount(model.pile)});
  sizes.layerCurves = 3 * model.soil.count + 3;
  sizes.tzDepths = model.tzDepths.count;
  return sizes;
}

// Room for the report and plot texts of a run of this size, a little more
// than its tables take, so that neither text is copied while it grows (a
// copy touches twice the memory). Room not written costs no memory.
void reserveOutput(const AnalysisModel& model, RunOutput& out) {
  const std::size_t nodes = static_cast<std::size_t>(model.incrementCount) + 1;
  const std::size_t rows =
      static_cast<std::size_t>(printedRowCount(model.incrementCount + 1, model.options.printInterval));
  const std::size_t curveLines = static_cast<std::size_t>(3 * model.soil.count + model.tzDepths.count + 2) *
                                 (CurvePointCount + 2);
  const std::size_t tables = MethodCount;
  out.report.reserve(32768 + tables * rows * 80 + curveLines * 60 + TipMovementCount * 80);
  out.plot.reserve(4096 + tables * rows * 56 + TipMovementCount * nodes * 42 + curveLines * 60);
}

bool hasNodes(const AnalysisModel& model) { return model.increments.nodeCount >= 1; }

// The result table of a method whose switch is on. A method this version does
// not compute gets a notice instead (a table of zeros would read as a result).
void writeResultTable(AnalysisModel& model, MethodId id, RunOutput& out) {
  const MethodRow& method = methodRow(id);
  if (!writesResultTable(model, method)) return;
  if (!method.computedInThisVersion) {
    out.report.emptyLines(3);
    out.report.line(Line().x(10).t("* NO RESULTS: THIS VERSION DOES NOT COMPUTE ")
                        .t(method.noticeName).t(" *"));
    return;
  }
  if (!out.capacityOnly) writeCapacityTable(model, id, out.report, out.plot);
  if (out.resultsAsData) out.outcome.tables.push_back(capacityResult(model, id));
  warnOnConsole(model, out, capacityTableWarnings(model, id));
}

// After a cone method's side friction: its messages (in the order its
// increments met them), its capacity table, factoring and result table, all
// before the next method starts.
void finishConeMethod(AnalysisModel& model, MethodId id, RunOutput& out) {
  writeConeMessages(model, out.report);
  if (out.resultsAsData) addConeMessages(model, id, out.outcome.messages);
  buildCapacityTable(model, id, coneEndBearing(id));
  factorMethodNodes(model, id);
  writeResultTable(model, id, out);
}

// Pass 1; false when the method chosen for the unit load transfers turns out
// not to be computed (known once the increments show the user's values).
bool runPass1(AnalysisModel& model, RunOutput& out, const std::string& inputFile) {
  startPass(model);
  model.userTransfersGiven = userTransfersGiven(model.increments);
  if (stoppedBy(refuseUncomputedTransferMethod(model, model.userTransfersGiven), out, inputFile)) return false;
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
  return true;
}

void runPass2(AnalysisModel& model, RunOutput& out) {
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
  if (out.capacityOnly) return;
  if (hasNodes(model)) handOverLoadTransfers(model);
  solveLoadSettlement(model);
  writeLoadSettlement(model, out.report, out.plot);
  if (out.resultsAsData) addLoadSettlement(model, out.outcome);
  warnOnConsole(model, out, nonFiniteSettlementWarnings(model));
  if (model.tzDepths.count > 0) {
    makeVerificationCurves(model);
    writeVerificationCurves(model, out.report, out.plot);
    if (out.resultsAsData) addVerificationCurves(model, out.outcome);
  }
}

Status runPhases(AnalysisModel& model, const Sources& sources, const ReportTime& time,
                 RunOutput& out) {
  // Presets: the only values a run relies on before reading its input.
  model.options.tensionReductionFactor = 1.0;
  model.soil.submergedDepth = NoSubmergedSoil;

  // Banner and report header.
  writeLines(out.console, bannerLines(bannerVersion(sources)));
  writeReportHeader(out.report, bannerVersion(sources), headerNamesOf(sources), headerTime(time));

  // Input.
  std::vector<std::string> readingWarnings;
  try {
    readingWarnings = readInputs(model, sources);
  } catch (const InputError& error) {
    stopLines(out, unreadableInputLines(error.what()));
    return Status::Unreadable;
  }
  out.outcome.units = quantityUnits(model.units);

  // Values the computation takes as given but the user may not mean (a
  // value in another unit can explain a refusal that follows).
  warnOnConsole(model, out, inputWarnings(model));
  warnOnConsole(model, out, readingWarnings);
  warnOnConsole(model, out, plausibilityWarnings(model));
  const std::string& file = sources.inputFile;
  warnOnConsole(model, out, namingFile(file, methodRangeWarnings(model)));
  warnOnConsole(model, out, namingFile(file, unpairedRecordWarnings(model)));
  model.record.lastNodeAboveTip = lastNodeAboveTip(model.pile);

  // Refusals and soil-depth checks.
  if (stoppedBy(refuseUnsoundInput(model), out, file) || stoppedBy(checkSoilDepth(model), out, file) ||
      stoppedBy(checkIncrementReach(model), out, file)) {
    return Status::StoppedByCheck;
  }

  writeLines(out.console, {"", "", Line().x(9).t("COMPUTATION IS PROCEEDING........").str()});

  // Input echo, with the values the computation works with from here on.
  deriveEchoedValues(model);
  writeInputEcho(model, out.report);

  // Increments: the too-many-increments stop.
  if (stoppedBy(prepareIncrementCount(model), out, file)) return Status::StoppedByCheck;
  sizeRecords(model, recordSizes(model));
  reserveOutput(model, out);

  // The two computation passes.
  if (!runPass1(model, out, file)) return Status::StoppedByCheck;
  runPass2(model, out);
  warnOnConsole(model, out, zeroTipCapacityWarnings(model, file));
  if (out.resultsAsData && !out.capacityOnly) addPictureInputs(model, out.outcome);
  return Status::Completed;
}

}  // namespace

std::vector<std::string> unreadableInputLines(const std::string& message) {
  return {"", "", Line().x(10).t("COMPUTATION DOES NOT PROCEED BECAUSE THE INPUT CANNOT BE READ:").str(),
          Line().x(10).t(message).str()};
}

Outcome runOnTexts(AnalysisModel& model, const Sources& sources, const ReportTime& time,
                   const Delivery& delivery) {
  Outcome outcome;
  RunOutput out{{}, {}, {}, outcome, delivery.resultsAsData, delivery.capacityOnly};
  out.report.streamTo(delivery.report);
  out.plot.streamTo(delivery.plot);
  try {
    outcome.status = runPhases(model, sources, time, out);
  } catch (const std::exception& error) {
    outcome.status = Status::Failed;
    try {
      const std::vector<std::string> lines = {
          "", "", Line().x(10).t("COMPUTATION STOPPED BY AN INTERNAL ERROR: ").t(error.what()).str()};
      stopLines(out, lines);
    } catch (...) {
      outcome.message = "COMPUTATION STOPPED BY AN INTERNAL ERROR";
    }
  } catch (...) {
    outcome.status = Status::Failed;
    outcome.message = "COMPUTATION STOPPED BY AN INTERNAL ERROR";
  }
  // Results as data belong to a completed run only.
  if (outcome.status != Status::Completed) {
    outcome.tables.clear();
    outcome.loadSettlement.clear();
    outcome.loadDistribution.clear();
    outcome.tzCurves.clear();
    outcome.tipCurve.clear();
    outcome.verificationCurves.clear();
    outcome.messages.clear();
    outcome.title.clear();
    outcome.tension = false;
    outcome.sounding.clear();
    outcome.soilRecordCones.clear();
  }
  outcome.report = out.report.releaseText();
  outcome.plotData = out.plot.releaseText();
  outcome.console = out.console.str();
  return outcome;
}

Outcome stoppedBeforeAnalysis(const Sources& sources, const ReportTime& time,
                              const std::vector<std::string>& lines, Status status) {
  Outcome outcome;
  outcome.status = status;
  ReportWriter report;
  writeReportHeader(report, bannerVersion(sources), headerNamesOf(sources), headerTime(time));
  report.lines(lines);
  std::ostringstream console;
  writeLines(console, bannerLines(bannerVersion(sources)));
  writeLines(console, lines);
  outcome.report = report.text();
  outcome.console = console.str();
  outcome.message = messageOf(lines);
  return outcome;
}

}  // namespace zirpo::internal
