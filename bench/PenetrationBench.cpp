// Speed of a penetration study on texts in memory:
//   LargestStudyAtPrintedNodes  the largest input (500 increments of 0.25 ft,
//                    print interval 1, every method, a 1000-point sounding,
//                    load settlement) at every printed node below the
//                    ground: the analysis as given plus 500 analyses, on as
//                    many threads as the machine has;
//   LargestStudyAtHundredNodes  the same input at 100 of its printed nodes
//                    (every fifth, 1.25 ft to 125 ft): the study the target
//                    of one second on two cores is set for.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zirpo/penetration.hpp"

namespace {

std::string readData(const std::string& name) {
  std::ifstream in(std::filesystem::path(ZIRPO_BENCH_DATA_DIR) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

zirpo::Sources largestSources() {
  zirpo::Sources sources;
  sources.input = readData("largest.in");
  sources.cpt = readData("largest.cpt");
  sources.time = zirpo::ReportTime{};
  return sources;
}

void checkCompleted(benchmark::State& state, const zirpo::PenetrationStudy& study, std::size_t depths) {
  if (study.status != zirpo::Status::Completed || study.points.size() != depths) {
    state.SkipWithError("the study did not complete");
    return;
  }
  for (const zirpo::PenetrationPoint& point : study.points) {
    if (point.status != zirpo::Status::Completed) state.SkipWithError("a depth did not complete");
  }
}

void LargestStudyAtPrintedNodes(benchmark::State& state) {
  const zirpo::Sources sources = largestSources();
  const std::size_t depths = zirpo::printedLengths(zirpo::analyse(sources)).size();
  for (auto _ : state) {
    const zirpo::PenetrationStudy study = zirpo::penetrationStudy(sources);
    checkCompleted(state, study, depths);
    benchmark::DoNotOptimize(study.points.data());
  }
  state.counters["depths"] = static_cast<double>(depths);
}

void LargestStudyAtHundredNodes(benchmark::State& state) {
  const zirpo::Sources sources = largestSources();
  const std::vector<double> printed = zirpo::printedLengths(zirpo::analyse(sources));
  std::vector<double> lengths;
  for (std::size_t k = 4; k < printed.size(); k += 5) lengths.push_back(printed[k]);
  for (auto _ : state) {
    const zirpo::PenetrationStudy study = zirpo::penetrationStudy(sources, lengths);
    checkCompleted(state, study, lengths.size());
    benchmark::DoNotOptimize(study.points.data());
  }
  state.counters["depths"] = static_cast<double>(lengths.size());
}

// Wall-clock time: the analyses run on threads of their own.
BENCHMARK(LargestStudyAtHundredNodes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LargestStudyAtPrintedNodes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
