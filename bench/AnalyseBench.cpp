// Speed of analyse() on texts in memory: no file is opened, written or
// removed, so the figures are those of the analysis and the report and plot
// texts alone.
//   ApiOnlyAnalyse   an SI pipe in sand over clay, API RP-2A alone;
//   LargestAnalyse   500 increments of 0.25 ft, print interval 1, every method
//                    switched on, a 1000-point sounding, load settlement and
//                    verification curves (the largest legal analysis).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "zirpo/analysis.hpp"

namespace {

std::string readData(const std::string& name) {
  std::ifstream in(std::filesystem::path(ZIRPO_BENCH_DATA_DIR) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void analyseRepeatedly(benchmark::State& state, const std::string& input, const std::string& cpt) {
  zirpo::Sources sources;
  sources.input = input;
  sources.cpt = cpt;
  sources.hasTime = true;  // no clock in the loop
  for (auto _ : state) {
    const zirpo::Outcome outcome = zirpo::analyse(sources);
    if (outcome.status != zirpo::Status::Completed) state.SkipWithError("the analysis did not complete");
    benchmark::DoNotOptimize(outcome.report.data());
  }
  state.counters["analyses_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ApiOnlyAnalyse(benchmark::State& state) {
  analyseRepeatedly(state, readData("api_only.in"), readData("api_only.cpt"));
}
void LargestAnalyse(benchmark::State& state) {
  analyseRepeatedly(state, readData("largest.in"), readData("largest.cpt"));
}

BENCHMARK(ApiOnlyAnalyse)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargestAnalyse)->Unit(benchmark::kMillisecond);

}  // namespace
