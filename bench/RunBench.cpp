// Speed of one complete analysis, input files to closed report and plot file:
// an English pipe pile in a 500-increment profile (the increment limit), every
// method switched on, user load transfers given.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "entry/RunSequence.h"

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

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

void CompleteRun500Increments(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("zirpo-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  write(dir / "input.dat", Input500);
  write(dir / "cpt.dat", "0 0\n");
  zirpo::RunFiles files;
  files.version = "bench       ";
  files.input = (dir / "input.dat").string();
  files.cpt = (dir / "cpt.dat").string();
  files.output = (dir / "report.out").string();
  files.plot = (dir / "plot.plt").string();
  std::ostringstream out;
  std::istringstream in;
  zirpo::Console console{out, in};
  for (auto _ : state) {
    auto model = std::make_unique<zirpo::AnalysisModel>();
    const auto status = zirpo::runAnalysis(*model, console, files);
    if (status != 0) state.SkipWithError("the run did not complete");
    out.str("");
  }
  state.counters["runs_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  fs::remove_all(dir);
}
BENCHMARK(CompleteRun500Increments)->Unit(benchmark::kMillisecond);

}  // namespace
