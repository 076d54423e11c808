#pragma once

// The line the zirpo command prints on standard output for each run, so that
// a batch of runs leaves a clean table: fields separated by tabs.
#include <cstdint>
#include <string>
#include <vector>

#include "PlotFile.h"
#include "RunLabels.h"

namespace zirpo::cli {

struct TipCapacity {
  std::string method;  // the table's name
  double ultimate = 0.0;  // ultimate capacity at the pile tip (last row), kips / kN; NaN if too wide
};

struct RunSummary {
  std::string run;     // the folder, or the input data file of a run named on the command line
  std::int32_t status = 0;
  std::string report;  // path of the report as the caller can open it; empty when not known
  std::vector<TipCapacity> tipCapacities;
  std::string forceUnit;  // "kips" or "kN"
};

// What a run status means: "completed", "stopped by an input check",
// "unreadable input", "internal failure".
std::string statusMeaning(std::int32_t status);

// The capacity at the tip of every table of a plot data file.
void addTipCapacities(RunSummary& summary, const PlotData& plot, const RunLabels& labels);

// The same from the model of a run just made (its tables as labels name
// them), without reading its plot data file back.
void addTipCapacities(RunSummary& summary, const AnalysisModel& model, const RunLabels& labels);

// One line, ending with a line feed: run, status, meaning, report ("-" when
// not known), then "METHOD: CAPACITY UNIT" per table with one decimal, as the
// report prints it. Tabs and line breaks inside a field become '?'.
std::string summaryLine(const RunSummary& summary);

}  // namespace zirpo::cli
