#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/Array1.h"
#include "model/Constants.h"
#include "model/Limits.h"
#include "model/MethodTable.h"

namespace zirpo::internal {

// The whole state of one run. The entry point creates a fresh model per call;
// every step reads and writes it in the fixed order of the run sequence.

enum class UnitCode : std::int32_t { English = 1, SI = 2 };

// Unit code read from the input and the report labels of that system.
struct UnitSystem {
  std::int32_t code = 0;          // 1 English, 2 SI
  std::string length = "   ";     // "FT." / "M. "
  std::string smallLength = "   ";  // "IN." / "MM."
  std::string force = "   ";      // "KIP" / "KN."
  std::string stress = "   ";     // "KSF" / "KPA"
  std::string unitWeight = "     ";  // "LB/CF" / "KN/CM"
  std::string area = "   ";       // "IN2" / "M2 "
  std::string modulus = "   ";    // "PSI" / "KPA"

  bool english() const { return code == 1; }
  bool si() const { return code == 2; }
  // Diameters (in / mm) per length unit (ft / m).
  double smallLengthsPerLength() const { return english() ? 12.0 : 1000.0; }
  // A diameter (in / mm) in the length unit (ft / m).
  double diameterInLengthUnit(double diameter) const {
    return diameter / smallLengthsPerLength();
  }
  // An area computed from diameters (in2 / mm2) in the length unit (ft2 / m2).
  double areaInLengthUnit(double smallArea) const {
    return english() ? smallArea / 144.0 : smallArea / 1000000.0;
  }
};

// What a run left behind for its front end: written by the run sequence,
// read by front ends (the zirpo command's summary line).
struct RunRecord {
  bool reportWritten = false;     // this run's report is on disk, complete
  bool outputFailed = false;      // an output file could not be created or written
  std::int32_t warningCount = 0;  // console warnings of the run
  // Depth of the last computation node along the pile when it lies above the
  // pile tip (an increment that does not divide the embedded length); else -1.
  double lastNodeAboveTip = -1.0;
};

struct Titles {
  std::string title;     // 72 characters, blank padded
  std::string designer;
  std::string jobNumber;
};

struct PileData {
  std::int32_t pileType = 0;       // 1..7
  std::int32_t tipCondition = 0;   // 0 open-ended, 1 closed-ended
  double perimeter = 0.0;          // in / mm; above 1e-10 marks a non-circular pile
  double outsideDiameter = 0.0;    // in / mm; P / 3.1416 for a non-circular pile
  double insideDiameter = 0.0;     // in / mm; 0 for a non-circular pile
  double tipArea = 0.0;            // ft2 / m2 (English divided by 144 after reading)
  double tipAreaAsRead = 0.0;      // in2 / m2
  double modulus = 0.0;            // psi / kPa
  double totalLength = 0.0;        // ft / m, including the stickup, as read (the echo prints it)
  double embeddedLength = 0.0;     // ft / m below ground: total less stickup, derived before the echo
  double stickupLength = 0.0;      // ft / m
  double zeroFrictionLength = 0.0; // ft / m
  double incrementLength = 0.0;    // ft / m, along the pile
  double batter = 0.0;             // degrees, as read (the checks and the echo read it)
  double batterRadians = 0.0;      // the batter in radians, derived before the echo
  double taperAngle = 0.0;         // degrees
  double enhancedEndLength = 0.0;  // ft / m
  double enhancedEndInsideDiameter = 0.0;  // in / mm
  double verticalIncrement = 0.0;  // ft / m, increment x cos(batter)
};

struct SectionTable {
  std::int32_t areaOption = 0;     // 0 derived, 1 constant, 2+ table
  double area = 0.0;               // in2 / m2; derived before the echo for option 0
  std::int32_t pointCount = 0;     // M
  Array1<double, MaxSectionPoints> distance;  // ft / m
  Array1<double, MaxSectionPoints> areaAt;    // in2 / m2
};

// Numbers of the soil properties as they appear in the input and the formulas.
enum SoilProperty : int {
  SoilType = 1,
  EarthPressureCoefficient = 2,
  EffectiveUnitWeight = 3,
  FrictionAngle = 4,
  BearingCapacityFactor = 5,
  MaxUnitFriction = 6,
  MaxUnitBearing = 7,
  UndisturbedShearStrength = 8,
  RemoldedShearStrength = 9,
  BlowCountOrYieldStressRatio = 10,
  PlasticityIndex = 11,
  ConeResistance = 12,
  UserUnitFriction = 13,
  UserUnitBearing = 14,
  LrfdFactorFriction = 15,
  LrfdFactorBearing = 16,
  TipReferenceMovement = 17,
  SidePeakMovement = 18,
  ResidualRatio = 19,
};

struct SoilLayer {
  double depth = 0.0;  // Z, ft / m below the ground surface
  Array1<double, SoilPropertyCount> property;
  bool frictionLimitReplaced = false;  // maximum unit friction read as 0
  bool bearingLimitReplaced = false;   // maximum unit bearing read as 0
};

constexpr double NoSubmergedSoil = 99999.0;

struct SoilProfile {
  std::int32_t count = 0;  // N
  Array1<SoilLayer, MaxSoilRecords> layer;
  double deepestDepth = 0.0;            // depth of the deepest soil profile, ft / m
  // First record with a submerged unit weight: the water table of the pile's
  // self weight. The capacity-table step raises one shallower than 1.0 to 0.1
  // and stores it back; later steps read the raised value.
  double submergedDepth = NoSubmergedSoil;
};

struct CptProfile {
  std::int32_t leadingValue = 0;  // first value of the file, not used
  std::int32_t count = 0;         // K
  Array1<double, MaxCptPoints> depth;  // ft / m
  Array1<double, MaxCptPoints> qc;     // psf / kPa
  // The deepest depth among points 1..j, set when the file is read: the
  // first point at or below a depth is found by a binary search on it.
  Array1<double, MaxCptPoints> deepestSoFar;
};

struct AnalysisOptions {
  Array1<std::int32_t, MethodSwitchCount> methodSwitch;  // 1 = write that method's tables
  std::int32_t loadTransferMethod = 0;  // 1..9, positions of the switches
  std::int32_t cptSwitch = 0;           // 1 computes the CPT methods
  std::int32_t factoredSideFriction = 0;  // 1 reduced, otherwise unfactored
  std::int32_t loadingType = 0;         // 1 tension, otherwise compression
  double tensionReductionFactor = 1.0;
  std::int32_t icpClayCondition = 0;    // 1 drained
  std::int32_t plugCondition = 0;       // 0 program, 1 plugged, 2 unplugged
  std::int32_t usaceLongPile = 0;       // 1 = use
  std::int32_t criticalDepthMethod = 0; // 0, 1 or 2
  // ft / m: as read for option 2; with option 1 found by the increments of
  // each pass (reset at the pass start), found again by the USACE side
  // friction in pass 1 (reset on its entry), and read by the USACE end bearing.
  double criticalDepth = 0.0;
  std::int32_t printInterval = 0;
};

struct TzDepths {
  std::int32_t count = 0;  // NP
  Array1<double, MaxTzDepths> depth;
};

// True when the switch of the method asks for its result tables.
inline bool isSwitchedOn(const AnalysisOptions& options, MethodId id) {
  return options.methodSwitch(methodRow(id).switchPosition) == 1;
}

// A value at the top and at the bottom of an increment.
struct TopBottom {
  double top = 0.0;
  double bottom = 0.0;
};

// One computation increment: geometry, soil at mid-depth, effective stresses.
struct PileIncrement {
  double topDepth = 0.0;     // ZT, ft / m
  double bottomDepth = 0.0;  // ZB
  double thickness = 0.0;    // TH = ZB - ZT
  // Properties 2..18 interpolated at mid-depth (units as held in the soil
  // records, except 13 and 14: ksf in English); property 1 is the soil type
  // of the record above (not interpolated). Left for later steps of the pass:
  // a sand Nq of 0 filled from the API factor by the first end-bearing
  // computation; a sand maximum unit friction of 9999 replaced by the API
  // node limit (API RP-2A, read by the cone methods after it).
  Array1<double, SoilPropertyCount> property;
  // Effective vertical stress at the top, ksf / kPa. NGI's English sand rule
  // raises it to a floor and stores it back (raiseStoredTopStress).
  double svt = 0.0;
  // At the bottom. Clay rules raise it to the stress floor and store it
  // back (raiseStoredBottomStress); every later rule of the pass reads the
  // raised value.
  double svb = 0.0;
  double cappedTop = 0.0;     // stress held constant below the critical depth
  double cappedBottom = 0.0;
  // The sounding's cone resistance at the top (psf / kPa), interpolated once
  // when the increments of a pass are built, since every cone rule reads it
  // again; soundingConeKnown is false where it was not (no sounding, or an
  // increment set up by hand), and the reader then interpolates itself.
  double soundingCone = 0.0;
  bool soundingConeKnown = false;
};

// The soil type code is held as a real (1 sand, 2 clay, 3 silt) and each rule
// states how it is compared. Clay or silt for the capacity rules: above 1 by
// more than 0.000001.
inline bool isClayIncrement(const PileIncrement& inc) {
  return inc.property(SoilType) - 1.0 > 0.000001;
}
// The same rule for a soil record as read.
inline bool isClayOrSiltRecord(const SoilLayer& record) {
  return record.property(SoilType) - 1.0 > 0.000001;
}

// Stress floors that stay in the increment's stress record once a rule has
// raised them: the rules and capacity tables after it in the pass read the
// raised stress, not the one the increments were built with (the ICP and
// Fugro sand rules, for one, give friction at the top of the first increment
// only because NGI raised its stress there). Every such raise goes through
// these two; a floor that only guards one formula stays local to it.
//
// The bottom stress at least the stress floor (clay rules of API RP-2A, NGI,
// ICP and the soil plug's friction); returns the raised stress.
inline double raiseStoredBottomStress(PileIncrement& inc) {
  inc.svb = std::max(inc.svb, StressFloor);
  return inc.svb;
}

// The top stress at least `floor` (NGI's sand rule in English units).
inline void raiseStoredTopStress(PileIncrement& inc, double floor) {
  inc.svt = std::max(inc.svt, floor);
}
// Sand for the critical depth of the stresses: a type below 1.5.
inline bool isSandForCriticalDepth(const PileIncrement& inc) {
  return inc.property(SoilType) < 1.5;
}

// The increments of one pass over the deepest soil profile, and the nodes of
// the pile below ground: node k at depth (k - 1) dv is the top of increment k.
struct IncrementSet {
  std::int32_t count = 0;       // N increments over the soil profile
  std::int32_t pileCount = 0;   // n increments of the pile below ground
  std::int32_t nodeCount = 0;   // n + 1
  // One spare increment below the last so that "the increment below node k"
  // exists for every pile node.
  RunArray1<PileIncrement, MaxIncrements + 1> at;
};

// Records every capacity method fills: working records, overwritten by each
// method's closing step, and per-method records kept to the end of the run.
struct SideResistanceRecords {
  RunArray1<TopBottom, MaxIncrements + 1> incrementUnitFriction;  // ksf / kPa
  // Written by each method; read by the inside (plug) friction of its
  // capacity-table step.
  PerMethod<RunArray1<TopBottom, MaxIncrements + 1>> methodUnitFriction;
  RunArray1<double, MaxNodes> nodeUnitFriction;          // F(k), k = 1..n+1
  RunArray1<double, MaxNodes + 1> nodeDepth;             // Z(0..n+1)
  RunArray1<double, MaxNodes> sideForceIncrement;        // dQ(0..n), kips / kN
  // Qs(0..n). The closing step leaves the factored sums here (whatever the
  // reduced-friction switch says): the per-node factoring reads them.
  RunArray1<double, MaxNodes> cumulativeSideResistance;
  RunArray1<double, MaxNodes> factoredSideResistance;    // QsF(0..n)
  // Qs or QsF by the reduced-friction switch, entries 1..n, written by each
  // method's closing step; read by the load-transfer handover (and the user
  // method's table).
  PerMethod<RunArray1<double, MaxNodes>> methodSideResistance;
  RunArray1<double, MaxNodes> loadTransferFriction;      // entry k = 0..n holds F(k+1)
};

// FHWA's own working records, kept apart from the shared ones: written by the
// FHWA method, read by its own steps (the result columns take what the table
// prints).
struct FhwaRecords {
  RunArray1<TopBottom, MaxIncrements + 1> incrementUnitFriction;  // ksf / kPa
  RunArray1<double, MaxNodes> nodeUnitFriction;     // F(k), k = 1..n+1
  RunArray1<double, MaxNodes> nodeFrictionLimit;    // G(k), the maximum unit friction
  RunArray1<double, MaxNodes> sideForceIncrement;   // dQ(0..n), kips / kN
  RunArray1<double, MaxNodes> sideForceLimit;       // dG(0..n)
  RunArray1<double, MaxNodes> cumulativeSideResistance;  // Qs(0..n), factored in the end
};

// Report messages of a cone method's clay rule, per increment: written by the
// method, read by the run sequence, which writes them before the method's
// table (in increment order, the plasticity-index error before the h/R
// warning).
struct ConeMessages {
  static constexpr std::uint8_t NoPlasticityIndex = 1;
  static constexpr std::uint8_t ShortDistanceToTip = 2;
  // Their report lines.
  static constexpr const char* NoPlasticityIndexText = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.";
  static constexpr const char* ShortDistanceToTipText = " WARNING - h/R SHOULD BE GREATER THAN 8.";
  RunArray1<std::uint8_t, MaxIncrements + 1> atIncrement;
};

// Work and result records of the capacity-table step. Points p = 1..2N: p =
// 2i - 1 is the top, p = 2i the bottom of increment i. Nodes k = 1..n+1.
struct CapacityTableRecords {
  RunArray1<double, 2 * MaxIncrements + 2> unitEndBearing;   // ksf / kPa
  RunArray1<double, 2 * MaxIncrements + 2> endBearingForce;  // kips / kN
  RunArray1<double, 2 * MaxIncrements + 2> plugUnitFriction;
  RunArray1<double, 2 * MaxIncrements + 2> plugFrictionProfile;
  RunArray1<double, MaxNodes> enhancedEndFriction;
  RunArray1<double, MaxNodes> enhancedEndStep;
  RunArray1<double, MaxNodes> nodeAnnulusBearing;
  RunArray1<double, MaxNodes> tipResistance;
  RunArray1<double, MaxNodes> endBearingColumn;  // tip resistance, or self weight in tension
  RunArray1<double, MaxNodes> coreFriction;
  RunArray1<double, MaxNodes> coreLength;
  // Full-section tip forces of the averaging over 1.5 D, work of each table
  // step alone (written before they are read): QT at every point (kips / kN),
  // the cap QMAX A of each increment, and the integrals of both over the
  // increments above increment i, summed from the top (kip-ft / kN-m).
  RunArray1<double, 2 * MaxIncrements + 2> fullSectionForce;
  RunArray1<double, MaxIncrements + 1> capForce;
  RunArray1<double, MaxIncrements + 1> forceIntegralAbove;
  RunArray1<double, MaxIncrements + 1> capIntegralAbove;
  // Written by each capacity-table step; read by the method's result table
  // and, for the marks of FHWA's step at the pass start, by FHWA's rules.
  PerMethod<RunArray1<std::int32_t, MaxNodes>> tipControlMark;  // 2 = plug controls
  // Copies kept by the methods that retain them (method table): written by
  // their capacity-table step (the user method's by the method itself), read
  // unfactored by the per-node factoring.
  PerMethod<RunArray1<double, MaxNodes>> retainedEndBearing;
  PerMethod<RunArray1<double, MaxNodes>> retainedCoreLength;
};

// A method's result at every node as the per-node factoring leaves it: what
// its result table prints and what the load-settlement analysis reads.
struct MethodResult {
  RunArray1<double, MaxNodes> sideResistance;  // cumulative side resistance, kips / kN
  RunArray1<double, MaxNodes> endBearing;      // factored end-bearing column (self weight in tension)
  RunArray1<double, MaxNodes> unfactoredEndBearing;  // the column before the LRFD factor
  RunArray1<double, MaxNodes> total;           // ultimate capacity
  RunArray1<double, MaxNodes> coreLength;      // ft / m
  // Written by the method's closing step; read by its table (f column) and
  // the load-transfer handover.
  RunArray1<double, MaxNodes> nodeFriction;    // ksf / kPa
};

// A load-transfer curve of ten points, point 0 at the origin: side curves
// give unit load transfer t against pile movement z, the tip curve the tip
// force Q against the tip movement w. Working units of the load-settlement
// analysis: in, lb, psi (English) or m, kN, kPa (SI).
struct TransferCurve {
  double depth = 0.0;       // from the pile head (side curves), in / m
  double depthBelowGround = 0.0;  // ft / m, where the soil data are read
  bool cohesive = false;
  double tmax = 0.0;        // peak unit load transfer, psi / kPa
  double frictionAngle = 0.0;  // degrees (USACE cohesionless shape)
  double movement[CurvePointCount] = {};  // points k = 0..9
  double load[CurvePointCount] = {};
};

// What the load-settlement analysis receives from the method chosen for the
// unit load transfers: written by the handover at the end of pass 2, read by
// the analysis and the verification curves.
struct LoadTransferHandover {
  MethodId method = MethodId::Api;        // whose transfers were handed over
  RunArray1<double, MaxNodes> nodeFriction;  // at node k, depth (k - 1) dv; ksf / kPa
  RunArray1<double, MaxNodes> endBearing;    // unfactored end-bearing column, kips / kN
};

// One imposed tip movement: the pile head and tip, and the load distribution
// segment by segment from the tip up.
struct LoadSettlementPoint {
  double topLoad = 0.0;
  double topMovement = 0.0;
  double tipLoad = 0.0;
  double tipMovement = 0.0;
};
struct SegmentResult {
  double distance = 0.0;  // of the mid-point from the pile head along the pile
  double load = 0.0;      // at the mid-point
  double movement = 0.0;  // at the mid-point
  bool settled = true;    // false: the iteration stopped at its cap
};

// Results of the load-settlement analysis, written by it and read by the
// load-settlement writers.
struct LoadSettlementRecords {
  int nodeCount = 0;             // N load-transfer nodes; the pile has N segments
  int layerCurveCount = 0;       // curves of the t-z table, stickup ones included
  int stickupCurveCount = 0;     // 3 with a stickup (not printed), else 0
  RunArray1<TransferCurve, MaxLayerCurves> layerCurves;
  RunArray1<TransferCurve, MaxNodes> nodeCurves;
  TransferCurve tipCurve;        // movement = w, load = Q
  Array1<LoadSettlementPoint, TipMovementCount> points;
  Array1<RunArray1<SegmentResult, MaxNodes>, TipMovementCount> segments;  // segment s + 1
  int iterationCap = 0;          // passes after which a segment stops
};

// The t-z curves generated for verification at the listed depths: written by
// the verification step, read by its writer.
struct VerificationRecords {
  Array1<bool, MaxTzDepths> inRange;
  int inRangeCount = 0;
  RunArray1<TransferCurve, MaxTzDepths> curves;
};

// The lengths of the records that follow the run.
struct RecordSizes {
  int increments = 0;   // N over the soil profile; the pile's increments never more
  int layerCurves = 0;  // curves of the t-z table, stickup ones included
  int tzDepths = 0;     // verification curves
};

struct AnalysisModel {
  // Every record sized for the largest run (a model built step by step).
  AnalysisModel();
  // Records left empty: the run sizes them to itself with sizeRecords() once
  // its increments are counted, and nothing reads them before.
  struct SizedByRun {};
  explicit AnalysisModel(SizedByRun);

  UnitSystem units;
  Titles titles;
  PileData pile;
  SectionTable section;
  SoilProfile soil;
  CptProfile cpt;
  AnalysisOptions options;
  TzDepths tzDepths;
  std::int32_t tzCurveSwitch = 0;  // record 11

  // Computation increments of the deepest soil profile (set before the passes).
  std::int32_t incrementCount = 0;
  // Per-increment work arrays cleared before the passes.
  RunArray1<double, MaxIncrements> incrementWorkA;
  RunArray1<double, MaxIncrements> incrementWorkB;

  // Computation records, rebuilt or overwritten step by step in the passes.
  IncrementSet increments;
  SideResistanceRecords side;
  FhwaRecords fhwa;
  CapacityTableRecords table;
  // Written at the start of pass 1 by the skip rule of the user-specified
  // load transfers (no user unit friction or bearing in any increment); read
  // by the run sequence and the plot header, which then leave that method out.
  bool userTransfersGiven = false;
  ConeMessages coneMessages;
  LoadTransferHandover handover;
  LoadSettlementRecords loadSettlement;
  VerificationRecords verification;
  PerMethod<MethodResult> results;
  RunRecord record;
};

// Sizes every record that follows the run: per increment N + 1 (the spare
// increment below the last), per node N + 1, node depths N + 2, per point
// 2N + 2. Elements that remain keep their values; new ones are zero.
void sizeRecords(AnalysisModel& model, const RecordSizes& sizes);

}  // namespace zirpo::internal
