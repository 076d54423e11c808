#include "model/InputReader.h"

#include <algorithm>

#include <string>

#include "model/FreeFormat.h"
#include "model/InputError.h"

namespace zirpo {
namespace {

// A value below this counts as "not given".
constexpr double NotGiven = 1e-10;
// Outside diameter of a non-circular pile from its perimeter.
constexpr double PiForDiameter = 3.1416;
constexpr double SquareInchesPerSquareFoot = 144.0;
// Submerged soil: effective unit weight below these (pcf / kN/m3).
constexpr double SubmergedUnitWeightEnglish = 75.0;
constexpr double SubmergedUnitWeightSi = 12.0;

void checkCount(std::int32_t count, int capacity, const std::string& fileName,
                const std::string& record, const char* what) {
  if (count < 0) {
    throw InputError(fileName + ", " + record + ": the " + what + " is " +
                     std::to_string(count) + ": a count cannot be negative");
  }
  if (count > capacity) {
    throw InputError(fileName + ", " + record + ": the " + what + " is " +
                     std::to_string(count) + ", more than the capacity of " +
                     std::to_string(capacity));
  }
}

// Reads the `count` items a record announced, item k by readItem(k). When the
// file ends first, the message adds what was announced and what was found.
template <class ReadItem>
void readAnnounced(std::int32_t count, const char* announcer, const char* items, ReadItem readItem) {
  int k = 1;
  try {
    for (; k <= count; ++k) readItem(k);
  } catch (const InputEndsEarly& error) {
    const int found = k - 1;
    throw InputEndsEarly(std::string(error.what()) + "; " + announcer + " announced " +
                         std::to_string(count) + " " + items + " and only " + std::to_string(found) +
                         (found == 1 ? " was found" : " were found"));
  }
}

void readPile(AnalysisModel& model, FreeFormatReader& reader) {
  PileData& pile = model.pile;
  reader.readRecord({&pile.perimeter, &pile.tipArea, &pile.outsideDiameter,
                     &pile.insideDiameter, &pile.modulus, &pile.totalLength,
                     &pile.stickupLength},
                    "record 5");
  pile.tipAreaAsRead = pile.tipArea;
  if (model.units.english()) {
    pile.tipArea /= SquareInchesPerSquareFoot;
  }
  if (pile.perimeter > NotGiven) {
    pile.outsideDiameter = pile.perimeter / PiForDiameter;
    pile.insideDiameter = 0.0;
  }

  reader.readRecord({&pile.enhancedEndLength, &pile.enhancedEndInsideDiameter, &pile.batter},
                    "record 6");
  // No enhanced end section given: the plain pipe down to just above the tip.
  if (pile.enhancedEndLength < 1e-5) {
    pile.enhancedEndInsideDiameter = pile.insideDiameter;
    pile.enhancedEndLength = pile.totalLength - 1e-7;
  }
}

// Conversions of one soil record right after its two records were read.
void completeSoilLayer(AnalysisModel& model, SoilLayer& layer) {
  auto& p = layer.property;
  layer.frictionLimitReplaced = false;
  layer.bearingLimitReplaced = false;

  // A sand record carries its blow count in the ninth position.
  if (p(SoilType) == 1.0) {
    p(BlowCountOrYieldStressRatio) = p(RemoldedShearStrength);
    p(RemoldedShearStrength) = 0.0;
  }

  SoilProfile& soil = model.soil;
  if (soil.submergedDepth == NoSubmergedSoil) {
    const bool submerged =
        (model.units.english() && p(EffectiveUnitWeight) < SubmergedUnitWeightEnglish) ||
        (model.units.si() && p(EffectiveUnitWeight) < SubmergedUnitWeightSi);
    if (submerged) {
      soil.submergedDepth = layer.depth;
    }
  }

  if (model.units.english()) {  // psf to ksf
    for (int k : {MaxUnitFriction, MaxUnitBearing, UndisturbedShearStrength,
                  RemoldedShearStrength}) {
      p(k) /= 1000.0;
    }
  } else if (model.units.si()) {  // mm to m
    p(TipReferenceMovement) /= 1000.0;
    p(SidePeakMovement) /= 1000.0;
  }

  if (p(MaxUnitFriction) < NotGiven) {
    p(MaxUnitFriction) = NoLimit;
    layer.frictionLimitReplaced = true;
  }
  if (p(MaxUnitBearing) < NotGiven) {
    p(MaxUnitBearing) = NoLimit;
    layer.bearingLimitReplaced = true;
  }
}

void readSoil(AnalysisModel& model, FreeFormatReader& reader) {
  SoilProfile& soil = model.soil;
  readAnnounced(soil.count, "record 4", "soil records", [&](int i) {
    SoilLayer& layer = soil.layer(i);
    auto& p = layer.property;
    const std::string which = " of soil record " + std::to_string(i);
    reader.readRecord({&layer.depth, &p(1), &p(2), &p(3), &p(4), &p(5)}, "record 10a" + which);
    std::vector<FreeValue> rest;
    for (int k = 6; k <= SoilPropertyCount; ++k) {
      rest.emplace_back(&p(k));
    }
    reader.readRecord(rest, "record 10b" + which);
    completeSoilLayer(model, layer);
  });
}

}  // namespace

void readInputData(AnalysisModel& model, std::istream& in, const std::string& fileName) {
  FreeFormatReader reader(in, fileName);
  model.titles.title = reader.readText(TitleWidth, "record 1 (title)");
  model.titles.designer = reader.readText(TitleWidth, "record 2 (designer)");
  model.titles.jobNumber = reader.readText(TitleWidth, "record 3 (job number)");

  reader.readRecord({&model.units.code, &model.options.printInterval, &model.soil.count,
                     &model.pile.tipCondition},
                    "record 4");
  checkCount(model.soil.count, MaxSoilRecords, fileName, "record 4",
             "number of soil records N");

  readPile(model, reader);

  AnalysisOptions& options = model.options;
  reader.readRecord({&model.pile.zeroFrictionLength, &model.pile.incrementLength,
                     &model.pile.pileType, &model.pile.taperAngle, &options.loadTransferMethod,
                     &options.cptSwitch, &options.factoredSideFriction},
                    "record 7");
  std::vector<FreeValue> switches;
  for (int k = 1; k <= MethodSwitchCount; ++k) {
    switches.emplace_back(&options.methodSwitch(k));
  }
  reader.readRecord(switches, "record 8");
  reader.readRecord({&model.soil.deepestDepth, &model.section.area}, "record 9");

  readSoil(model, reader);

  reader.readRecord({&model.tzCurveSwitch}, "record 11");
  if (model.tzCurveSwitch == 1) {
    TzDepths& tz = model.tzDepths;
    reader.readRecord({&tz.count}, "record 11a");
    checkCount(tz.count, MaxTzDepths, fileName, "record 11a", "number of t-z curve depths NP");
    readAnnounced(tz.count, "record 11a", "t-z curve depths", [&](int j) {
      reader.readRecord({&tz.depth(j)}, "record 11b number " + std::to_string(j));
    });
  }

  reader.readRecord({&options.loadingType, &options.tensionReductionFactor}, "record 12");
  reader.readRecord({&options.icpClayCondition, &options.plugCondition, &options.usaceLongPile},
                    "record 13");

  SectionTable& section = model.section;
  reader.readRecord({&section.pointCount, &section.areaOption}, "record 14");
  checkCount(section.pointCount, MaxSectionPoints, fileName, "record 14",
             "number of cross-section points M");
  readAnnounced(section.pointCount, "record 14", "cross-section points", [&](int j) {
    reader.readRecord({&section.distance(j), &section.areaAt(j)},
                      "record 14a number " + std::to_string(j));
  });

  reader.readRecord({&options.criticalDepthMethod, &options.criticalDepth}, "record 15");
}

void setUnitLabels(UnitSystem& units) {
  const bool english = units.code == 1;
  units.length = english ? "FT." : "M. ";
  units.smallLength = english ? "IN." : "MM.";
  units.force = english ? "KIP" : "KN.";
  units.stress = english ? "KSF" : "KPA";
  units.unitWeight = english ? "LB/CF" : "KN/CM";
  units.area = english ? "IN2" : "M2 ";
  units.modulus = english ? "PSI" : units.code == 2 ? "KPA" : "   ";
}

void readCptData(CptProfile& cpt, std::istream& in, const std::string& fileName) {
  FreeFormatReader reader(in, fileName);
  reader.readRecord({&cpt.leadingValue, &cpt.count}, "record 1");
  checkCount(cpt.count, MaxCptPoints, fileName, "record 1", "number of CPT points K");
  readAnnounced(cpt.count, "record 1", "CPT points", [&](int k) {
    reader.readRecord({&cpt.depth(k), &cpt.qc(k)}, "record 2 of CPT point " + std::to_string(k));
  });
  indexCptDepths(cpt);
}

void indexCptDepths(CptProfile& cpt) {
  for (int k = 1; k <= cpt.count; ++k) {
    cpt.deepestSoFar(k) = k == 1 ? cpt.depth(1) : std::max(cpt.deepestSoFar(k - 1), cpt.depth(k));
  }
}

}  // namespace zirpo
