#pragma once

// Pictures of a run from its plot data file: one page of charts as SVG, printed
// 210 mm wide, or 297 mm tall (and narrower) when the charts make it taller,
// and an HTML page holding the same SVG and a table of the capacities at the
// pile tip. Only what the file holds is drawn.
#include <string>
#include <vector>

#include "pictures/PlotFile.h"
#include "pictures/RunLabels.h"
#include "pictures/SvgChart.h"

namespace zirpo::internal::pictures {

// The charts of the page in their order: ultimate capacity against
// penetration, the capacity of a pile driven to each depth (with a
// penetration study in the labels), skin friction and end bearing of the method for unit load
// transfers, cone resistance against depth (from the labels of a run's
// model), load against settlement (uplift in tension), load distribution,
// t-z curves, tip curve, verification curves. A chart without data is left
// out. SI movements are drawn in millimetres.
std::vector<Chart> plotCharts(const PlotData& plot, const RunLabels& labels);

// The SVG document. `fileName` names the plot data file in the page heading.
std::string plotSvg(const PlotData& plot, const RunLabels& labels, const std::string& fileName);

// The HTML page: the tip capacities of every table, then the same SVG.
// Self-contained (no script, style sheet or font from elsewhere).
std::string plotHtml(const PlotData& plot, const RunLabels& labels, const std::string& fileName);

}  // namespace zirpo::internal::pictures
