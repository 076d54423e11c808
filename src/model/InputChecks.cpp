/*
 * Decides whether an analysis may start and turns the accepted input into the increment grid it
 * runs on. The checks leave the model untouched and report through a CheckOutcome, whose stop flag
 * is set together with identical console and report lines; a passing check returns it unfilled.
 * refuseUnsoundInput has to pass first, because the depth and increment functions divide by the
 * increment length and index the last soil record without testing either. prepareIncrementCount is
 * the one step that writes to the model: it replaces the soil depths with adjusted ones, so
 * checkIncrementReach belongs before it. Both get those depths and the increment count from the
 * same two helpers, which keeps the check and the final grid in agreement.
 */
#include "model/InputChecks.h"

#include <cmath>
#include <string>

#include "model/Field.h"
#include "model/MethodTable.h"

namespace zirpo::internal {
namespace {

// Batter angle to radians for the depth checks.
constexpr double PiForBatter = 3.1415927;
// Exclusive limit on the size of the angle: at 90 degrees the pile would lie flat and its vertical
// reach would be 0.
constexpr double MaxBatterDegrees = 90.0;
// The tip resistance is averaged down to 1.5 diameters below the tip.
constexpr double TipAveragingDiameters = 1.5;

double batterCosine(const PileData& pile) {
  return std::cos(PiForBatter * pile.batter / 180.0);
}

// Outside diameter in the length unit (ft / m); 0 for other unit codes.
double diameterInLengthUnit(const AnalysisModel& model) {
  // The unit test comes before the conversion, so an unknown code never reaches it. With 0
  // returned, the depth margins counted in diameters vanish, which is why refuseUnsoundInput
  // rejects such a code before anything else.
  const bool known = model.units.english() || model.units.si();
  return known ? model.units.diameterInLengthUnit(model.pile.outsideDiameter) : 0.0;
}

// A stop message of the refusals: two empty lines, then lines indented by 10.
CheckOutcome refusal(std::vector<std::string> lines) {
  // Callers pass bare lines; the indent and the two leading blanks are added here, so a line that
  // brings its own indent would be shifted twice.
  CheckOutcome outcome;
  outcome.stop = true;
  std::vector<std::string> message = {"", ""};
  for (auto& text : lines) message.push_back(Line().x(10).t(text).str());
  outcome.consoleLines = message;
  outcome.reportLines = message;
  return outcome;
}

// Ends in a blank because the reason is appended directly behind it.
const char* const DoesNotProceed = "COMPUTATION DOES NOT PROCEED BECAUSE ";

}  // namespace

// Only the embedded length is projected by the batter; the two diameters are added as a vertical
// margin below the tip. A vertical pile of 100 ft with 10 ft of stickup and a 2 ft diameter needs
// (100 - 10) * 1 + 2 * 2 = 94 ft of soil.
double requiredSoilDepth(const AnalysisModel& model) {
  if (!model.units.english() && !model.units.si()) return 0.0;
  const PileData& pile = model.pile;
  return (pile.totalLength - pile.stickupLength) * batterCosine(pile) +
         2.0 * diameterInLengthUnit(model);
}

// Stops at the first fault found, so the order matters: later tests rely on earlier ones. The
// taper test needs a known unit system and a positive diameter, the increment test needs a
// positive embedded length, and the loops over soil records need a valid count.
CheckOutcome refuseUnsoundInput(const AnalysisModel& model) {
  const PileData& pile = model.pile;
  const std::string& L = model.units.length;
  if (!model.units.english() && !model.units.si()) {
    return refusal({Line().t(DoesNotProceed).t("THE UNIT SYSTEM CODE IS").i(model.units.code, 6).str(),
                    "IT MUST BE 1 (ENGLISH UNITS) OR 2 (SI UNITS)"});
  }
  if (pile.pileType < 1 || pile.pileType > 7) {
    return refusal({Line().t(DoesNotProceed).t("THE PILE TYPE IS").i(pile.pileType, 6).str(),
                    "IT MUST BE 1 TO 7"});
  }
  // Written as a negated comparison, here and in the tests below that share the form, so that a
  // NaN is refused as well: NaN > 0.0 is false, while a plain <= 0.0 would let it through.
  if (!(pile.totalLength - pile.stickupLength > 0.0)) {
    return refusal({Line().t(DoesNotProceed).t("THE PILE HAS NO LENGTH BELOW THE GROUND SURFACE:").str(),
                    Line().t("TOTAL PILE LENGTH").f(pile.totalLength, 12, 2).x(1).t(L)
                        .t(" WITH A STICKUP OF").f(pile.stickupLength, 12, 2).x(1).t(L).str()});
  }
  if (!(pile.outsideDiameter > 0.0)) {
    return refusal({Line().t(DoesNotProceed).t("THE OUTSIDE DIAMETER IS")
                        .f(pile.outsideDiameter, 10, 2).x(1).t(model.units.smallLength).str(),
                    "IT MUST BE GREATER THAN 0 (THE TIP RESISTANCE IS AVERAGED OVER DIAMETERS)"});
  }
  // An inside diameter of 0, a solid section, passes; equality with the outside diameter is
  // refused because the wall would have no thickness.
  if (!(pile.insideDiameter < pile.outsideDiameter)) {
    const std::string& small = model.units.smallLength;
    return refusal({Line().t(DoesNotProceed).t("THE INSIDE DIAMETER (RECORD 5) IS")
                        .f(pile.insideDiameter, 10, 2).x(1).t(small).str(),
                    Line().t("NOT LESS THAN THE OUTSIDE DIAMETER OF").f(pile.outsideDiameter, 10, 2)
                        .x(1).t(small).str(),
                    "THE PILE WOULD HAVE NO CROSS-SECTION AREA"});
  }
  // The enhanced end is compared with the same outside diameter as the rest of the pile, since the
  // model gives the tip no outside diameter of its own here.
  if (!(pile.enhancedEndInsideDiameter < pile.outsideDiameter)) {
    const std::string& small = model.units.smallLength;
    return refusal({Line().t(DoesNotProceed).t("THE INSIDE DIAMETER OF THE ENHANCED END (RECORD 6) IS")
                        .f(pile.enhancedEndInsideDiameter, 10, 2).x(1).t(small).str(),
                    Line().t("NOT LESS THAN THE OUTSIDE DIAMETER OF").f(pile.outsideDiameter, 10, 2)
                        .x(1).t(small).str(),
                    "THE PILE TIP WOULD HAVE NO CROSS-SECTION AREA"});
  }
  if (!(pile.modulus > 0.0)) {
    return refusal({Line().t(DoesNotProceed).t("THE MODULUS OF ELASTICITY (RECORD 5) IS")
                        .e(pile.modulus, 12, 4).x(1).t(model.units.modulus).str(),
                    "IT MUST BE GREATER THAN 0 (THE AXIAL STIFFNESS OF THE PILE)"});
  }
  if (!(pile.incrementLength > 0.0)) {
    return refusal({Line().t(DoesNotProceed).t("THE INCREMENT OF PILE LENGTH IS")
                        .f(pile.incrementLength, 10, 4).x(1).t(L).str(),
                    "IT MUST BE GREATER THAN 0"});
  }
  const double embedded = pile.totalLength - pile.stickupLength;
  // The tolerance lets an increment equal to the embedded length through even when the subtraction
  // above rounds slightly low; such a pile still gets one node below its head.
  if (pile.incrementLength > embedded + DepthTolerance) {
    return refusal({Line().t(DoesNotProceed).t("THE INCREMENT OF PILE LENGTH (RECORD 7) IS")
                        .f(pile.incrementLength, 10, 4).x(1).t(L).str(),
                    Line().t("LONGER THAN THE EMBEDDED PILE LENGTH OF").f(embedded, 10, 2).x(1).t(L).str(),
                    "THE PILE WOULD HAVE NO COMPUTATION NODE BELOW ITS HEAD"});
  }
  if (std::fabs(pile.batter) >= MaxBatterDegrees) {
    return refusal({Line().t(DoesNotProceed).t("THE BATTER ANGLE IS")
                        .f(pile.batter, 10, 2).t(" DEG").str(),
                    "IT MUST BE LESS THAN 90 DEGREES"});
  }
  // A taper of 0 has to skip this block: its tangent is 0 and the closing length would come from a
  // division by zero.
  if (pile.taperAngle > 0.0) {
    // The diameter shrinks by 2 tan(taper) per unit length below the head.
    const double closingLength =
        diameterInLengthUnit(model) / (2.0 * std::tan(pile.taperAngle * PiForBatter / 180.0));
    // The closing length is measured from the pile head, so it is compared with the total length,
    // stickup included; the message subtracts the stickup to give depths below ground. A 2 ft
    // diameter with a taper of 0.5 degrees closes after 2 / (2 * 0.008727) = 114.6 ft: a 100 ft
    // pile passes and a 120 ft pile is refused.
    if (!(closingLength > pile.totalLength)) {
      return refusal({Line().t(DoesNotProceed).t("THE TAPER ANGLE (RECORD 7) OF")
                          .f(pile.taperAngle, 10, 4).t(" DEG").str(),
                      Line().t("BRINGS THE PILE DIAMETER TO 0 AT").f(closingLength - pile.stickupLength, 10, 2)
                          .x(1).t(L).t(" BELOW THE GROUND SURFACE,").str(),
                      Line().t("ABOVE THE PILE TIP AT").f(pile.totalLength - pile.stickupLength, 10, 2)
                          .x(1).t(L).str()});
    }
  }
  if (model.options.printInterval < 1) {
    return refusal({Line().t(DoesNotProceed).t("THE PRINT INTERVAL IS")
                        .i(model.options.printInterval, 6).str(),
                    "IT MUST BE 1 OR MORE"});
  }
  const SoilProfile& soil = model.soil;
  // Besides the interpolation, this guarantees that the last record exists for the functions that
  // read the layer at index soil.count.
  if (soil.count < 2) {
    return refusal({Line().t(DoesNotProceed).t("THE NUMBER OF SOIL RECORDS IS")
                        .i(soil.count, 6).str(),
                    "AT LEAST TWO ARE NEEDED: THE SOIL PROPERTIES ARE INTERPOLATED BETWEEN THEM"});
  }
  // Two records at the same depth are accepted, which allows a sudden change of properties.
  // Starting at 2 keeps the index i - 1 on a valid record, as records count from 1.
  for (int i = 2; i <= soil.count; ++i) {
    const double above = soil.layer(i - 1).depth;
    const double here = soil.layer(i).depth;
    if (here < above - DepthTolerance) {
      return refusal({Line().t(DoesNotProceed).t("SOIL RECORD").i(i, 4).t(" AT DEPTH")
                          .f(here, 10, 2).x(1).t(L).str(),
                      Line().t("LIES ABOVE THE RECORD BEFORE IT AT DEPTH")
                          .f(above, 10, 2).x(1).t(L).str(),
                      "SOIL RECORDS MUST BE GIVEN IN INCREASING DEPTH"});
    }
  }
  for (int i = 1; i <= soil.count; ++i) {
    const double unitWeight = soil.layer(i).property(EffectiveUnitWeight);
    if (unitWeight < 0.0) {
      return refusal({Line().t(DoesNotProceed).t("SOIL RECORD").i(i, 4)
                          .t(" (RECORD 10A) HAS AN EFFECTIVE UNIT WEIGHT OF").f(unitWeight, 10, 3).x(1)
                          .t(model.units.unitWeight).str(),
                      "IT MUST BE 0 OR MORE (EFFECTIVE STRESSES BELOW 0 HAVE NO ROOTS OR POWERS)"});
    }
  }
  // The cone methods take powers, roots and logarithms of these.
  if (model.options.cptSwitch == 1) {
    // These values are tested only when the CPT switch is 1, so input for other methods is not
    // refused over cone data.
    for (int i = 1; i <= soil.count; ++i) {
      const SoilLayer& record = soil.layer(i);
      const double ratio = record.property(BlowCountOrYieldStressRatio);
      // One property slot holds either a blow count or a yield stress ratio, so the value is
      // judged as a ratio only on clay or silt records.
      if (isClayOrSiltRecord(record) && ratio < 0.0) {
        return refusal({Line().t(DoesNotProceed).t("SOIL RECORD").i(i, 4)
                            .t(" (RECORD 10B) HAS A YIELD STRESS RATIO OF").f(ratio, 10, 3).str(),
                        "IT MUST BE 0 OR MORE (THE CONE METHODS' CLAY FRICTION RAISES IT TO A POWER)"});
      }
      const double cone = record.property(ConeResistance);
      if (cone < 0.0) {
        return refusal({Line().t(DoesNotProceed).t("SOIL RECORD").i(i, 4)
                            .t(" (RECORD 10B) HAS A CONE RESISTANCE OF").f(cone, 14, 2).str(),
                        "IT MUST BE 0 OR MORE (THE CONE METHODS TAKE ITS ROOT)"});
      }
    }
    for (int k = 1; k <= model.cpt.count; ++k) {
      if (!(model.cpt.qc(k) < 0.0)) continue;
      return refusal({Line().t(DoesNotProceed).t("CPT POINT").i(k, 5).t(" OF THE CPT DATA FILE HAS A CONE RESISTANCE OF")
                          .f(model.cpt.qc(k), 14, 2).str(),
                      "IT MUST BE 0 OR MORE (THE CONE METHODS TAKE ITS ROOT)"});
    }
  }
  if (model.options.tensionReductionFactor > 1.0) {
    return refusal({Line().t(DoesNotProceed).t("THE REDUCTION FACTOR FOR TENSION LOADING (RECORD 12) IS")
                        .f(model.options.tensionReductionFactor, 10, 4).str(),
                    "IT MUST NOT BE GREATER THAN 1 (IT REDUCES THE SIDE FRICTION)"});
  }
  const SectionTable& section = model.section;
  // With an area option below 2 the areas in the table are not examined.
  if (section.areaOption >= 2) {
    for (int j = 1; j <= section.pointCount; ++j) {
      if (section.areaAt(j) > 0.0) continue;
      return refusal({Line().t(DoesNotProceed).t("CROSS-SECTION POINT").i(j, 4).t(" (RECORD 14A) AT")
                          .f(section.distance(j), 10, 2).x(1).t(L).t(" HAS AN AREA OF")
                          .f(section.areaAt(j), 12, 4).x(1).t(model.units.area).str(),
                      "IT MUST BE GREATER THAN 0 (THE AXIAL STIFFNESS OF THE PILE)"});
    }
  }
  return {};
}

// The two tests are independent and both may fail, in which case their messages follow each other
// in one outcome. Soil that ends exactly at the required depth passes. Needs at least one soil
// record.
CheckOutcome checkSoilDepth(const AnalysisModel& model) {
  const double required = requiredSoilDepth(model);
  const std::string& L = model.units.length;
  CheckOutcome outcome;
  std::vector<std::string> lines;
  // The soil records reach the required depth; the message names the record
  // and field it judged.
  const int last = model.soil.count;
  if (required > model.soil.layer(last).depth) {
    outcome.stop = true;
    lines = {
        "", "", "",
        Line().x(10).t("COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL").t(" INFORMATION").str(),
        Line().x(10).t("WAS PROVIDED AT THE DEPTH ").f(required, 10, 2).x(1).t(L).str(),
        Line().x(10).t("PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ").str(),
        Line().x(10).t(" PILE LENGTH PLUS TWO PILE DIAMETERS").str(),
        Line().x(10).t("THE LAST SOIL RECORD (SOIL RECORD").i(last, 4).t(", RECORD 10A, DEPTH Z) IS AT")
            .f(model.soil.layer(last).depth, 10, 2).x(1).t(L).str()};
  }
  // The deepest soil profile reaches it.
  if (required > model.soil.deepestDepth) {
    outcome.stop = true;
    const std::vector<std::string> profile = {
        "", "",
        Line().x(10).t("COMPUTATION DOES NOT PROCEED BECAUSE THE ").t("DEEPEST SOIL PROFILE ")
            .f(model.soil.deepestDepth, 7, 2).x(1).t(L).str(),
        Line().x(10).t("IS LESS THAN PILE ").t("EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ")
            .f(required, 10, 2).x(1).t(L).str()};
    lines.insert(lines.end(), profile.begin(), profile.end());
  }
  // Every refusal is stated where the user looks: console and report.
  outcome.consoleLines = lines;
  outcome.reportLines = lines;
  return outcome;
}

// Works downward in place, so each gap is measured from the already adjusted record above, and a
// change carries on to the records below. With an increment of 1, depths 0, 0.4, 0.8 become 0, 0,
// 1: 0.4 merges upward, then 0.8 is 0.8 away from 0 and is pushed to 1. Afterwards neighbours
// either coincide or lie about one increment or more apart.
void adjustSoilDepths(Array1<double, MaxSoilRecords>& depth, int count, double increment) {
  for (int i = 1; i <= count - 1; ++i) {
    const double gap = depth(i + 1) - depth(i);
    if (gap < increment / 2.0) {
      depth(i + 1) = depth(i);
    } else if (gap < increment) {
      depth(i + 1) = depth(i) + increment;
    }
  }
}

// Adjusts a copy, so a check can see the final depths while the model keeps those given. Only
// entries 1 to soil.count are filled.
Array1<double, MaxSoilRecords> adjustedSoilDepths(const SoilProfile& soil, double increment) {
  Array1<double, MaxSoilRecords> depth;
  for (int i = 1; i <= soil.count; ++i) depth(i) = soil.layer(i).depth;
  adjustSoilDepths(depth, soil.count, increment);
  return depth;
}

// The tolerance is added to the quotient, not to a length. It keeps a division that rounds just
// short of a whole number from losing an increment: 0.3 / 0.1 gives 2.9999999999999996, which
// floor alone would make 2. The result stays a double so that a huge count can be compared with
// the limit before any conversion to an integer.
double incrementCountOf(double deepestDepth, double increment) {
  return std::floor(deepestDepth / increment + DepthTolerance);
}

CheckOutcome checkIncrementReach(const AnalysisModel& model) {
  const PileData& pile = model.pile;
  const SoilProfile& soil = model.soil;
  const double n = incrementCountOf(soil.deepestDepth, pile.incrementLength);
  // Too many increments is left for prepareIncrementCount to report, with its own message.
  if (n > MaxIncrements) return {};

  const Array1<double, MaxSoilRecords> depth = adjustedSoilDepths(soil, pile.incrementLength);

  const double cosine = batterCosine(pile);
  // The count comes from dividing the deepest depth by the increment, but the increments run along
  // the pile, so the depth they reach shrinks with the batter.
  const double bottom = n * pile.incrementLength * cosine;
  const double lastRecord = depth(soil.count);
  const std::string& L = model.units.length;
  // Merging can lift the last record above the depth given. With an increment of 5, a deepest
  // profile of 100 and last records at 98 and 100, the gap of 2 is under 2.5, so the last record
  // moves to 98 while 20 increments reach 100, and a vertical pile is refused.
  if (bottom > lastRecord + DepthTolerance) {
    std::vector<std::string> lines = {
        Line().t(DoesNotProceed).t("THE COMPUTATION INCREMENTS REACH").f(bottom, 10, 2).x(1).t(L).str(),
        Line().t("BELOW THE LAST SOIL RECORD AT").f(lastRecord, 10, 2).x(1).t(L).str()};
    const double given = soil.layer(soil.count).depth;
    if (std::fabs(given - lastRecord) > DepthTolerance) {
      // The user wrote a deeper record: say why it no longer counts.
      lines.push_back(Line().t("(GIVEN AT").f(given, 10, 2).x(1).t(L)
                          .t(": RECORDS CLOSER THAN HALF AN INCREMENT ARE MERGED)").str());
    }
    lines.push_back("PLEASE EXTEND THE SOIL RECORDS TO THE DEEPEST SOIL PROFILE");
    return refusal(lines);
  }
  const double tip = (pile.totalLength - pile.stickupLength) * cosine;
  const double needed = tip + TipAveragingDiameters * diameterInLengthUnit(model);
  // Soil that passes checkSoilDepth can still fail here, because a partial increment at the bottom
  // is dropped. For a vertical pile with its tip at 90, a diameter of 2 and soil to 94, an
  // increment of 5 gives 18 increments ending at 90, short of the needed 90 + 1.5 * 2 = 93.
  if (bottom < needed - DepthTolerance) {
    return refusal({Line().t(DoesNotProceed).t("THE COMPUTATION INCREMENTS END AT")
                        .f(bottom, 10, 2).x(1).t(L).str(),
                    Line().t("LESS THAN 1.5 PILE DIAMETERS BELOW THE PILE TIP AT")
                        .f(tip, 10, 2).x(1).t(L).str(),
                    "PLEASE EXTEND THE DEEPEST SOIL PROFILE"});
  }
  return {};
}

CheckOutcome refuseUncomputedTransferMethod(const AnalysisModel& model, bool userTransfersGiven) {
  const std::int32_t chosen = model.options.loadTransferMethod;
  const MethodRow* method = methodAtSwitch(chosen);
  // A switch value without a row in the method table is not judged here and passes.
  if (method == nullptr) return {};
  const std::string notComputed = std::string(DoesNotProceed) +
                                  "THE METHOD CHOSEN FOR UNIT LOAD TRANSFERS IS NOT COMPUTED:";
  const std::string value = "RECORD 7 VALUE 5 IS " + std::to_string(chosen);
  // The cone requirement is tested before the user transfers, so a method that failed both would
  // be reported for the switch.
  if (method->coneMethod && model.options.cptSwitch != 1) {
    return refusal({notComputed, value + ", A CPT-BASED METHOD, AND THE CPT SWITCH "
                                         "(RECORD 7 VALUE 6) IS NOT 1"});
  }
  if (method->needsUserTransfers && !userTransfersGiven) {
    return refusal({notComputed, value + ", THE USER-SPECIFIED METHOD, AND NO SOIL RECORD "
                                         "GIVES A UNIT LOAD TRANSFER"});
  }
  return {};
}

// The work arrays are cleared and the soil depths overwritten before the count is tested, so a
// refused model is already changed. The increment count and the vertical increment are set only on
// success.
CheckOutcome prepareIncrementCount(AnalysisModel& model) {
  model.incrementWorkA.fill(0.0);
  model.incrementWorkB.fill(0.0);

  SoilProfile& soil = model.soil;
  const Array1<double, MaxSoilRecords> depth = adjustedSoilDepths(soil, model.pile.incrementLength);
  // From here on the depths as given are gone; checkIncrementReach could no longer tell that a
  // record had been merged.
  for (int i = 1; i <= soil.count; ++i) soil.layer(i).depth = depth(i);

  const double n = incrementCountOf(soil.deepestDepth, model.pile.incrementLength);
  if (n > MaxIncrements) {
    // A count too large for the field prints as asterisks.
    const long long shown = n > 99999.0 ? 99999 : static_cast<long long>(n);
    CheckOutcome outcome;
    outcome.stop = true;
    outcome.consoleLines = {
        "", "",
        Line().x(1).t("YOUR NUMBERS OF SEGMENT ").i(shown, 4).t(" IS LARGER THAN").str(),
        Line().x(1).t("DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ").str(),
        Line().x(1).t("SEGMENT OR CONSULT VASKOR, INC. FOR CHANGING THE DEFAULT VALUE").str()};
    outcome.reportLines = outcome.consoleLines;
    return outcome;
  }
  // The limit test above bounds the value, so the cast fits. A negative or NaN count becomes 0
  // instead of being converted.
  model.incrementCount = n > 0.0 ? static_cast<std::int32_t>(n) : 0;
  model.pile.verticalIncrement = model.pile.incrementLength * std::cos(model.pile.batterRadians);
  return {};
}

}  // namespace zirpo::internal
