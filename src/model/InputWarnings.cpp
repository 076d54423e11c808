/*
 * Builds the warning texts for input that is accepted but may not be what the user meant. The code
 * check, the CPT order check and the pile increment check append to one list in that order, and
 * the model is only read. The depth messages print the model's length label, so setUnitLabels has
 * to run first.
 */
#include "model/InputWarnings.h"

#include <cmath>

#include "model/Field.h"
#include "model/Limits.h"

namespace zirpo::internal {
namespace {

// A switch or code and the values the input guide documents for it.
struct CodeField {
  std::string where;  // "RECORD 7, CPT SWITCH"
  std::int32_t value;
  std::int32_t lowest;
  std::int32_t highest;
};

// Neighbouring limits read as a choice and wider ones as a span: 0 and 1 give "0 OR 1", 0 and 2
// give "0 TO 2".
std::string outsideRange(const CodeField& field) {
  return Line().t(field.where).t(" IS ").t(std::to_string(field.value)).t(": OUTSIDE ")
             .t(std::to_string(field.lowest)).t(field.highest == field.lowest + 1 ? " OR " : " TO ")
             .t(std::to_string(field.highest)).t(" (USED AS READ)").str();
}

void addCodeWarnings(const AnalysisModel& model, std::vector<std::string>& warnings) {
  const AnalysisOptions& o = model.options;
  std::vector<CodeField> fields = {
      {"RECORD 4, TIP CONDITION", model.pile.tipCondition, 0, 1},
      {"RECORD 7, METHOD FOR UNIT LOAD TRANSFERS", o.loadTransferMethod, 1, 9},
      {"RECORD 7, CPT SWITCH", o.cptSwitch, 0, 1}};
  // Switches the format reads as "1 = ..., otherwise ..." take every value
  // and are not judged: factored side friction (record 7), t-z curve depth
  // switch (record 11), type of loading (record 12), clay condition for ICP
  // (record 13).
  for (int k = 1; k <= MethodSwitchCount; ++k) {
    fields.push_back({"RECORD 8, METHOD SWITCH " + std::to_string(k), o.methodSwitch(k), 0, 1});
  }
  for (int i = 1; i <= model.soil.count; ++i) {
    const double type = model.soil.layer(i).property(SoilType);
    // The type is a double, so it is compared with each valid value and 2.5 is reported too. These
    // messages are added at once and so precede those from fields, which are judged after the
    // loop.
    if (type != 1.0 && type != 2.0 && type != 3.0) {
      warnings.push_back(Line().t("SOIL RECORD ").t(std::to_string(i)).t(" (RECORD 10A), SOIL TYPE IS")
                             .f(type, 8, 2).t(": OUTSIDE 1 TO 3 (USED AS READ)").str());
    }
  }
  fields.push_back({"RECORD 13, PLUG CONDITION", o.plugCondition, 0, 2});
  fields.push_back({"RECORD 13, USACE LONG PILE OPTION", o.usaceLongPile, 0, 1});
  fields.push_back({"RECORD 15, CRITICAL DEPTH METHOD", o.criticalDepthMethod, 0, 2});
  for (const CodeField& field : fields) {
    if (field.value < field.lowest || field.value > field.highest) {
      warnings.push_back(outsideRange(field));
    }
  }
  // This option has no upper limit, so it does not fit CodeField.
  if (model.section.areaOption < 0) {
    warnings.push_back("RECORD 14, AREA OPTION IS " + std::to_string(model.section.areaOption) +
                       ": BELOW 0 (USED AS READ)");
  }
}

void addCptOrderWarning(const AnalysisModel& model, std::vector<std::string>& warnings) {
  const CptProfile& cpt = model.cpt;
  const std::string& L = model.units.length;
  for (int k = 2; k <= cpt.count; ++k) {
    // Equal depths pass; a point is reported when it lies above its predecessor by more than
    // DepthTolerance.
    if (cpt.depth(k) < cpt.depth(k - 1) - DepthTolerance) {
      warnings.push_back(Line().t("CPT DATA FILE, CPT POINT ").t(std::to_string(k)).t(" AT DEPTH")
                             .f(cpt.depth(k), 10, 2).x(1).t(L).t(" LIES ABOVE POINT ")
                             .t(std::to_string(k - 1)).t(" AT").f(cpt.depth(k - 1), 10, 2).x(1).t(L)
                             .t(" (USED AS READ)").str());
      return;  // the first one is enough to send the user to the file
    }
  }
}

}  // namespace

double lastNodeAboveTip(const PileData& pile) {
  const double embedded = pile.totalLength - pile.stickupLength;
  // The negated comparisons also catch NaN, and they leave a positive divisor for the next step.
  if (!(pile.incrementLength > 0.0) || !(embedded > 0.0)) return -1.0;
  const double steps = embedded / pile.incrementLength;
  // The tolerance stops rounding from losing a step: 0.3 / 0.1 comes out just under 3, and a bare
  // floor would give 2 and a false node at 0.2. An embedded length of 50.5 with increment 1 gives
  // whole 50, so the node lies at 50, half a unit short of the tip.
  const double whole = std::floor(steps + DepthTolerance);
  if (whole < 1.0 || steps - whole <= DepthTolerance) return -1.0;  // the tip, or refused
  return whole * pile.incrementLength;
}

std::vector<std::string> inputWarnings(const AnalysisModel& model) {
  std::vector<std::string> warnings;
  addCodeWarnings(model, warnings);
  addCptOrderWarning(model, warnings);
  const double lastNode = lastNodeAboveTip(model.pile);
  // A real node lies at least one increment down, so it cannot be mistaken for the -1 result.
  if (lastNode >= 0.0) {
    const PileData& pile = model.pile;
    const std::string& L = model.units.length;
    warnings.push_back(Line().t("THE INCREMENT OF PILE LENGTH").f(pile.incrementLength, 10, 4).x(1).t(L)
                           .t(" DOES NOT DIVIDE THE EMBEDDED LENGTH")
                           .f(pile.totalLength - pile.stickupLength, 10, 2).x(1).t(L)
                           .t(": THE LAST COMPUTATION NODE, WHOSE ROW THE TABLES GIVE AS THE PILE TIP, LIES AT")
                           .f(lastNode, 10, 2).x(1).t(L).str());
  }
  return warnings;
}

}  // namespace zirpo::internal
