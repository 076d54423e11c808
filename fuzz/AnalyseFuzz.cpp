// Analyses in memory from arbitrary input and CPT texts (split at the first
// "@@CPT@@" line, as for the whole-run target). Every analysis ends with a
// status; an input the reader takes is written back by writeInput and read
// again to the same values, and both texts analyse to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zirpo/analysis.hpp"
#include "zirpo/input.hpp"

namespace {

zirpo::Outcome analyseText(const std::string& input, const std::string& cpt) {
  zirpo::Sources sources;
  sources.input = input;
  sources.cpt = cpt;
  sources.time = zirpo::ReportTime{};  // the clock would make two reports differ
  return zirpo::analyse(sources);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string mark = "\n@@CPT@@\n";
  const std::size_t at = bytes.find(mark);
  const std::string input = bytes.substr(0, at);
  const std::string cpt = at == std::string::npos ? std::string() : bytes.substr(at + mark.size());

  const zirpo::Outcome outcome = analyseText(input, cpt);
  const int status = static_cast<int>(outcome.status);
  if (status < 0 || status > 3) std::abort();

  zirpo::InputData read;
  try {
    read = zirpo::readInput(input);
  } catch (const zirpo::InputReadError&) {
    return 0;  // unreadable: the analysis said so above
  }
  const std::string written = zirpo::writeInput(read);
  const zirpo::InputData again = zirpo::readInput(written);  // throws (and aborts) if unreadable
  if (zirpo::writeInput(again) != written) std::abort();
  const zirpo::Outcome rewritten = analyseText(written, cpt);
  if (rewritten.status != outcome.status || rewritten.report != outcome.report ||
      rewritten.plotData != outcome.plotData) {
    std::abort();
  }
  return 0;
}
