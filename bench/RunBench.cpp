// Speed of complete analyses, input files to closed report and plot file,
// inside one process:
//   LargestRun       500 increments of 0.25 ft, print interval 1, every method
//                    switched on, a 1000-point sounding, load settlement and
//                    verification curves (the largest legal analysis);
//   HalfLargestRun   the same pile with 250 increments of 0.5 ft: the cost
//                    per increment is the same when the two differ by two;
//   ApiOnlyRun       an SI pipe in sand over clay, API RP-2A alone;
//   ExampleRun500    an English pipe in a 500-increment profile with the
//                    soil-parameter methods and user load transfers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "edge/RunSequence.h"

namespace {

namespace fs = std::filesystem;

const char* const Input500 =
    "BENCH PILE\nBENCH\nBENCH\n"
    "1 5 4 0\n"
    "0 0 24 23 29000000 85 5\n"
    "0 0 0\n"
    "0 0.2 1 0 4 0 0\n"
    "1 1 1 1 1 1 1 1 1\n"
    "100 0\n"
    "0 1 0.8 120 30 20\n2000 100000 0 20 0 0 0 500 20000 1 1 0 0 0\n"
    "40 1 0.8 62.6 32 30\n2000 100000 0 30 0 0 0 700 40000 1 1 0 0 0\n"
    "40 2 0.8 50 0 0\n0 0 1000 800 1 20 0 600 9000 1 1 0 0 0\n"
    "100 2 0.8 55 0 0\n0 0 2500 2000 1 20 0 900 22000 1 1 0 0 0\n"
    "0\n2 1.0\n0 0 0\n0 1\n0 0\n";

std::string readData(const std::string& name) {
  std::ifstream in(fs::path(ZIRPO_BENCH_DATA_DIR) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

void runRepeatedly(benchmark::State& state, const std::string& input, const std::string& cpt) {
  const fs::path dir = fs::temp_directory_path() / ("zirpo-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  write(dir / "input.dat", input);
  write(dir / "cpt.dat", cpt);
  zirpo::internal::RunFiles files;
  files.version = "bench       ";
  files.input = (dir / "input.dat").string();
  files.cpt = (dir / "cpt.dat").string();
  files.output = (dir / "report.out").string();
  files.plot = (dir / "plot.plt").string();
  std::ostringstream out;
  std::istringstream in;
  zirpo::internal::Console console{out, in};
  for (auto _ : state) {
    auto model = std::make_unique<zirpo::internal::AnalysisModel>(zirpo::internal::AnalysisModel::SizedByRun{});
    const auto status = zirpo::internal::runAnalysis(*model, console, files);
    if (status != 0) state.SkipWithError("the run did not complete");
    out.str("");
  }
  state.counters["runs_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  fs::remove_all(dir);
}

void LargestRun(benchmark::State& state) {
  runRepeatedly(state, readData("largest.in"), readData("largest.cpt"));
}
void HalfLargestRun(benchmark::State& state) {
  runRepeatedly(state, readData("largest-half.in"), readData("largest.cpt"));
}
void ApiOnlyRun(benchmark::State& state) {
  runRepeatedly(state, readData("api_only.in"), readData("api_only.cpt"));
}
void ExampleRun500(benchmark::State& state) { runRepeatedly(state, Input500, "0 0\n"); }

BENCHMARK(LargestRun)->Unit(benchmark::kMillisecond);
BENCHMARK(HalfLargestRun)->Unit(benchmark::kMillisecond);
BENCHMARK(ApiOnlyRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExampleRun500)->Unit(benchmark::kMillisecond);

}  // namespace
