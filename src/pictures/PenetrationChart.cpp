#include "pictures/PenetrationChart.h"

#include <cstddef>
#include <string>
#include <vector>

#include "pictures/RunLabels.h"

namespace zirpo::internal::pictures {

Chart penetrationChart(const PenetrationStudy& study, bool english) {
  const std::string force = english ? "kips" : "kN";
  const std::string length = english ? "ft" : "m";
  Chart chart;
  chart.id = "driven-capacity";
  chart.title = "CAPACITY OF A PILE DRIVEN TO THIS DEPTH";
  chart.xLabel = "Ultimate capacity (" + force + ")";
  chart.yLabel = "Pile penetration (" + length + ")";
  chart.yDownward = true;
  std::vector<Method> order;
  std::size_t refused = 0;
  for (const PenetrationPoint& point : study.points) {
    if (point.status != Status::Completed) ++refused;
    for (const TipCapacity& tip : point.tips) {
      std::size_t s = 0;
      while (s < order.size() && order[s] != tip.method) ++s;
      if (s == order.size()) {
        order.push_back(tip.method);
        const std::string name = methodNameAtSwitch(static_cast<int>(tip.method));
        chart.series.push_back({name.empty() ? tip.name : name, {}});
      }
      chart.series[s].points.push_back({tip.tip.capacity, tip.tip.length});
    }
  }
  chart.notes.push_back("Each point is an analysis of its own: the input with the pile's embedded "
                        "length changed, everything else as given.");
  if (refused > 0) {
    chart.notes.push_back(std::to_string(refused) + (refused == 1 ? " depth" : " depths") +
                          " that the input checks refused or that did not complete are left out "
                          "(see the CSV file).");
  }
  return chart;
}

}  // namespace zirpo::internal::pictures
