#pragma once

#include "model/AnalysisModel.h"
#include "model/PrintedRows.h"

namespace zirpo::internal {

class ReportWriter;
class PlotWriter;

// True when the run writes the method's result table: its switch is on, a
// cone method only when the CPT switch is 1, the user-specified load
// transfers only when given.
bool writesResultTable(const AnalysisModel& model, const MethodRow& method);

// Number of result tables the run will write.
int plotTableCount(const AnalysisModel& model);

// First record of the plot data file, free format: table count, rows per
// table, unit code (1 English, 2 SI), method for unit load transfers (1..9).
void writePlotHeader(const AnalysisModel& model, PlotWriter& plot);

// Layout of a method's result table.
struct CapacityTableVariant {
  bool tension = false;     // loading type 1: self weight instead of end bearing
  bool twoLengths = false;  // battered pile: length along the pile and depth
  bool coreLength = false;  // open-ended pipe, plug computed: core length and marker
};

CapacityTableVariant capacityTableVariant(const AnalysisModel& model, MethodId id);

// Result table of one method: heading, one row per printed node and one plot
// row per printed row, from the method's result columns as the per-node
// factoring left them.
void writeCapacityTable(const AnalysisModel& model, MethodId id, ReportWriter& report,
                        PlotWriter& plot);

// The messages a cone method's clay rule noted, increment by increment: the
// plasticity-index error before the h/R warning of the same increment.
void writeConeMessages(const AnalysisModel& model, ReportWriter& report);

}  // namespace zirpo::internal
