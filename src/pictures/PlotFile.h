#pragma once

// The plot data file of a run, read back from its text by its record sequence: the header
// record, the capacity table rows, then the load-settlement records (t-z
// curves, tip curve, load distribution, load-settlement curve) and the
// verification curves. Values stay in the units of the file: English tables in
// ft, kips and ksf, movements in in, unit load transfer in psi; SI in m, kN,
// kPa, movements in m.
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zirpo::internal::pictures {

// One printed row of a capacity result table. A field the engine filled with
// asterisks (a value too wide for it) reads as NaN.
struct CapacityRow {
  double length = 0.0;        // along the pile below ground, ft / m
  double skinFriction = 0.0;  // total skin friction, kips / kN
  double endBearing = 0.0;    // end bearing (compression) or self weight (tension)
  double ultimate = 0.0;      // ultimate capacity
  double unitFriction = 0.0;  // the method's unit side friction at the node, ksf / kPa
};

// A point of a load-transfer or tip curve: the load (unit load transfer in
// psi / kPa, or tip force in kips / kN) at a movement (in / m).
struct CurvePoint {
  double load = 0.0;
  double movement = 0.0;
};

// A t-z curve: its number in the file and its depth below the ground surface.
struct TransferCurve {
  int number = 0;
  double depth = 0.0;  // ft / m
  std::vector<CurvePoint> points;
};

// The load at the mid-point of a pile segment for one imposed tip movement.
struct DistributionRow {
  double distance = 0.0;  // from the pile head along the pile, ft / m
  double load = 0.0;      // kips / kN
  double movement = 0.0;  // in / m
};

// One point of the load-settlement curve: pile head and tip.
struct SettlementPoint {
  double topLoad = 0.0;
  double topMovement = 0.0;
  double tipLoad = 0.0;
  double tipMovement = 0.0;
};

struct PlotData {
  // Header record.
  int tableCount = 0;          // T result tables, in the report's order
  int rowCount = 0;            // N printed rows per table
  int unitCode = 0;            // 1 English, 2 SI
  int loadTransferMethod = 0;  // switch position of the method for unit load transfers, 0 none
  std::vector<std::vector<CapacityRow>> tables;  // T tables of N rows

  // The records after the tables; a file may end before any of these groups.
  bool hasLayerCurves = false;
  std::vector<TransferCurve> layerCurves;
  bool hasTipCurve = false;
  std::vector<CurvePoint> tipCurve;  // tip force against tip movement
  bool hasDistribution = false;
  std::vector<std::vector<DistributionRow>> distribution;  // per tip movement, tip to head
  bool hasSettlement = false;
  std::vector<SettlementPoint> settlement;  // per tip movement
  bool hasVerification = false;
  std::vector<TransferCurve> verification;

  bool english() const { return unitCode == 1; }
};

// A plot data file that cannot be read: the message names the file, the line
// and what was expected there.
class PlotFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a whole plot data file; `name` is the file name used in messages.
// Throws PlotFileError for a malformed or truncated file. The file may end
// after any complete group of records (after the tables, the t-z curves, the
// tip curve, the load distribution, the load-settlement curve or the
// verification curves); a group begun and not finished is an error.
PlotData readPlotFile(std::istream& in, const std::string& name);

}  // namespace zirpo::internal::pictures
