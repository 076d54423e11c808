// The library boundary: nothing but the exported entry point lives here.
#include <cstdint>
#include <iostream>
#include <memory>

#include "edge/RunSequence.h"
#include "zirpo.h"

extern "C" ZIRPO_API std::int32_t ZIRPO_CALL IZIRPO(std::int32_t mode) {
  using namespace zirpo::internal;
  if (mode != 1) return RunStatus::StoppedByCheck;
  try {
    std::cin.clear();  // a previous run may have met the end of the console input
    Console console{std::cout, std::cin};
    // Fresh per run, off the host stack; the run sizes its records.
    auto model = std::make_unique<AnalysisModel>(AnalysisModel::SizedByRun{});
    return runAnalysis(*model, console);
  } catch (...) {
    return RunStatus::Failed;  // last resort: nothing reaches the host
  }
}
