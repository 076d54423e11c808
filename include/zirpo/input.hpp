// The input data file and the CPT data file as plain data.
//
// readInput reads an input data file's text with the engine's own reader into
// an InputData, every record and field under its name, with the values exactly
// as the file holds them (units as written in the file, nothing converted).
// writeInput writes an InputData back as input file text that readInput (and
// an analysis) reads to the same values. Change a field, write, analyse.
//
// Units: "E / SI" gives the unit of a value under the English (1) and the SI
// (2) unit system of record 4.
#ifndef ZIRPO_INPUT_HPP
#define ZIRPO_INPUT_HPP

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace zirpo {
// The names of the C++ library live in an inline namespace named by the
// library's ABI version: code says zirpo::InputData, the linker sees
// zirpo::v1::InputData. A change that alters what compiled code relies on
// (a field added to or removed from a struct, an enumerator's value, a
// function's parameters) renames it (v2, ...), so that a program compiled
// against older headers fails to link with the new library instead of
// reading the wrong bytes of a struct at run time. Every public header of
// the library opens the same inline namespace. The engine's own code, in the
// same library archive, lives in zirpo::internal: it is no part of the
// interface and changes without notice. v1 is the first ABI released.
inline namespace v1 {

// Input text that cannot be read: a value that is not a number of its type, a
// file ending before its last record, a count over capacity. The message
// names the file, the record and what was found, as the report does.
class InputReadError : public std::runtime_error {
 public:
  explicit InputReadError(const std::string& message) : std::runtime_error(message) {}
};

// The codes of the input file that name one of a closed list of choices.
// An enumeration holds whatever integer the file holds: a code outside its
// names (one the input checks refuse or the engine warns about, as each
// field says) is read and written back unchanged, and static_cast<int>
// gives it. A switch whose other values all mean the same ("1 tension,
// otherwise compression") stays an int.

// Record 4. Any other code is refused by the input checks.
enum class UnitSystem : int {
  English = 1,  // ft, in, kip, psf, pcf, psi
  SI = 2,       // m, mm, kN, kPa, kN/m3
};

// Record 4. Any other code is warned about and changes the tables.
enum class TipCondition : int {
  OpenEnded = 0,
  ClosedEnded = 1,
};

// Record 7. Any other code is refused by the input checks.
enum class PileType : int {
  SteelPipe = 1,        // steel pipe or non-tapered monotube
  Timber = 2,
  PrecastConcrete = 3,  // round (perimeter 0), square or rectangular
  StepTaper = 4,
  UniformTaper = 5,
  SteelSection = 6,     // H-pile or other steel section
  TaperedMonotube = 7,
};

// The capacity methods, numbered by their switch position in the input
// (record 8) and the method for unit load transfers (record 7). As the
// method for unit load transfers, any other code is warned about: the
// analysis takes the last method computed.
enum class Method : int {
  Fhwa = 1,
  Usace = 2,
  Lambda = 3,
  Api = 4,
  User = 5,
  Ngi = 6,
  Icp = 7,
  Fugro = 8,
  Uwa = 9,
};

// Record 13, for open-ended piles. Any other code is warned about.
enum class PlugCondition : int {
  Computed = 0,  // decided node by node: the soil plug or the full section controls the tip
  Plugged = 1,
  Unplugged = 2,
};

// Record 15: the critical depth of USACE's sand rules. Any other code is
// warned about.
enum class CriticalDepthMethod : int {
  ByFrictionAngle = 0,    // ten to twenty diameters, by the friction angle
  ByEffectiveStress = 1,  // where the effective stress reaches 3,500 psf
  UserDepth = 2,          // OptionsInput::criticalDepth
};

// Records 1 to 3: text lines, 72 characters each (blank padded when read).
struct InputTitles {
  std::string title;      // record 1
  std::string designer;   // record 2
  std::string jobNumber;  // record 3
};

// Records 4 to 7 and 9: the pile and its geometry.
struct PileInput {
  TipCondition tipCondition = TipCondition::OpenEnded;  // record 4
  double perimeter = 0.0;       // record 5, in / mm: 0 for a circular pile
  double tipArea = 0.0;         // record 5, in2 / m2
  double outsideDiameter = 0.0; // record 5, in / mm
  double insideDiameter = 0.0;  // record 5, in / mm
  double modulus = 0.0;         // record 5, modulus of elasticity, psi / kPa
  double totalLength = 0.0;     // record 5, total pile length with the stickup, ft / m
  double stickupLength = 0.0;   // record 5, ft / m
  double enhancedEndLength = 0.0;          // record 6, ft / m; below 1e-5: none
  double enhancedEndInsideDiameter = 0.0;  // record 6, in / mm
  double batter = 0.0;          // record 6, batter angle, degrees
  double zeroFrictionLength = 0.0;  // record 7, ft / m
  double incrementLength = 0.0;     // record 7, increment of pile length, ft / m
  PileType pileType{};          // record 7; 0 (no name) until set
  double taperAngle = 0.0;      // record 7, degrees
};

// Records 4, 7, 8, 12, 13 and 15: what to compute and how.
struct OptionsInput {
  int printInterval = 0;        // record 4: every n-th node printed in the result tables
  Method loadTransferMethod{};  // record 7: method for unit load transfers; 0 (no name) until set
  int cptSwitch = 0;            // record 7: 1 computes the cone (CPT) methods
  int factoredSideFriction = 0; // record 7: 1 reduced (factored) side friction, otherwise unfactored
  // Record 8, one switch per Method, methodSwitches[0] for Method::Fhwa (1)
  // to methodSwitches[8] for Method::Uwa (9); 1 = write that method's tables.
  std::array<int, 9> methodSwitches{};
  int loadingType = 0;               // record 12: 1 tension, otherwise compression
  double tensionReductionFactor = 1.0;  // record 12, dimensionless (1.0 when not given)
  int icpClayCondition = 0;     // record 13: 1 drained clay for ICP, otherwise undrained
  PlugCondition plugCondition = PlugCondition::Computed;  // record 13
  int usaceLongPile = 0;        // record 13: 1 uses the USACE long pile option
  CriticalDepthMethod criticalDepthMethod = CriticalDepthMethod::ByFrictionAngle;  // record 15
  double criticalDepth = 0.0;   // record 15, user-specified critical depth, ft / m (UserDepth)
};

// Records 10a and 10b: one soil record, its properties named in input order.
struct SoilRecord {
  double depth = 0.0;                   // Z, depth below ground surface, ft / m
  double soilType = 0.0;                // 1 sand, 2 clay, 3 silt (read as a real)
  double earthPressureCoefficient = 0.0;  // K, dimensionless
  double effectiveUnitWeight = 0.0;     // pcf / kN/m3
  double frictionAngle = 0.0;           // degrees
  double bearingCapacityFactor = 0.0;   // Nq, dimensionless
  double maxUnitFriction = 0.0;         // psf / kPa; 0: no limit
  double maxUnitBearing = 0.0;          // psf / kPa; 0: no limit
  double undisturbedShearStrength = 0.0;  // su, psf / kPa
  // Clay: remolded shear strength, psf / kPa. Sand: the blow count N (blows/ft).
  double remoldedShearStrength = 0.0;
  // Property 10: yield stress ratio of clay and silt, dimensionless. For sand
  // the engine puts the blow count of remoldedShearStrength here when reading.
  double blowCountOrYieldStressRatio = 0.0;
  double plasticityIndex = 0.0;         // %
  double coneResistance = 0.0;          // qc, psf / kPa
  double userUnitFriction = 0.0;        // user unit skin friction, psf / kPa
  double userUnitBearing = 0.0;         // user unit end bearing, psf / kPa
  double lrfdFactorFriction = 0.0;      // LRFD factor on unit friction, dimensionless
  double lrfdFactorBearing = 0.0;       // LRFD factor on unit bearing, dimensionless
  double tipReferenceMovement = 0.0;    // property 17, in / mm (FHWA: also its Tomlinson case)
  double sidePeakMovement = 0.0;        // property 18, side peak movement of the t-z curves, in / mm
  double residualRatio = 0.0;           // property 19, residual ratio of the t-z curves, dimensionless
};

// Record 14a: one point of the cross-section table.
struct SectionPoint {
  double distance = 0.0;  // along the pile, ft / m
  double area = 0.0;      // in2 / m2
};

// A whole input data file. Each list is the one source of its count: the
// count the file writes before a list (N of record 4, NP of record 11a, M of
// record 14) is written as the list's size, and readInput gives lists as long
// as the file's counts (it refuses a negative count or one over capacity).
struct InputData {
  InputTitles titles;
  UnitSystem unitSystem{};      // record 4; 0 (no name) until set
  PileInput pile;
  OptionsInput options;
  double deepestSoilDepth = 0.0;  // record 9: depth of the deepest soil profile, ft / m
  double sectionArea = 0.0;       // record 9: cross-section area, in2 / m2 (area option 1)
  std::vector<SoilRecord> soil;   // records 10a/10b, in increasing depth (N of record 4)
  int tzCurveSwitch = 0;          // record 11: 1 = t-z verification depths follow
  // Records 11a and 11b: verification curve depths, ft / m. Read and written
  // only with tzCurveSwitch at 1 (the file then holds NP of record 11a).
  std::vector<double> tzDepths;
  int sectionAreaOption = 0;      // record 14: 0 derived, 1 constant, 2 and above the table
  std::vector<SectionPoint> section;  // records 14a (M of record 14)
};

// One point of a cone penetration sounding.
struct CptPoint {
  double depth = 0.0;  // ft / m below ground
  double qc = 0.0;     // cone tip resistance, psf / kPa
};

// A CPT data file; its count K is the size of points, as in InputData.
struct CptData {
  int leadingValue = 0;  // first value of the file, read and not used
  std::vector<CptPoint> points;
};

// Reads an input data file's text. fileName names the file in the message of
// an InputReadError. Throws InputReadError when the text cannot be read.
// titleWarnings, when given, receives what reading loses and an analysis of
// the same text would warn of in the same words: each title line (records 1
// to 3) whose text runs on past column 72 inside a word, cut there.
InputData readInput(const std::string& text, const std::string& fileName = "input.dat",
                    std::vector<std::string>* titleWarnings = nullptr);

// The text of an input data file holding these values: readInput gives them
// back exactly (reals written with all their digits). Titles are cut to 72
// characters.
std::string writeInput(const InputData& input);

// Reads a CPT data file's text; throws InputReadError.
CptData readCpt(const std::string& text, const std::string& fileName = "cpt.dat");

// The text of a CPT data file holding these values.
std::string writeCpt(const CptData& cpt);

}  // namespace v1
}  // namespace zirpo

#endif
