// Runs whole analyses from arbitrary input and CPT files: the bytes before
// the first "@@CPT@@" line are the input data file, the bytes after it the
// CPT data file. Every run must end with a status, whatever the files say,
// within libFuzzer's time and memory limits (no crash, no hang, no undefined
// behaviour through the whole run: checks, passes, load settlement, writers),
// and a completed run with a value that is no number or a negative compression
// capacity in its tables has said so in a warning.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "edge/RunSequence.h"
#include "model/AnalysisModel.h"
#include "model/MethodTable.h"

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

bool finite(double value) { return std::isfinite(value); }

// The result tables the run wrote: their values at every node, and the
// load-versus-settlement points.
bool printsNoNumberOrNegativeCapacity(const zirpo::internal::AnalysisModel& model) {
  const bool compression = model.options.loadingType != 1;
  for (const zirpo::internal::MethodRow& method : zirpo::internal::MethodTable) {
    if (!zirpo::internal::isSwitchedOn(model.options, method.id) || !method.computedInThisVersion) continue;
    if (method.coneMethod && model.options.cptSwitch != 1) continue;
    if (method.needsUserTransfers && !model.userTransfersGiven) continue;
    const zirpo::internal::MethodResult& result = model.results(method.id);
    for (int j = 1; j <= model.increments.nodeCount; ++j) {
      if (!finite(result.sideResistance(j)) || !finite(result.endBearing(j)) || !finite(result.total(j)) ||
          !finite(result.nodeFriction(j)) || (compression && result.total(j) < 0.0)) {
        return true;
      }
    }
  }
  for (int m = 1; m <= zirpo::internal::TipMovementCount; ++m) {
    const zirpo::internal::LoadSettlementPoint& point = model.loadSettlement.points(m);
    if (!finite(point.topLoad) || !finite(point.topMovement) || !finite(point.tipLoad)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string mark = "\n@@CPT@@\n";
  const std::size_t at = bytes.find(mark);
  const fs::path& dir = scratchFolder();
  write(dir / "input.dat", bytes.substr(0, at));
  write(dir / "cpt.dat", at == std::string::npos ? std::string("0 0\n") : bytes.substr(at + mark.size()));

  zirpo::internal::RunFiles files;
  files.version = "fuzz        ";
  files.input = (dir / "input.dat").string();
  files.cpt = (dir / "cpt.dat").string();
  files.output = (dir / "report.out").string();
  files.plot = (dir / "plot.plt").string();
  std::ostringstream out;
  std::istringstream in;
  zirpo::internal::Console console{out, in};
  auto model = std::make_unique<zirpo::internal::AnalysisModel>(zirpo::internal::AnalysisModel::SizedByRun{});
  const std::int32_t status = zirpo::internal::runAnalysis(*model, console, files);
  if (status < 0 || status > 3) std::abort();
  // A completed run whose tables hold a value that is no number, or a
  // compression capacity below 0, must never read as plainly completed.
  if (status == 0 && printsNoNumberOrNegativeCapacity(*model) && model->record.warningCount == 0) std::abort();
  return 0;
}
