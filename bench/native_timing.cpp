// Median time of one analysis of an input and sounding, natively: the
// counterpart of web_timing.js for bench/web_vs_native.sh.
//   native_timing INPUT CPT RUNS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zirpo/analysis.hpp"

// The whole file goes into memory in binary mode, so line ends reach the analysis unchanged.
static std::string readText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int main(int argc, char** argv) {
  if (argc != 4) return 64;
  zirpo::Sources sources;
  sources.input = readText(argv[1]);
  sources.cpt = readText(argv[2]);
  sources.time = zirpo::ReportTime{};
  const int runs = std::atoi(argv[3]);
  std::vector<double> ms;
  for (int k = 0; k < runs; ++k) {
    // Both texts were read before the loop, so file access is not in the figure. The second clock
    // reading comes while outcome is still alive, which leaves its destruction out too.
    const auto start = std::chrono::steady_clock::now();
    const zirpo::Outcome outcome = zirpo::analyse(sources);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (outcome.status != zirpo::Status::Completed) return 1;
  }
  std::sort(ms.begin(), ms.end());
  // With an even number of runs this is the upper of the two middle times: 4 runs print the third
  // smallest, as 5 do.
  std::printf("%.2f\n", ms[ms.size() / 2]);
  return 0;
}
