// The picture page of an analysis: the charts `zirpo run --plots` draws
// beside the report, from what zirpo::analyse returns.
//
//   zirpo::Outcome outcome = zirpo::analyse(sources);
//   std::string svg = zirpo::picturePage(outcome);
//   // with the capacity of a pile driven to each depth beside the table's chart:
//   zirpo::PenetrationStudy study = zirpo::penetrationStudy(sources, {20.0, 25.0, 30.0});
//   std::string html = zirpo::picturePage(outcome, zirpo::PageFormat::Html, "plot.plt", study);
//
// The page: ultimate capacity along the final pile per method (at every
// computation node), the capacity of piles driven to each depth (with a
// penetration study), skin friction and end bearing of the method for unit
// load transfers, cone resistance against depth (sounding and soil records),
// load against settlement (uplift in tension), load distribution, t-z
// curves, tip curve and verification curves; a chart without data is left
// out. One SVG page, 210 mm wide (or 297 mm tall when the charts make it
// taller); SI movements in mm. The SVG is the same bytes as `zirpo run
// --plots` writes for the same run (with `--penetration`: the same study),
// the page heading naming the plot data file as `plotFileName`.
//
// Like analyse, the page opens no file and shares no state between calls.
#ifndef ZIRPO_PICTURES_HPP
#define ZIRPO_PICTURES_HPP

#include <stdexcept>
#include <string>

#include "zirpo/analysis.hpp"
#include "zirpo/penetration.hpp"

namespace zirpo {
inline namespace v1 {  // the ABI version: see input.hpp

enum class PageFormat {
  Svg,   // the SVG document
  Html,  // a self-contained HTML page: a table of the capacities at the pile
         // tip, then the same SVG (without its XML declaration)
};

// An outcome that has no picture page: the analysis did not complete, or its
// plot data is not what the engine writes (the message says where).
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The picture page of a completed analysis. plotFileName: the name the page
// heading gives the plot data file (`zirpo run --plots` gives its plot data
// file's name without the folder). penetration: a study of the same input
// (zirpo/penetration.hpp), drawn as the chart "capacity of a pile driven to
// this depth"; a study without points draws no chart. Throws PictureError
// when the outcome's status is not Completed.
std::string picturePage(const Outcome& outcome, PageFormat format = PageFormat::Svg,
                        const std::string& plotFileName = "plot.plt",
                        const PenetrationStudy& penetration = PenetrationStudy());

}  // namespace v1
}  // namespace zirpo

#endif
