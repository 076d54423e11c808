/*
 * Builds the one-line record of a run in two stages. An addTipCapacities overload first sets the
 * units and appends one capacity per result table, taken either from a plot data file already read
 * or straight from the model. summaryLine then joins these with the run, status, warning count and
 * report path that the caller has set. Capacities are appended without clearing, so filling the
 * same summary twice would list the tables twice.
 */
#include "RunSummary.h"

#include <cmath>

#include "output/CapacityTables.h"
#include "pictures/Text.h"

namespace zirpo::cli {

// The command is the engine's own front end: it reads what the run left in
// its model.
using namespace internal;
using pictures::fixedText;

namespace {

std::string field(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // Without the cast, bytes of UTF-8 names are negative where char is signed, and would pass for
    // control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

std::string statusMeaning(std::int32_t status, bool outputFailed) {
  switch (status) {
    case 0: return "completed";
    case 1: return "stopped by an input check";
    case 2: return outputFailed ? "output file not written" : "unreadable input";
    case 3: return "internal failure";
    default: return "unknown status";
  }
}

void addTipCapacities(RunSummary& summary, const pictures::PlotData& plot, const pictures::RunLabels& labels) {
  summary.forceUnit = plot.english() ? "kips" : "kN";
  for (std::size_t t = 0; t < plot.tables.size(); ++t) {
    // A skipped table still uses up its index, so later names stay aligned: with the second of
    // three empty, the third is still "Table 3".
    if (plot.tables[t].empty()) continue;
    const std::string name =
        t < labels.tableNames.size() ? labels.tableNames[t] : "Table " + std::to_string(t + 1);
    summary.tipCapacities.push_back({name, plot.tables[t].back().ultimate});
  }
}

void addTipCapacities(RunSummary& summary, const AnalysisModel& model) {
  summary.forceUnit = model.units.english() ? "kips" : "kN";
  summary.reportedLength = model.record.lastNodeAboveTip;
  summary.lengthUnit = model.units.english() ? "ft" : "m";
  // Nodes count from 1, so the node count is also the index of the last row.
  const int tip = model.increments.nodeCount;
  if (tip < 1) return;
  for (const MethodRow& method : MethodTable) {
    if (!writesResultTable(model, method)) continue;
    summary.tipCapacities.push_back({pictures::methodNameAtSwitch(method.switchPosition),
                                     model.results(method.id).total(tip)});
  }
}

std::string summaryLine(const RunSummary& summary) {
  std::string line = field(summary.run);
  line += '\t' + std::to_string(summary.status);
  line += '\t' + statusMeaning(summary.status, summary.outputFailed);
  // The count joins the meaning instead of taking a column, which keeps the report in the fourth
  // field.
  if (summary.warningCount > 0) {
    line += " (" + std::to_string(summary.warningCount) +
            (summary.warningCount == 1 ? " warning)" : " warnings)");
  }
  line += '\t' + (summary.report.empty() ? std::string("-") : field(summary.report));
  const std::string where = summary.reportedLength >= 0.0
                                ? " at " + fixedText(summary.reportedLength, 2) + " " + summary.lengthUnit
                                : std::string();
  for (const TipCapacity& tip : summary.tipCapacities) {
    // Infinities take this branch as well as NaN, and the unit and length are then left out.
    const std::string capacity = std::isfinite(tip.ultimate)
                                     ? fixedText(tip.ultimate, 1) + " " + summary.forceUnit + where
                                     : std::string("not a number (see the warnings)");
    line += '\t' + field(tip.method) + ": " + capacity;
  }
  line += '\n';
  return line;
}

}  // namespace zirpo::cli
