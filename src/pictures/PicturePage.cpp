// The C++ library's picture page of an outcome: its plot data read back from
// the text the run wrote, with the labels of its outcome, drawn as the zirpo
// command draws the run it has just made.
#include <sstream>
#include <utility>

#include "pictures/PlotFile.h"
#include "pictures/PlotPage.h"
#include "pictures/RunLabels.h"
#include "zirpo/pictures.hpp"

namespace zirpo {
inline namespace v1 {

namespace pictures = internal::pictures;

std::string picturePage(const Outcome& outcome, PageFormat format, const std::string& plotFileName,
                        const PenetrationStudy& penetration) {
  if (outcome.status != Status::Completed) {
    throw PictureError("no picture page: the analysis did not complete (status " +
                       std::to_string(static_cast<int>(outcome.status)) + ")");
  }
  std::istringstream text(outcome.plotData);
  pictures::PlotData plot;
  try {
    plot = pictures::readPlotFile(text, plotFileName);
  } catch (const pictures::PlotFileError& error) {
    throw PictureError(std::string("no picture page: ") + error.what());
  }
  pictures::RunLabels labels = pictures::chooseLabels(plot.tableCount, {pictures::labelsFromOutcome(outcome)});
  labels.penetration = penetration;
  return format == PageFormat::Html ? pictures::plotHtml(plot, labels, plotFileName)
                                    : pictures::plotSvg(plot, labels, plotFileName);
}

}  // namespace v1
}  // namespace zirpo
