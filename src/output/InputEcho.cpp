/*
 * Prints the model's input as fixed-width text, one helper for each block, and closes with the
 * banner above the results. The helpers share nothing but the report, so the order of the calls in
 * writeInputEcho is the order on the page. Switches and type codes choose the texts, and several
 * blocks print nothing for a code they do not know. The tables are aligned by hand: the blanks in
 * the heading texts must match the field widths of the rows below them. Some stresses are scaled
 * to thousands for English units, on copies, so the model stays as it was.
 */
#include "output/InputEcho.h"

#include <string>
#include <string_view>

#include "model/Field.h"
#include "output/ReportWriter.h"

namespace zirpo::internal {
namespace {

constexpr double ThousandPerUnit = 1000.0;  // psf to ksf

// Most echo lines begin with 10 blanks.
Line indented() {
  Line line;
  line.x(10);
  return line;
}

void textLine(ReportWriter& report, std::string_view text) { report.line(indented().t(text)); }

// A line "text  value label" of the property tables.
void valueLine(ReportWriter& report, std::string_view text, double value,
               std::string_view label) {
  // The number follows the text directly, so callers fill their texts with blanks up to the equals
  // sign to keep the values in one column.
  report.line(indented().t(text).f(value, 10, 2).x(1).t(label));
}

void writeHeading(ReportWriter& report) {
  report.emptyLines(3);
  report.pageStart();
  // The 21 stars are the width of the text they frame; a new text needs a new count.
  textLine(report, std::string(21, '*'));
  textLine(report, "* INPUT INFORMATION *");
  textLine(report, std::string(21, '*'));
}

void writeTitles(ReportWriter& report, const Titles& titles) {
  report.emptyLines(3);
  report.line(indented().a(titles.title, 70));
  report.emptyLines(1);
  report.line(indented().t("DESIGNER   : ").a(titles.designer, 60));
  report.emptyLines(1);
  report.line(indented().t("JOB NUMBER : ").a(titles.jobNumber, 60));
}

void writeLoadTransferMethod(ReportWriter& report, const AnalysisOptions& options) {
  report.emptyLines(2);
  textLine(report, "METHOD FOR UNIT LOAD TRANSFERS : ");
  report.emptyLines(1);
  // The lookup can give null. The heading then stands without a method name, and the line on side
  // friction still follows.
  if (const MethodRow* method = methodAtSwitch(options.loadTransferMethod)) {
    textLine(report, method->listText);
  }
  // Any value other than 1 is echoed as unfactored.
  if (options.factoredSideFriction == 1) {
    report.line(indented().t("  Reduced Unit Side Friction and ").t("Unit Side Resistance are used."));
  } else {
    report.line(
        indented().t("  Unfactored Unit Side Friction and ").t("Unit Side Resistance are used."));
  }
}

void writeUsaceOptions(ReportWriter& report, const AnalysisModel& model) {
  const AnalysisOptions& options = model.options;
  const char* const firstLine = "  # Critical Depth Method for Sand:";
  // The first line is printed inside the cases, so an option outside 0 to 2 leaves no heading
  // without a text below it. Only option 2 has a depth of its own to show.
  switch (options.criticalDepthMethod) {
    case 0:
      textLine(report, firstLine);
      textLine(report, "    10 to 20 Pile Diameter based on the Density");
      break;
    case 1:
      textLine(report, firstLine);
      textLine(report, "    At Effective Stress Reaching 3,500 psf (185 kPa)");
      break;
    case 2:
      textLine(report, firstLine);
      valueLine(report, "    At User-Specified Critical Depth =", options.criticalDepth,
                model.units.length);
      break;
    default:
      break;
  }
  // Independent of the critical depth choice: it is printed even when the switch above printed
  // nothing.
  if (options.usaceLongPile == 1) textLine(report, "  Use Long Pile Option");
}

void writeCapacityMethods(ReportWriter& report, const AnalysisModel& model) {
  const AnalysisOptions& options = model.options;
  report.emptyLines(3);
  textLine(report, "COMPUTATION METHOD(S) FOR PILE CAPACITY : ");
  report.emptyLines(1);
  // Several methods can be on at once; they are listed in the order of their switches, not in an
  // order of the user's.
  for (int position = 1; position <= MethodSwitchCount; ++position) {
    if (options.methodSwitch(position) != 1) continue;
    // Used without a null test, so each position up to MethodSwitchCount must have a row in the
    // method table.
    const MethodRow& method = *methodAtSwitch(position);
    textLine(report, method.listText);
    // The options of a method are printed directly below its name, so that they read as belonging
    // to it when several methods are listed.
    switch (method.echoedOptions) {
      case EchoedOptions::CriticalDepth:
        writeUsaceOptions(report, model);
        break;
      case EchoedOptions::ClayDrainage:
        // Any value other than 1 is echoed as undrained.
        textLine(report, options.icpClayCondition == 1 ? "  # Use Drained Condition for Clay"
                                                       : "  # Use Undrained Condition for Clay");
        break;
      case EchoedOptions::None:
        break;
    }
  }
}

void writeLoading(ReportWriter& report, const AnalysisOptions& options) {
  report.emptyLines(2);
  textLine(report, "TYPE OF LOADING : ");
  // capacityTableVariant makes the same test, so the loading named here matches the table
  // headings: 1 is tension, any other value compression.
  if (options.loadingType == 1) {
    textLine(report, "- TENSION  ");
    // The reduction factor is left out when this method is off, even if the input gave one.
    if (isSwitchedOn(options, MethodId::Api)) {
      report.line(indented()
                      .t("  REDUCTION FACTOR FOR TENSION LOADING =")
                      .f(options.tensionReductionFactor, 10, 2));
    }
  } else {
    textLine(report, "- COMPRESSION  ");
  }
}

void writePileType(ReportWriter& report, const PileData& pile) {
  report.emptyLines(2);
  textLine(report, "PILE TYPE : ");
  report.emptyLines(1);
  // Set only for the types whose tip can be open or closed: type 1, and type 3 without a
  // perimeter.
  bool tipLine = false;
  switch (pile.pileType) {
    case 1:
      report.line(indented().t("Steel pipe pile or ").t("non-tapered portion of monotube pile"));
      tipLine = true;
      break;
    case 2:
      textLine(report, "Timber pile");
      break;
    case 3:
      // For type 3 the perimeter tells the shape. A perimeter of 48 prints the square or
      // rectangular text and no tip line; 0 prints the circular text and then the tip line.
      if (pile.perimeter != 0.0) {
        report.line(indented().t("Precast concrete pile ").t("(Square/Rectangular/Orthogonal)"));
      } else {
        textLine(report, "Precast concrete pile (Circular/Tubular)");
        tipLine = true;
      }
      break;
    case 4:
      textLine(report, "Raymond step-taper pile");
      break;
    case 5:
      textLine(report, "Raymond Uniform taper pile");
      break;
    case 6:
      textLine(report, "H-Pile/Steel Pile");
      break;
    case 7:
      textLine(report, "Tapered portion of Monotube pile");
      break;
    default:
      break;
  }
  if (tipLine) {
    // A tip condition other than 0 or 1 prints no line at all.
    if (pile.tipCondition == 0) textLine(report, "- Open-Ended Pile");
    if (pile.tipCondition == 1) textLine(report, "- Close-Ended Pile");
  }
}

void writeTaper(ReportWriter& report, const AnalysisModel& model) {
  const PileData& pile = model.pile;
  // These are the timber, step-taper, uniform taper and tapered monotube piles of writePileType.
  // An angle given for another type is not echoed, nor is one of 0.
  const bool tapered =
      pile.pileType == 2 || pile.pileType == 4 || pile.pileType == 5 || pile.pileType == 7;
  if (isSwitchedOn(model.options, MethodId::Api) && tapered && pile.taperAngle > 0.0) {
    report.line(indented().t("Angle of taper for a tapered pile  (degrees) =").f(pile.taperAngle, 10, 2));
  }
}

void writeStiffness(ReportWriter& report, const AnalysisModel& model) {
  const UnitSystem& units = model.units;
  report.emptyLines(2);
  textLine(report, "DATA FOR AXIAL STIFFNESS : ");
  report.emptyLines(1);
  // In exponent form because a modulus is large: 29000000.00 takes 11 characters, one more than
  // the fields valueLine prints.
  report.line(indented().t("- MODULUS OF ELASTICITY     =").e(model.pile.modulus, 10, 3).x(1)
                  .t(units.modulus));

  const SectionTable& section = model.section;
  // Options 0 and 1 show a single area; from 2 on the area varies along the pile and each point
  // gets a row. A negative option shows neither.
  if (section.areaOption == 0 || section.areaOption == 1) {
    valueLine(report, "- CROSS SECTION AREA        =", section.area, units.area);
  } else if (section.areaOption >= 2) {
    textLine(report, "- CROSS SECTION AREA ALONG PILE LENGTH");
    report.line(indented().t(" DIST.,").t(units.length).x(10).t(" AREA,").t(units.area));
    for (int j = 1; j <= section.pointCount; ++j) {
      report.line(indented().f(section.distance(j), 10, 2).x(10).f(section.areaAt(j), 10, 2));
    }
  }
}

// The circular and non-circular pile properties, with the total pile length
// and the batter as read.
void writePileProperties(ReportWriter& report, const AnalysisModel& model) {
  const PileData& pile = model.pile;
  const UnitSystem& units = model.units;
  // Type 6, and type 3 with a perimeter, are described by perimeter and tip area, the others by
  // diameters. withInside counts only among the circular ones: a type 2 pile shows its outside
  // diameter alone.
  const bool nonCircular = pile.pileType == 6 || (pile.pileType == 3 && pile.perimeter > 0.0);
  const bool withInside = pile.pileType == 1 || (pile.pileType == 3 && pile.perimeter == 0.0);

  report.emptyLines(2);
  if (nonCircular) {
    textLine(report, "NONCIRCULAR PILE PROPERTIES : ");
    report.emptyLines(1);
  } else {
    textLine(report, "CIRCULAR PILE PROPERTIES : ");
    report.emptyLines(1);
    valueLine(report, "- OUTSIDE DIAMETER, OD      =", pile.outsideDiameter, units.smallLength);
    if (withInside) {
      valueLine(report, "- INTERNAL DIAMETER, ID     =", pile.insideDiameter, units.smallLength);
    }
  }
  valueLine(report, "- TOTAL PILE LENGTH, TL     =", pile.totalLength, units.length);
  valueLine(report, "- BATTER ANGLE              =", pile.batter, "DEG");
  valueLine(report, "- PILE STICKUP LENGTH, PSL  =", pile.stickupLength, units.length);
  valueLine(report, "- ZERO FRICTION LENGTH, ZFL =", pile.zeroFrictionLength, units.length);
  // Tested a second time because the lengths above are common to both kinds of pile and stand
  // between the heading and these two lines.
  if (nonCircular) {
    valueLine(report, "- PERIMETER OF PILE         =", pile.perimeter, units.smallLength);
    valueLine(report, "- TIP AREA OF PILE          =", pile.tipAreaAsRead, units.area);
  }
  textLine(report, "- INCREMENT OF PILE LENGTH");
  valueLine(report, "  USED IN COMPUTATION       =", pile.incrementLength, units.length);

  // Type 1 passes whatever its tip condition; type 3 must be circular and have tip condition 0.
  // For other piles the block ends here, without the enhanced end section and the plug condition.
  const bool openEndSection =
      pile.pileType == 1 ||
      (pile.pileType == 3 && pile.perimeter == 0.0 && pile.tipCondition == 0);
  if (!openEndSection) return;
  // The default end length (TL - 1e-7) is compared as it stands with the
  // length below ground: equal only when both are the same double.
  if (pile.enhancedEndLength != pile.embeddedLength) {
    textLine(report, "- LENGTH OF ENHANCED ");
    valueLine(report, "  END SECTION               =", pile.enhancedEndLength, units.length);
    textLine(report, "- INTERNAL DIAMETER OF ");
    valueLine(report, "  ENHANCED END SECTION      =", pile.enhancedEndInsideDiameter,
              units.smallLength);
  }
  // The text is chosen before anything is printed: an unknown plug condition returns from the
  // switch, so no heading is left without a text and the null pointer is not used.
  const char* plugText = nullptr;
  switch (model.options.plugCondition) {
    case 0:
      plugText = "Internal Pile Plug Calculated by Program";
      break;
    case 1:
      plugText = "Plugged for open-ended pile";
      break;
    case 2:
      plugText = "Unplugged for open-ended pile";
      break;
    default:
      return;
  }
  report.emptyLines(2);
  textLine(report, "PLUGGED/UNPLUGGED CONDITIONS : ");
  textLine(report, plugText);
}

void writeSoilHeading(ReportWriter& report, const UnitSystem& units) {
  report.emptyLines(3);
  textLine(report, "SOIL INFORMATIONS :");
  report.emptyLines(1);
  // A line of 63 blanks rather than an empty one; the cone table opens in the same way.
  report.line(std::string(63, ' '));
  report.emptyLines(1);
  // These headings stand over the fields of writeSoilRows: depth 7 wide, 3 blanks, type 4 wide,
  // then 10, 13, 13 and 10. A change of width there must be made here too.
  textLine(report, "                  LATERAL    EFFECTIVE    FRICTION   BEARING");
  textLine(report, "          SOIL    EARTH      UNIT         ANGLE      CAPACITY");
  textLine(report, " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR");
  // Built without the usual indent, so the 12 blanks count from the left edge.
  report.line(Line().x(12).t(units.length).x(24).t(units.unitWeight));
}

void writeSoilRows(ReportWriter& report, const SoilProfile& soil) {
  // Declared outside the loop so that it carries over from row to row; a first layer with another
  // code shows four blanks.
  std::string typeText = "    ";
  for (int i = 1; i <= soil.count; ++i) {
    const SoilLayer& layer = soil.layer(i);
    const auto& p = layer.property;
    // Codes other than 1 to 3 keep the text of the row above.
    if (p(SoilType) == 1.0) typeText = "SAND";
    if (p(SoilType) == 2.0) typeText = "CLAY";
    if (p(SoilType) == 3.0) typeText = "SILT";
    report.line(indented()
                    .f(layer.depth, 7, 2)
                    .x(3)
                    .a(typeText, 4)
                    .f(p(EarthPressureCoefficient), 10, 2)
                    .f(p(EffectiveUnitWeight), 13, 2)
                    .f(p(FrictionAngle), 13, 2)
                    .f(p(BearingCapacityFactor), 10, 2));
  }
}

// These rows show no depth. A reader can match them to the soil rows by their order alone, so both
// loops must run over the same layers in the same order.
void writeStrengths(ReportWriter& report, const AnalysisModel& model) {
  const SoilProfile& soil = model.soil;
  const std::string& P = model.units.stress;
  report.emptyLines(3);
  textLine(report, "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ");
  report.line(indented().t("UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  ").t("UNIT END"));
  report.line(indented().t("FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   B").t("EARING"));
  // The gap of 15 passes over the blow count, which has no unit.
  report.line(Line().x(12).t(P).x(7).t(P).x(8).t(P).x(7).t(P).x(15).t(P).x(7).t(P));

  bool anyReplaced = false;
  for (int i = 1; i <= soil.count; ++i) {
    const SoilLayer& layer = soil.layer(i);
    const auto& p = layer.property;
    // Once true it stays true, so one replaced limit in any layer brings the footnote, while the
    // stars in a row follow that layer's own flags.
    anyReplaced = anyReplaced || layer.frictionLimitReplaced || layer.bearingLimitReplaced;
    // The user's unit transfers are held in psf; shown in ksf.
    double userFriction = p(UserUnitFriction);
    double userBearing = p(UserUnitBearing);
    // Only the local copies are scaled: 2500 psf is shown as 2.50, and the layer keeps its value.
    if (model.units.english()) {
      userFriction = userFriction / ThousandPerUnit;
      userBearing = userBearing / ThousandPerUnit;
    }
    // A star or a blank follows each limit, so a marked row stays aligned with the others. The
    // property shown under BLOW COUNT is the one writeConeData shows as the yield stress ratio.
    report.line(Line()
                    .x(9)
                    .e(p(MaxUnitFriction), 9, 2)
                    .t(layer.frictionLimitReplaced ? "*" : " ")
                    .e(p(MaxUnitBearing), 9, 2)
                    .t(layer.bearingLimitReplaced ? "*" : " ")
                    .f(p(UndisturbedShearStrength), 11, 2)
                    .f(p(RemoldedShearStrength), 10, 2)
                    .f(p(BlowCountOrYieldStressRatio), 7, 2)
                    .f(userFriction, 11, 2)
                    .f(userBearing, 10, 2));
  }
  if (anyReplaced) {
    report.emptyLines(1);
    textLine(report, "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ");
    textLine(report, "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ");
    textLine(report, "  PLAN TO LIMIT THE COMPUTED DATA.");
  }
}

// Printed for every run, with the depth repeated so that a row can be read without the soil table.
// The factors are plain ratios, so the depth alone has a unit.
void writeLrfdFactors(ReportWriter& report, const AnalysisModel& model) {
  report.emptyLines(3);
  textLine(report, "         LRFD FACTOR  LRFD FACTOR    ");
  textLine(report, "          ON UNIT      ON UNIT       ");
  textLine(report, " DEPTH    FRICTION     BEARING   ");
  report.line(Line().x(12).t(model.units.length));
  for (int i = 1; i <= model.soil.count; ++i) {
    const SoilLayer& layer = model.soil.layer(i);
    report.line(indented()
                    .f(layer.depth, 7, 2)
                    .x(1)
                    .f(layer.property(LrfdFactorFriction), 8, 3)
                    .x(4)
                    .f(layer.property(LrfdFactorBearing), 8, 3));
  }
}

void writeConeData(ReportWriter& report, const AnalysisModel& model) {
  report.emptyLines(2);
  report.line(std::string(63, ' '));
  report.emptyLines(1);
  textLine(report, "        PLASTIC    YIELD      Qc                             ");
  textLine(report, "         INDEX    STRESS     FROM                            ");
  textLine(report, " DEPTH     PI      RATIO     CPT                             ");
  report.line(Line().x(12).t(model.units.length).x(6).t("%").x(17).t(model.units.stress));
  for (int i = 1; i <= model.soil.count; ++i) {
    const SoilLayer& layer = model.soil.layer(i);
    // A copy, so that the layer keeps its psf value: 40000 psf is printed as 40 ksf in exponent
    // form. In SI the value goes out as held.
    double qc = layer.property(ConeResistance);
    if (model.units.english()) qc = qc / ThousandPerUnit;  // psf to ksf
    report.line(indented()
                    .f(layer.depth, 7, 2)
                    .x(1)
                    .f(layer.property(PlasticityIndex), 6, 2)
                    .x(3)
                    .f(layer.property(BlowCountOrYieldStressRatio), 6, 2)
                    .x(3)
                    .e(qc, 10, 3));
  }
}

void writeResultsBanner(ReportWriter& report) {
  report.emptyLines(3);
  report.pageStart();
  // One star more than in writeHeading, as this framed text is 22 characters long.
  textLine(report, std::string(22, '*'));
  textLine(report, "* COMPUTATION RESULT *");
  textLine(report, std::string(22, '*'));
}

}  // namespace

void writeInputEcho(const AnalysisModel& model, ReportWriter& report) {
  writeHeading(report);
  writeTitles(report, model.titles);
  writeLoadTransferMethod(report, model.options);
  writeCapacityMethods(report, model);
  writeLoading(report, model.options);
  writePileType(report, model.pile);
  writeTaper(report, model);
  writeStiffness(report, model);
  writePileProperties(report, model);
  writeSoilHeading(report, model.units);
  writeSoilRows(report, model.soil);
  writeStrengths(report, model);
  writeLrfdFactors(report, model);
  // Any switch above 0 shows the cone data, whereas a cone method's result table needs exactly 1.
  if (model.options.cptSwitch > 0) writeConeData(report, model);
  writeResultsBanner(report);
}

}  // namespace zirpo::internal
