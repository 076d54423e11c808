// Runs whole analyses from arbitrary input and CPT files: the bytes before
// the first "@@CPT@@" line are the input data file, the bytes after it the
// CPT data file. Every run must end with a status, whatever the files say,
// within libFuzzer's time and memory limits (no crash, no hang, no undefined
// behaviour through the whole run: checks, passes, load settlement, writers).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "entry/RunSequence.h"

namespace {

namespace fs = std::filesystem;

// The scratch folder of this fuzzing process, made once.
const fs::path& scratchFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "zirpo-run-fuzz-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return fs::path(made ? made : pattern);
  }();
  return folder;
}

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string mark = "\n@@CPT@@\n";
  const std::size_t at = bytes.find(mark);
  const fs::path& dir = scratchFolder();
  write(dir / "input.dat", bytes.substr(0, at));
  write(dir / "cpt.dat", at == std::string::npos ? std::string("0 0\n") : bytes.substr(at + mark.size()));

  zirpo::RunFiles files;
  files.version = "fuzz        ";
  files.input = (dir / "input.dat").string();
  files.cpt = (dir / "cpt.dat").string();
  files.output = (dir / "report.out").string();
  files.plot = (dir / "plot.plt").string();
  std::ostringstream out;
  std::istringstream in;
  zirpo::Console console{out, in};
  auto model = std::make_unique<zirpo::AnalysisModel>(zirpo::AnalysisModel::SizedByRun{});
  const std::int32_t status = zirpo::runAnalysis(*model, console, files);
  if (status < 0 || status > 3) std::abort();
  return 0;
}
