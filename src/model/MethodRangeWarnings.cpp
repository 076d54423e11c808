/*
 * Builds warnings for soil values that push a switched-on method outside the range its rules hold
 * for. Two independent passes run over the soil records: one on clay sensitivity, made only with
 * the CPT switch at 1, and one on sand records without a friction angle or blow count. Each pass
 * keeps the text of its first hit and a count, so it adds at most one warning. The model is only
 * read.
 */
#include "model/MethodRangeWarnings.h"

#include <string>

#include "model/Field.h"
#include "model/MethodTable.h"

namespace zirpo::internal {
namespace {

// Quick clays reach sensitivities of several hundred; none is known far
// beyond this.
constexpr double HighestSensitivity = 1000.0;
// A friction angle below this is "not given" (the increments' rule).
constexpr double NotGiven = 0.0000000001;

// The switched-on methods whose sand friction needs a friction angle, by name.
std::string methodsNeedingAngle(const AnalysisModel& model) {
  std::string names;
  for (const MethodRow& method : MethodTable) {
    // The table's own trait decides, so a method added there with the angle flag set is named here
    // without a change.
    if (!method.sandFrictionFromAngle || !isSwitchedOn(model.options, method.id)) continue;
    // With the CPT switch off, ICP and UWA are left out even when switched on, since cone methods
    // are not computed then.
    if (method.coneMethod && model.options.cptSwitch != 1) continue;
    if (!names.empty()) names += ", ";
    names += method.noticeName;
  }
  return names;
}

std::string moreLikeIt(int count) {
  // The first record is already named in the text, so a count of 3 gives "; 2 MORE LIKE IT" and a
  // count of 1 adds nothing.
  return count > 1 ? "; " + std::to_string(count - 1) + " MORE LIKE IT" : std::string();
}

// A ratio with one decimal, without the field's leading blanks.
std::string ratioText(double value) {
  const std::string field = Line().f(value, 16, 1).str();
  return field.substr(field.find_first_not_of(' '));
}

}  // namespace

std::vector<std::string> methodRangeWarnings(const AnalysisModel& model) {
  std::vector<std::string> warnings;
  const SoilProfile& soil = model.soil;

  if (model.options.cptSwitch == 1) {
    int count = 0;
    std::string first;
    for (int i = 1; i <= soil.count; ++i) {
      const SoilLayer& record = soil.layer(i);
      const double su = record.property(UndisturbedShearStrength);
      const double sur = record.property(RemoldedShearStrength);
      // Both strengths must be above 0 before the division is reached, which keeps a missing
      // remolded strength from dividing by zero. The ratio has no unit, so the limit serves
      // English and SI input alike.
      if (!isClayOrSiltRecord(record) || !(su > 0.0 && sur > 0.0) || !(su / sur > HighestSensitivity)) {
        continue;
      }
      if (count++ == 0) {
        first = "SOIL RECORD " + std::to_string(i) + " (RECORD 10B), SENSITIVITY SU / REMOLDED SU IS " +
                ratioText(su / sur) + ": BEYOND WHAT SOILS SHOW (AT MOST ABOUT 1000); THE CONE METHODS' "
                "CLAY FRICTION FALLS WITH IT AND IS HELD AT 0 ABOVE ABOUT 1585 (IS THE REMOLDED SU RIGHT?)";
      }
    }
    if (count > 0) warnings.push_back(first + moreLikeIt(count));
  }

  const std::string methods = methodsNeedingAngle(model);
  // An empty list means no computed method depends on the angle, and the sand records are not
  // looked at.
  if (!methods.empty()) {
    int count = 0;
    std::string first;
    for (int i = 1; i <= soil.count; ++i) {
      const SoilLayer& record = soil.layer(i);
      if (isClayOrSiltRecord(record)) continue;
      // Either value is enough, because an angle can be derived from a blow count.
      if (record.property(FrictionAngle) >= NotGiven || record.property(BlowCountOrYieldStressRatio) > 0.0) {
        continue;
      }
      if (count++ == 0) {
        first = "SOIL RECORD " + std::to_string(i) +
                " (RECORD 10A), SAND WITH NEITHER A FRICTION ANGLE NOR A BLOW COUNT: " + methods +
                " TAKE THE LAST ANGLE DERIVED FROM A BLOW COUNT ABOVE IT, OR NO SAND FRICTION WHERE THERE IS NONE";
      }
    }
    if (count > 0) warnings.push_back(first + moreLikeIt(count));
  }
  return warnings;
}

}  // namespace zirpo::internal
