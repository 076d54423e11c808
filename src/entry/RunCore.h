#pragma once

#include <string>
#include <vector>

#include "model/AnalysisModel.h"
#include "output/TextSink.h"
#include "zirpo/analysis.hpp"

namespace zirpo::internal {

// Where a run hands over what it writes. By default everything is gathered in
// the outcome. A file edge gives sinks instead: the report and the plot data
// then stream to them while the tables are written (what is left at the end
// stays in the outcome's texts), and it asks for no results as data, which
// it would not read.
struct Delivery {
  TextSink* report = nullptr;
  TextSink* plot = nullptr;
  bool resultsAsData = true;
  // The capacity tables as data alone: they are not written into the report
  // or the plot data, and the run stops after them (no load settlement, no
  // verification curves). A penetration study reads nothing else.
  bool capacityOnly = false;
};

// One analysis on texts, on the model given (fresh, as the caller made it):
// the run sequence with the report, the plot data and the console gathered
// in memory (or streamed, see Delivery) and the results as data in the
// outcome. `time` is what the report header shows: the edge that calls has
// settled it (the sources' own time is not looked at), so the run opens no
// file and reads neither the clock nor the environment. Throws nothing.
Outcome runOnTexts(AnalysisModel& model, const Sources& sources, const ReportTime& time,
                   const Delivery& delivery = {});

// A run that a file edge stops before the analysis (a file that cannot be
// opened or created): the report header and the given lines, also on the
// console after the banner. The message is the lines without leading blanks.
Outcome stoppedBeforeAnalysis(const Sources& sources, const ReportTime& time,
                              const std::vector<std::string>& lines, Status status);

// The lines of unreadable input: a heading and what was wrong.
std::vector<std::string> unreadableInputLines(const std::string& message);

}  // namespace zirpo::internal
