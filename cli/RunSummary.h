#pragma once

// The line the zirpo command prints on standard output for each run, so that
// a batch of runs leaves a clean table: fields separated by tabs.
#include <cstdint>
#include <string>
#include <vector>

#include "model/AnalysisModel.h"
#include "pictures/PlotFile.h"
#include "pictures/RunLabels.h"

namespace zirpo::cli {

struct TipCapacity {
  std::string method;  // the table's name
  double ultimate = 0.0;  // ultimate capacity at the pile tip (last row), kips / kN; NaN when not a number
};

struct RunSummary {
  std::string run;     // the folder, or the input data file of a run named on the command line
  std::int32_t status = 0;
  std::string report;  // path of the report as the caller can open it; empty when not known
  std::vector<TipCapacity> tipCapacities;
  std::string forceUnit;  // "kips" or "kN"
  bool outputFailed = false;  // status 2 for an output file, not for the input
  // Length below ground of the row the capacities come from when it lies
  // above the pile tip (an increment that does not divide the embedded
  // length); negative for the tip itself.
  double reportedLength = -1.0;
  std::string lengthUnit;  // "ft" or "m"
  std::int32_t warningCount = 0;  // the run's console warnings
};

// What a run status means: "completed", "stopped by an input check",
// "unreadable input" (or "output file not written" when an output file could
// not be created or written), "internal failure".
std::string statusMeaning(std::int32_t status, bool outputFailed = false);

// The capacity at the tip of every table of a plot data file.
void addTipCapacities(RunSummary& summary, const internal::pictures::PlotData& plot, const internal::pictures::RunLabels& labels);

// The same from the model of a run just made (every table it wrote, named
// by its title), without reading its plot data file back.
void addTipCapacities(RunSummary& summary, const internal::AnalysisModel& model);

// One line, ending with a line feed: run, status, meaning (with " (N
// warnings)" after it when the console warned), report ("-" when
// none was written), then "METHOD: CAPACITY UNIT" per table with one decimal,
// as the report prints it, followed by " at LENGTH UNIT" when the row lies
// above the pile tip. Tabs and line breaks inside a field become '?'.
std::string summaryLine(const RunSummary& summary);

}  // namespace zirpo::cli
