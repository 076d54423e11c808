// The C++ library's analysis in memory: the edge that settles the report
// time (the caller's, else the local clock) and runs the core on the texts.
#include <memory>

#include "edge/ReportTime.h"
#include "entry/RunCore.h"
#include "zirpo/analysis.hpp"

namespace zirpo {
inline namespace v1 {

Outcome analyse(const Sources& sources) {
  try {
    const ReportTime time = sources.time ? *sources.time : internal::localTimeNow();
    // Fresh per run, off the caller's stack; the run sizes its records.
    auto model = std::make_unique<internal::AnalysisModel>(internal::AnalysisModel::SizedByRun{});
    return internal::runOnTexts(*model, sources, time);
  } catch (...) {  // no memory for the model: nothing else can fail here
    Outcome outcome;
    outcome.status = Status::Failed;
    outcome.message = "COMPUTATION STOPPED BY AN INTERNAL ERROR: NO MEMORY FOR THE ANALYSIS";
    return outcome;
  }
}

}  // namespace v1
}  // namespace zirpo
