#include "model/PlausibilityWarnings.h"

#include "model/DecimalText.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace zirpo::internal {

// A value as a person reads it: plain decimals without trailing zeros,
// e-notation only for the very small or large.
std::string plainNumber(double value) {
  const double size = std::fabs(value);
  if (size >= 0.001 && size < 1e12) {
    std::string plain = fixedText(value, 6);
    plain.erase(plain.find_last_not_of('0') + 1);
    if (plain.back() == '.') plain.pop_back();
    return plain;
  }
  return generalText(value, 6);
}

namespace {

// The values a kind of input can plausibly take, as the user types them, in
// English and SI units. The input guide lists them with their reasons.
struct Bounds {
  const char* field;
  const char* unitEnglish;
  double lowEnglish;
  double highEnglish;
  const char* unitSi;
  double lowSi;
  double highSi;
  const char* effect = "";  // what the engine does with it, when the unit alone does not say
};

constexpr Bounds OutsideDiameter{"OUTSIDE DIAMETER", "IN.", 4.0, 500.0, "MM.", 100.0, 12700.0};
constexpr Bounds WallThickness{"WALL THICKNESS (OD - ID) / 2", "IN.", 0.1, 1e30, "MM.", 2.5, 1e30};
constexpr Bounds Modulus{"MODULUS OF ELASTICITY", "PSI", 0.5e6, 50e6, "KPA", 3.5e6, 3.5e8};
constexpr Bounds UnitWeight{"EFFECTIVE UNIT WEIGHT", "PCF", 2.0, 160.0, "KN/M3", 0.3, 25.0};
constexpr Bounds FrictionAngleBounds{"FRICTION ANGLE", "DEGREES", 15.0, 50.0, "DEGREES", 15.0, 50.0};
constexpr Bounds ShearStrength{"UNDRAINED SHEAR STRENGTH", "PSF", 20.0, 25000.0, "KPA", 1.0, 1200.0};
constexpr Bounds RemoldedStrength{"REMOLDED SHEAR STRENGTH", "PSF", 2.0, 25000.0, "KPA", 0.1, 1200.0};
constexpr Bounds ConeResistanceBounds{"CONE RESISTANCE", "PSF", 400.0, 2000000.0, "KPA", 20.0, 100000.0};
constexpr Bounds EmbeddedLength{"EMBEDDED LENGTH (TOTAL LENGTH - STICKUP)", "FT.", 3.0, 650.0, "M.", 1.0, 200.0,
                                " - TAKEN AS GIVEN: THE SOIL RECORDS MUST REACH IT PLUS TWO DIAMETERS"};
constexpr Bounds DeepestProfile{"DEPTH OF THE DEEPEST SOIL PROFILE", "FT.", 0.0, 1000.0, "M.", 0.0, 300.0,
                                " - TAKEN AS GIVEN: IT SETS THE NUMBER OF INCREMENTS"};
constexpr Bounds SoilDepth{"DEPTH Z", "FT.", 0.0, 1000.0, "M.", 0.0, 300.0, " - TAKEN AS GIVEN"};

// English shear strengths are held in ksf after reading; the user typed psf.
constexpr double PsfPerKsf = 1000.0;

std::string bound(double value) { return value >= 1e30 ? "" : plainNumber(value); }

// Judges one kind of value over its occurrences (record k named by where(k)):
// the first one out of bounds is named, with how many more there are.
class Judge {
 public:
  Judge(const Bounds& bounds, bool english, std::vector<std::string>& warnings)
      : bounds_(bounds), english_(english), warnings_(warnings) {}

  // `where` is the record's name, or a function giving it: called only for a
  // value out of bounds, so that a long plausible profile builds no names.
  template <class Where>
  void see(double value, const Where& where) {
    if (value == 0.0) return;  // not given
    const double low = english_ ? bounds_.lowEnglish : bounds_.lowSi;
    const double high = english_ ? bounds_.highEnglish : bounds_.highSi;
    if (value >= low && value <= high) return;
    if (found_++ == 0) {
      std::string name;
      if constexpr (std::is_invocable_v<const Where&>) {
        name = where();
      } else {
        name = where;
      }
      first_ = name + ", " + bounds_.field + " IS " + plainNumber(value) + " " + unit() + ": FAR " +
               (high >= 1e30 ? "BELOW " + bound(low) : "OUTSIDE " + bound(low) + " TO " + bound(high)) +
               " " + unit() + " (IS IT GIVEN IN " + unit() + "?)" + bounds_.effect;
    }
  }

  // Adds the warning, if any: once, after the last value.
  void conclude() {
    if (found_ == 0) return;
    warnings_.push_back(found_ == 1 ? first_
                                    : first_ + "; " + std::to_string(found_ - 1) + " MORE LIKE IT");
    found_ = 0;
  }

 private:
  std::string unit() const { return english_ ? bounds_.unitEnglish : bounds_.unitSi; }

  const Bounds& bounds_;
  bool english_;
  std::vector<std::string>& warnings_;
  int found_ = 0;
  std::string first_;
};

void judgePile(const AnalysisModel& model, bool english, std::vector<std::string>& warnings) {
  const PileData& pile = model.pile;
  const bool perimeterGiven = pile.perimeter > 1e-10;
  // Values the refusals stop the run for are theirs to name: a warning that
  // guessed at a unit would contradict them.
  const bool refusedDiameter = !(pile.outsideDiameter > 0.0);
  const bool refusedInside = !(pile.insideDiameter < pile.outsideDiameter);
  Judge diameter(OutsideDiameter, english, warnings);
  if (!refusedDiameter) {
    diameter.see(pile.outsideDiameter, perimeterGiven ? "RECORD 5 (PERIMETER / 3.1416)" : "RECORD 5");
  }
  diameter.conclude();
  if (!perimeterGiven && pile.insideDiameter > 0.0 && !refusedDiameter && !refusedInside) {
    Judge wall(WallThickness, english, warnings);
    wall.see((pile.outsideDiameter - pile.insideDiameter) / 2.0, "RECORD 5");
    wall.conclude();
  }
  Judge modulus(Modulus, english, warnings);
  if (pile.modulus > 0.0) modulus.see(pile.modulus, "RECORD 5");
  modulus.conclude();
}

void judgeSoil(const AnalysisModel& model, bool english, std::vector<std::string>& warnings) {
  const double strengthScale = english ? PsfPerKsf : 1.0;
  const SoilProfile& soil = model.soil;
  Judge unitWeight(UnitWeight, english, warnings);
  Judge angle(FrictionAngleBounds, english, warnings);
  Judge strength(ShearStrength, english, warnings);
  Judge remolded(RemoldedStrength, english, warnings);
  Judge cone(ConeResistanceBounds, english, warnings);
  for (int i = 1; i <= soil.count; ++i) {
    const auto& p = soil.layer(i).property;
    const auto recordA = [i] { return "SOIL RECORD " + std::to_string(i) + " (RECORD 10A)"; };
    const auto recordB = [i] { return "SOIL RECORD " + std::to_string(i) + " (RECORD 10B)"; };
    unitWeight.see(p(EffectiveUnitWeight), recordA);
    angle.see(p(FrictionAngle), recordA);
    const bool sand = p(SoilType) == 1.0;
    if (!sand) {
      strength.see(p(UndisturbedShearStrength) * strengthScale, recordB);
      remolded.see(p(RemoldedShearStrength) * strengthScale, recordB);
    }
    cone.see(p(ConeResistance), recordB);
  }
  for (Judge* judge : {&unitWeight, &angle, &strength, &remolded, &cone}) judge->conclude();
}

void judgeSounding(const AnalysisModel& model, bool english, std::vector<std::string>& warnings) {
  Judge cone(ConeResistanceBounds, english, warnings);
  for (int k = 1; k <= model.cpt.count; ++k) {
    cone.see(model.cpt.qc(k), [k] { return "CPT DATA FILE, CPT POINT " + std::to_string(k); });
  }
  cone.conclude();
}

}  // namespace

std::vector<std::string> lengthPlausibilityWarnings(const InputRecords& records, const std::string& inputFile) {
  std::vector<std::string> warnings;
  if (records.unitCode != 1 && records.unitCode != 2) return warnings;
  const bool english = records.unitCode == 1;
  const auto at = [&inputFile](int line, const std::string& record) {
    return inputFile + ", LINE " + std::to_string(line) + ", " + record;
  };
  // A pile without length below ground is refused; nothing to judge.
  const double embedded = records.totalLength - records.stickupLength;
  Judge length(EmbeddedLength, english, warnings);
  if (embedded > 0.0) length.see(embedded, [&] { return at(records.record5Line, "RECORD 5"); });
  length.conclude();
  Judge deepest(DeepestProfile, english, warnings);
  deepest.see(records.deepestDepth, [&] { return at(records.record9Line, "RECORD 9"); });
  deepest.conclude();
  Judge depth(SoilDepth, english, warnings);
  for (std::size_t i = 0; i < records.soil.size(); ++i) {
    depth.see(records.soil[i].depth, [&] {
      return at(records.soil[i].lineA, "SOIL RECORD " + std::to_string(i + 1) + " (RECORD 10A)");
    });
  }
  depth.conclude();
  return warnings;
}

std::vector<std::string> plausibilityWarnings(const AnalysisModel& model) {
  std::vector<std::string> warnings;
  if (!model.units.english() && !model.units.si()) return warnings;
  const bool english = model.units.english();
  judgePile(model, english, warnings);
  judgeSoil(model, english, warnings);
  judgeSounding(model, english, warnings);
  return warnings;
}

}  // namespace zirpo::internal
