// Speed of analyse() on texts in memory: no file is opened, written or
// removed, so the figures are those of the analysis and the report and plot
// texts alone.
//   ApiOnlyAnalyse   an SI pipe in sand over clay, API RP-2A alone;
//   LargestAnalyse   500 increments of 0.25 ft, print interval 1, every method
//                    switched on, a 1000-point sounding, load settlement and
//                    verification curves (the largest legal analysis); on one
//                    and on two threads, each analysing on its own: the
//                    analyses per second of the two compare the throughput;
//   HalfLargestAnalyse  the same pile with 250 increments of 0.5 ft;
//   SoundingAnalyse/K   the largest input with its sounding cut to K points
//                    (K = 10, 100, 1000): the cost per point is the slope;
//   OversizedSounding   a 10 000-point sounding, more than the 1000 points an
//                    analysis holds: refused at its first record, its cost
//                    must not grow with the points it does not read.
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

// The first `points` points of a sounding, its count record rewritten.
std::string soundingOf(const std::string& cpt, int points) {
  std::istringstream in(cpt);
  std::string line;
  std::getline(in, line);
  std::string text = "1 " + std::to_string(points) + "\n";
  for (int k = 0; k < points && std::getline(in, line); ++k) text += line + "\n";
  return text;
}

// A sounding of `points` points, 0.125 ft apart, whatever the capacity.
std::string syntheticSounding(int points) {
  std::string text = "1 " + std::to_string(points) + "\n";
  for (int k = 1; k <= points; ++k) text += std::to_string(0.125 * k) + " 60000.0\n";
  return text;
}

void analyseRepeatedly(benchmark::State& state, const std::string& input, const std::string& cpt,
                       zirpo::Status expected = zirpo::Status::Completed) {
  zirpo::Sources sources;
  sources.input = input;
  sources.cpt = cpt;
  sources.time = zirpo::ReportTime{};  // no clock in the loop
  for (auto _ : state) {
    const zirpo::Outcome outcome = zirpo::analyse(sources);
    if (outcome.status != expected) state.SkipWithError("the analysis did not end as expected");
    benchmark::DoNotOptimize(outcome.report.data());
  }
  // Summed over the threads and divided by the wall-clock time.
  state.counters["analyses_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ApiOnlyAnalyse(benchmark::State& state) {
  analyseRepeatedly(state, readData("api_only.in"), readData("api_only.cpt"));
}
void LargestAnalyse(benchmark::State& state) {
  analyseRepeatedly(state, readData("largest.in"), readData("largest.cpt"));
}

void HalfLargestAnalyse(benchmark::State& state) {
  analyseRepeatedly(state, readData("largest-half.in"), readData("largest.cpt"));
}
void SoundingAnalyse(benchmark::State& state) {
  analyseRepeatedly(state, readData("largest.in"),
                    soundingOf(readData("largest.cpt"), static_cast<int>(state.range(0))));
}
void OversizedSounding(benchmark::State& state) {
  analyseRepeatedly(state, readData("largest.in"), syntheticSounding(10000), zirpo::Status::Unreadable);
}

BENCHMARK(ApiOnlyAnalyse)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargestAnalyse)->Unit(benchmark::kMillisecond)->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(HalfLargestAnalyse)->Unit(benchmark::kMillisecond);
BENCHMARK(SoundingAnalyse)->Unit(benchmark::kMillisecond)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(OversizedSounding)->Unit(benchmark::kMicrosecond);

}  // namespace
