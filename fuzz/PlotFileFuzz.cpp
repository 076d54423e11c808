// Feeds arbitrary bytes to the plot data file reader of the pictures and
// draws whatever it accepts: every outcome must be a PlotData or a
// PlotFileError, and any accepted file must draw as SVG and HTML, whatever the
// counts and values in it say.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "pictures/PlotFile.h"
#include "pictures/PlotPage.h"
#include "pictures/RunLabels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    std::istringstream in(bytes);
    const zirpo::internal::pictures::PlotData plot = zirpo::internal::pictures::readPlotFile(in, "fuzz.plt");
    const zirpo::internal::pictures::RunLabels labels = zirpo::internal::pictures::labelsFromTableCount(plot.tableCount);
    const std::string svg = zirpo::internal::pictures::plotSvg(plot, labels, "fuzz.plt");
    const std::string html = zirpo::internal::pictures::plotHtml(plot, labels, "fuzz.plt");
    if (svg.empty() || html.size() < svg.size()) __builtin_trap();
  } catch (const zirpo::internal::pictures::PlotFileError&) {
  }
  // The report reader takes any text too.
  std::istringstream report(bytes);
  (void)zirpo::internal::pictures::labelsFromReport(report);
  return 0;
}
