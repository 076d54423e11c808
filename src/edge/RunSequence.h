#pragma once

#include <cstdint>

#include "edge/RunFileList.h"
#include "model/AnalysisModel.h"
#include "model/Console.h"
#include "zirpo/analysis.hpp"

namespace zirpo::internal {

namespace RunStatus {
constexpr std::int32_t Completed = 0;
constexpr std::int32_t StoppedByCheck = 1;  // also a call with a mode other than 1
constexpr std::int32_t Unreadable = 2;      // input that cannot be read
constexpr std::int32_t Failed = 3;          // an unexpected failure inside the engine
}  // namespace RunStatus

// The file edge of a run, as the front end's call makes it: the run-file list
// names.dat in the current working directory names the files. Checks the
// paths, reads the input files, runs the analysis on their texts (the core,
// entry/RunCore.h) and writes the report and the plot data file. When
// `listed` is given it receives the paths as read (as far as the list went).
// The edge builds no results as data unless `results` is given: it then
// receives the run's outcome, without the report and plot data texts (they
// went to their files), as an edge that draws the run needs it.
std::int32_t runAnalysis(AnalysisModel& model, Console& console, RunFiles* listed = nullptr,
                         Outcome* results = nullptr);

// The same run on files given directly (no run-file list).
std::int32_t runAnalysis(AnalysisModel& model, Console& console, const RunFiles& files,
                         Outcome* results = nullptr);

}  // namespace zirpo::internal
