// The engine as a C++ library: one analysis from texts in memory.
//
//   zirpo::Sources sources;
//   sources.input = text_of_the_input_data_file;
//   zirpo::Outcome outcome = zirpo::analyse(sources);
//   if (outcome.status == zirpo::Status::Completed)
//     for (const zirpo::CapacityResult& table : outcome.tables) ...
//
// analyse never opens a file, never uses the working directory and shares no
// state between calls: analyses on several threads at once give the same
// bytes and numbers as one after another. It reads the clock only when no
// report time is given. It never throws for bad input: the status says how
// the run ended and the message says why.
//
// Units: every number of the results is in the unit that Outcome::units (a
// QuantityUnits) names for its quantity, the unit the report prints it in;
// each field says which quantity it is: [length], [force], [stress],
// [movement], [loadTransfer] or [tipCurveLoad]. The input's own values are in
// the units of input.hpp.
#ifndef ZIRPO_ANALYSIS_HPP
#define ZIRPO_ANALYSIS_HPP

#include <optional>
#include <string>
#include <vector>

#include "zirpo/input.hpp"

namespace zirpo {
inline namespace v1 {  // the ABI version: see input.hpp

// How a run ended; the values are those IZIRPO returns.
enum class Status : int {
  Completed = 0,       // every step ran; the results are complete
  StoppedByCheck = 1,  // an input check stopped the run before the computation
  Unreadable = 2,      // the input could not be read (or a file could not be)
  Failed = 3,          // an unexpected failure inside the engine
};

// Local date and time of the analysis as the report header shows it.
struct ReportTime {
  int year = 1970;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;
  int second = 0;
};

// Everything one analysis reads. Only input is required.
struct Sources {
  std::string input;  // text of the input data file
  // Text of the CPT data file. The sounding is read when this text is not
  // empty or cptFile is not blank; otherwise the run has no sounding.
  std::string cpt;

  // File names as messages show them ("input.dat, record 5: ...").
  std::string inputFile = "input.dat";
  std::string cptFile;  // blank: "cpt.dat" in messages

  // What the report header shows. version: the banner's version text, its
  // first 12 characters (empty: this engine's version, see version());
  // folder: the "Path to file locations" text, with its trailing separator;
  // the three names: the "Name of ... file" lines.
  std::string version;
  std::string folder;
  std::string inputName = "input.dat";
  std::string outputName = "report.out";
  std::string plotName = "plot.plt";
  // The time of the analysis; none: the local clock is read.
  std::optional<ReportTime> time;
};

// The unit of each quantity of the results, as a plain unit name, by the unit
// system of the input: the one place that says which unit a result is in.
struct QuantityUnits {
  std::optional<UnitSystem> system;  // as record 4 holds it; none: the input was not read
  //                                                                 English  SI
  std::string length;        // lengths along the pile and depths    "ft"     "m"
  std::string force;         // resistances, capacities, loads       "kip"    "kN"
  std::string stress;        // unit side friction                   "ksf"    "kPa"
  std::string movement;      // pile and tip movements               "in"     "m"
  std::string loadTransfer;  // unit load transfer t (t-z curves)    "psi"    "kPa"
  std::string tipCurveLoad;  // tip load Q of the tip curve          "kip"    "kN"
};

// One node of a capacity result table. Every node of the pile below ground
// has a row, not only the printed ones.
struct CapacityRow {
  double length = 0.0;          // along the pile below ground [length]
  double depth = 0.0;           // vertical depth below ground [length]
  double sideResistance = 0.0;  // total (cumulative) side resistance [force]
  // End bearing in compression; the pile's self weight in tension (negative
  // with buoyancy) [force].
  double endBearing = 0.0;
  double capacity = 0.0;        // ultimate capacity [force]
  bool plugControlsTip = false; // the tip resistance is controlled by the soil plug's friction
  double coreLength = 0.0;      // length of the soil core [length]
  double unitSideFriction = 0.0;  // unit side friction at the node [stress]
  bool printed = false;         // a row of the report (by the print interval)
};

// One capacity result table as the report writes it.
struct CapacityResult {
  Method method = Method::Api;
  std::string name;     // short name: "FHWA", "USACE", "Lambda", "API", "User", "NGI", "ICP", "Fugro", "UWA"
  std::string title;    // the table's title without its asterisks, e.g. "FED. HWY. METHOD"
  bool tension = false; // loading: tension (self weight column) or compression (end bearing)
  bool twoLengths = false;   // the report prints length and depth (battered pile)
  bool coreColumns = false;  // the report prints the core length and the plug mark
  std::vector<CapacityRow> rows;  // node 1 (ground surface) to the tip
};

// A point of the load-settlement curve.
struct SettlementPoint {
  double headLoad = 0.0;      // load at the pile head [force]
  double headMovement = 0.0;  // movement of the pile head [movement]
  double tipLoad = 0.0;       // [force]
  double tipMovement = 0.0;   // [movement]
};

// The load along the pile at one segment's mid-point.
struct DistributionPoint {
  double distance = 0.0;  // from the pile head along the pile [length]
  double load = 0.0;      // [force]
  double movement = 0.0;  // [movement]
  bool converged = true;  // false: the iteration stopped at its cap (see the warnings)
};

// The load distribution for one imposed tip movement, segment 1 at the tip.
struct LoadDistribution {
  double tipMovement = 0.0;  // [movement]
  std::vector<DistributionPoint> segments;
};

// A point of a load-transfer curve.
struct CurvePoint {
  double movement = 0.0;  // pile movement z (t-z) or tip movement w (tip curve) [movement]
  double load = 0.0;      // unit load transfer t [loadTransfer]; or tip load Q [tipCurveLoad]
};

// A t-z curve of ten points, the first at the origin.
struct TzCurve {
  double depth = 0.0;  // below ground [length]
  std::vector<CurvePoint> points;
};

// A verification t-z curve at a requested depth.
struct VerificationCurve {
  double depth = 0.0;     // as requested [length]
  bool inRange = false;   // false: outside the soil range, no curve
  std::vector<CurvePoint> points;  // empty when not in range
};

// A message of a completed run, with the place it belongs to.
enum class MessageKind : int {
  NoPlasticityIndex = 1,    // cone method: no plasticity index in a clay increment
  ShortDistanceToTip = 2,   // cone method: h/R below 8
  SegmentNotConverged = 3,  // load settlement: a segment stopped at the iteration cap
};

struct RunMessage {
  MessageKind kind = MessageKind::NoPlasticityIndex;
  std::string text;         // as the report prints it, without leading blanks
  Method method = Method::Api;  // the cone method (cone messages only)
  int increment = 0;        // computation increment, 1 at the top (cone messages)
  int tipMovement = 0;      // imposed tip movement 1..13 (segment warnings)
  int segment = 0;          // segment counted from the tip (segment warnings)
};

// Everything one analysis produces.
struct Outcome {
  Status status = Status::Failed;
  std::string console;   // what the run writes to the console
  std::string report;    // the report file's bytes
  std::string plotData;  // the plot data file's bytes (empty when the run did not compute)
  // Why a run did not complete, as the report says it (lines joined by "\n",
  // leading blanks removed): naming file and record for unreadable input.
  std::string message;
  // Console warnings of the run (values kept as given that the user may not
  // mean: switches outside their documented values, a value far outside
  // what a pile and its soil can have), without the "WARNING: " prefix. They
  // never change the report or the plot data.
  std::vector<std::string> warnings;

  // Results, filled for a completed run.
  QuantityUnits units;
  std::vector<CapacityResult> tables;  // in report order
  Method loadTransferMethod = Method::Api;  // the method whose unit load transfers were used
  std::vector<SettlementPoint> loadSettlement;     // 13 points
  std::vector<LoadDistribution> loadDistribution;  // one per point of loadSettlement
  std::vector<TzCurve> tzCurves;                   // soil layer t-z curves, as printed
  std::vector<CurvePoint> tipCurve;                // tip load against tip movement, 10 points
  std::vector<VerificationCurve> verificationCurves;  // one per requested depth
  std::vector<RunMessage> messages;                // in report order

  // What the input gives that the picture page of the run draws beside the
  // results (zirpo/pictures.hpp); filled for a completed run, as the results.
  std::string title;     // record 1, without the blanks at either end
  bool tension = false;  // the type of loading: tension (false: compression)
  // The CPT sounding as read, in the file's order, and the cone resistances
  // given with the soil records (those the cone methods take instead of the
  // sounding), from the top; in the input's units (input.hpp): depth below
  // ground ft / m, qc psf / kPa.
  std::vector<CptPoint> sounding;
  std::vector<CptPoint> soilRecordCones;
};

// Runs one analysis on the texts of sources.
Outcome analyse(const Sources& sources);

// The engine's version text.
std::string version();

}  // namespace v1
}  // namespace zirpo

#endif
