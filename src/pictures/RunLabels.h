#pragma once

// What a picture of a run needs and the plot data file does not hold: the
// names of its result tables (they follow the method switches of the input),
// the run's title, its type of loading and, from the run's outcome only, its
// cone resistances and every node of its tables.
#include <istream>
#include <string>
#include <vector>

#include "zirpo/analysis.hpp"
#include "zirpo/penetration.hpp"

namespace zirpo::internal::pictures {

enum class Loading { Unknown, Compression, Tension };

// A capacity table's values at one computation node, ft / m and kips / kN.
struct NodeCapacity {
  double length = 0.0;  // along the pile below ground
  double skinFriction = 0.0;
  double endBearing = 0.0;  // self weight in tension
  double ultimate = 0.0;
};

struct RunLabels {
  std::vector<std::string> tableNames;  // one per result table, in report order
  std::vector<int> tablePositions;      // switch position of each table's method, 0 unknown
  std::string runTitle;                 // the input's title line, empty when unknown
  Loading loading = Loading::Unknown;
  std::string origin;                   // where the names come from, for messages
  // The CPT sounding in the file's order, and the cone resistances given with
  // the soil records (those the cone methods take). The sounding is in neither
  // the plot data file nor the report: only the run's outcome gives them.
  // Depths below the ground surface and cone resistances in the input's
  // units: ft and psf, or m and kPa.
  std::vector<CptPoint> sounding;
  std::vector<CptPoint> recordCones;
  // Every computation node of each table, in the tables' order; the plot
  // data file holds the printed rows only. From the run's outcome only.
  std::vector<std::vector<NodeCapacity>> nodeTables;
  // The capacity of the pile driven to each depth (zirpo run --penetration):
  // from analyses of their own, in neither file. No points without a study.
  PenetrationStudy penetration;
};

// The method at switch position 1..9 named as its result table is titled
// ("API RP-2A (2010)", "ARMY CORPS METHOD"); empty outside 1..9.
std::string methodNameAtSwitch(int position);

// From the outcome of a completed run (its results as data): the tables it
// printed, in the report's order, with every node, its title and loading, its
// sounding and the soil records' cone resistances. Every edge that draws a
// run it has just made takes its labels from here.
RunLabels labelsFromOutcome(const Outcome& outcome);

// From a report: the titles of its result tables in order, the title line
// after the input information heading and the type of loading.
RunLabels labelsFromReport(std::istream& report);

// From the plot data file alone: nine tables are all nine methods in the
// report's order; any other count is "Table 1", "Table 2", ...
RunLabels labelsFromTableCount(int tableCount);

// The first candidate that names exactly `tableCount` tables, else the names
// from the count alone.
RunLabels chooseLabels(int tableCount, const std::vector<RunLabels>& candidates);

// The index of the table of the method at switch position `position`, -1
// when that table is not known to be in the file.
int tableOfMethod(const RunLabels& labels, int position);

}  // namespace zirpo::internal::pictures
