#pragma once

#include <cstdint>
#include <string>

#include "model/Array1.h"
#include "model/Limits.h"

namespace zirpo {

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
  std::string modulus = "   ";    // "PSI" / "KPA", set when the echo starts

  bool english() const { return code == 1; }
  bool si() const { return code == 2; }
  // A diameter (in / mm) in the length unit (ft / m).
  double diameterInLengthUnit(double diameter) const {
    return english() ? diameter / 12.0 : diameter / 1000.0;
  }
};

// Paths as given by the run-file list (or the console), without trailing blanks.
struct RunFiles {
  std::string version;  // 12 characters, blank padded
  std::string input;
  std::string output;
  std::string plot;
  std::string cpt;      // blank: no CPT data file (console fallback)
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
  double totalLength = 0.0;        // ft / m; length below ground once the echo has run
  double stickupLength = 0.0;      // ft / m
  double zeroFrictionLength = 0.0; // ft / m
  double incrementLength = 0.0;    // ft / m, along the pile
  double batter = 0.0;             // degrees as read, radians once the echo has run
  double taperAngle = 0.0;         // degrees
  double enhancedEndLength = 0.0;  // ft / m
  double enhancedEndInsideDiameter = 0.0;  // in / mm
  double verticalIncrement = 0.0;  // ft / m, increment x cos(batter)
};

struct SectionTable {
  std::int32_t areaOption = 0;     // 0 derived, 1 constant, 2+ table
  double area = 0.0;               // in2 / m2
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
  double submergedDepth = NoSubmergedSoil;  // first record with a submerged unit weight
};

struct CptProfile {
  std::int32_t leadingValue = 0;  // first value of the file, not used
  std::int32_t count = 0;         // K
  Array1<double, MaxCptPoints> depth;  // ft / m
  Array1<double, MaxCptPoints> qc;     // psf / kPa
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
  double criticalDepth = 0.0;           // ft / m
  std::int32_t printInterval = 0;
};

struct TzDepths {
  std::int32_t count = 0;  // NP
  Array1<double, MaxTzDepths> depth;
};

// Method positions in the switches and in the method for unit load transfers.
enum MethodSwitch : int {
  SwitchFhwa = 1,
  SwitchUsace = 2,
  SwitchLambda = 3,
  SwitchApi = 4,
  SwitchUser = 5,
  SwitchNgi = 6,
  SwitchIcp = 7,
  SwitchFugro = 8,
  SwitchUwa = 9,
};

// Stage number of a capacity method, as handed to the capacity-table step.
// The switches and the method for unit load transfers number them differently.
enum MethodId : int {
  MethodFhwa = 1,
  MethodUsace = 2,
  MethodLambda = 3,
  MethodApi = 4,
  MethodNgi = 5,
  MethodIcp = 6,
  MethodFugro = 7,
  MethodUwa = 8,
  MethodUser = 9,
};

// MethodId of the method at a switch position (1..9); 0 outside.
constexpr int methodIdOfSwitch(int position) {
  constexpr int ids[10] = {0, MethodFhwa, MethodUsace, MethodLambda, MethodApi,
                           MethodUser, MethodNgi, MethodIcp, MethodFugro, MethodUwa};
  return position >= 1 && position <= 9 ? ids[position] : 0;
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
  // of the record above (not interpolated).
  Array1<double, SoilPropertyCount> property;
  double svt = 0.0;  // effective vertical stress at the top, ksf / kPa
  double svb = 0.0;  // at the bottom
  double cappedTop = 0.0;     // stress held constant below the critical depth
  double cappedBottom = 0.0;
};

// The increments of one pass over the deepest soil profile, and the nodes of
// the pile below ground: node k at depth (k - 1) dv is the top of increment k.
struct IncrementSet {
  std::int32_t count = 0;       // N increments over the soil profile
  std::int32_t pileCount = 0;   // n increments of the pile below ground
  std::int32_t nodeCount = 0;   // n + 1
  // One spare increment below the last so that "the increment below node k"
  // exists for every pile node.
  Array1<PileIncrement, MaxIncrements + 1> at;
};

// Records every capacity method fills (shared working records, overwritten by
// each method, and per-method records kept to the end of the run).
struct SideResistanceRecords {
  Array1<TopBottom, MaxIncrements + 1> incrementUnitFriction;  // ksf / kPa
  Array1<Array1<TopBottom, MaxIncrements + 1>, MethodCount> methodUnitFriction;
  Array1<double, MaxNodes> nodeUnitFriction;          // F(k), k = 1..n+1
  Array1<double, MaxNodes + 1> nodeDepth;             // Z(0..n+1)
  Array1<double, MaxNodes> sideForceIncrement;        // dQ(0..n), kips / kN
  Array1<double, MaxNodes> cumulativeSideResistance;  // Qs(0..n)
  Array1<double, MaxNodes> factoredSideResistance;    // QsF(0..n)
  Array1<Array1<double, MaxNodes>, MethodCount> methodSideResistance;  // 1..n
  Array1<double, MaxNodes> loadTransferFriction;      // entry k = 0..n holds F(k+1)
};

// Work and result records of the capacity-table step. Points p = 1..2N: p =
// 2i - 1 is the top, p = 2i the bottom of increment i. Nodes k = 1..n+1.
struct CapacityTableRecords {
  std::int32_t currentMethod = 0;  // MethodId of the step being run
  Array1<double, 2 * MaxIncrements + 2> unitEndBearing;   // ksf / kPa
  Array1<double, 2 * MaxIncrements + 2> endBearingForce;  // kips / kN
  Array1<double, 2 * MaxIncrements + 2> plugUnitFriction;
  Array1<double, 2 * MaxIncrements + 2> plugFrictionProfile;
  Array1<double, MaxNodes> enhancedEndFriction;
  Array1<double, MaxNodes> enhancedEndStep;
  Array1<double, MaxNodes> nodeAnnulusBearing;
  Array1<double, MaxNodes> tipResistance;
  Array1<double, MaxNodes> endBearingColumn;  // tip resistance, or self weight in tension
  Array1<double, MaxNodes> coreFriction;
  Array1<double, MaxNodes> coreLength;
  Array1<Array1<std::int32_t, MaxNodes>, MethodCount> tipControlMark;  // 2 = plug controls
  Array1<Array1<double, MaxNodes>, MethodCount> retainedEndBearing;    // MethodId 1, 2, 9
  Array1<Array1<double, MaxNodes>, MethodCount> retainedCoreLength;    // MethodId 1, 2
  Array1<double, MaxNodes> lambdaEndBearing;  // factored column kept after the Lambda step
};

// What a method's result table prints, per node, as the per-node factoring
// leaves it, and the node friction its writer keeps for the load transfer.
struct MethodResult {
  Array1<double, MaxNodes> sideResistance;  // cumulative side resistance, kips / kN
  Array1<double, MaxNodes> endBearing;      // factored end-bearing column
  Array1<double, MaxNodes> total;           // ultimate capacity
  Array1<double, MaxNodes> nodeFriction;    // kept by the table writer at printed nodes
};

// Columns the result-table writers fill for the load-settlement analysis.
struct LoadTransferColumns {
  Array1<double, MaxNodes> sideResistance;  // Qs at printed nodes
  Array1<double, MaxNodes> endBearing;      // Qb at printed nodes (shared with the user method)
};

struct AnalysisModel {
  RunFiles files;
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
  Array1<double, MaxIncrements> incrementWorkA;
  Array1<double, MaxIncrements> incrementWorkB;

  // Computation records, rebuilt or overwritten step by step in the passes.
  IncrementSet increments;
  SideResistanceRecords side;
  CapacityTableRecords table;
  Array1<MethodResult, MethodCount> results;
  LoadTransferColumns loadTransfer;
};

}  // namespace zirpo
