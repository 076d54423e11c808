// Feeds arbitrary bytes to the input data file reader and, split at the first
// NUL-free half, to the CPT data file reader: every outcome must be a model or
// an InputError, whatever the counts in the file say.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "model/InputError.h"
#include "model/InputReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto model = std::make_unique<zirpo::internal::AnalysisModel>();
  try {
    std::istringstream input(bytes);
    zirpo::internal::readInputData(*model, input, "input.dat");
  } catch (const zirpo::internal::InputError&) {
  }
  try {
    std::istringstream cpt(bytes.substr(size / 2));
    zirpo::internal::readCptData(model->cpt, cpt, "cpt.dat");
  } catch (const zirpo::internal::InputError&) {
  }
  return 0;
}
