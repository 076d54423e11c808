#pragma once

#include <string>

#include "model/AnalysisModel.h"

namespace zirpo::internal {

class ReportWriter;
class PlotWriter;

// Loads and lengths of the load-settlement analysis as its tables print them:
// the analysis works in lb and in (English), the tables print kips and feet;
// SI values print as they are. The results as data take the same values.
struct SettlementPrintUnits {
  bool english = true;
  double force(double v) const { return english ? v / PoundsPerKip : v; }
  double length(double v) const { return english ? v / InchesPerFoot : v; }

  static constexpr double PoundsPerKip = 1000.0;
  static constexpr double InchesPerFoot = 12.0;
};

// The load-settlement part of the report and the plot data file, from the
// records the load-settlement analysis left: the notes closing the capacity
// tables, the banner, the t-z curves of the soil layers, the tip curve, a
// warning for each segment whose iteration stopped at its cap, the load
// distribution (plot file only) and the load-versus-settlement table.
void writeLoadSettlement(const AnalysisModel& model, ReportWriter& report, PlotWriter& plot);

// The warning line of segment s (counted from the tip) stopped at the
// iteration cap under tip movement j.
std::string unsettledSegmentLine(const AnalysisModel& model, int j, int s);

// The verification t-z curves at the listed depths.
void writeVerificationCurves(const AnalysisModel& model, ReportWriter& report, PlotWriter& plot);

}  // namespace zirpo::internal
