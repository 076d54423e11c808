/*
 * Loads the pile data file and the CPT data file in two stages. The read functions walk a file in
 * record order into plain structures that hold the values as written; the apply functions then
 * copy those into the model, converting units and filling defaults on the way. Reading is finished
 * before applying starts, so a file that throws leaves the model as it was. The counts checked
 * against capacity while reading keep the apply loops inside the model's arrays.
 */
#include "model/InputReader.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/FreeFormat.h"
#include "model/InputError.h"

namespace zirpo::internal {
namespace {

// A value below this counts as "not given".
constexpr double NotGiven = 1e-10;
// Outside diameter of a non-circular pile from its perimeter.
constexpr double PiForDiameter = 3.1416;
// Used for the tip area alone; the section areas of records 9 and 14a enter the model in the unit
// they were read in.
constexpr double SquareInchesPerSquareFoot = 144.0;
// Submerged soil: effective unit weight below these (pcf / kN/m3).
constexpr double SubmergedUnitWeightEnglish = 75.0;
constexpr double SubmergedUnitWeightSi = 12.0;

// Runs right after a count is read, before anything is sized or looped by it. Zero and a count
// equal to the capacity both pass.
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
  // Declared outside the try so the handler can tell how far reading got. If 5 items were
  // announced and the file ends inside item 4, k is 4 and the message says 3 were found; a soil
  // record with its 10a but no 10b is not counted. Other input errors pass through unchanged.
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

// Conversions and defaults of records 5 and 6, right after reading them.
void completePile(AnalysisModel& model) {
  PileData& pile = model.pile;
  // Saved before the division, so the number from the file survives: an English 144 in2 stays 144
  // here and becomes 1 ft2 in tipArea.
  pile.tipAreaAsRead = pile.tipArea;
  if (model.units.english()) {
    pile.tipArea /= SquareInchesPerSquareFoot;
  }
  // A given perimeter overrides both diameters of record 5: 6.2832 yields an outside diameter of
  // 2.0 and an inside diameter of 0. This must precede the enhanced end default, which copies the
  // inside diameter.
  if (pile.perimeter > NotGiven) {
    pile.outsideDiameter = pile.perimeter / PiForDiameter;
    pile.insideDiameter = 0.0;
  }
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
    // The move must come before the psf to ksf step, which divides RemoldedShearStrength: a blow
    // count of 30 is kept as 30, not 0.03.
    p(BlowCountOrYieldStressRatio) = p(RemoldedShearStrength);
    p(RemoldedShearStrength) = 0.0;
  }

  SoilProfile& soil = model.soil;
  // The first light enough layer in file order sets the depth, and later ones find the marker
  // gone. With English weights 120, 60 and 58 at depths 0, 10 and 20 the result is 10. Nothing
  // here restores the marker, so the model must arrive with it.
  if (soil.submergedDepth == NoSubmergedSoil) {
    const bool submerged =
        (model.units.english() && p(EffectiveUnitWeight) < SubmergedUnitWeightEnglish) ||
        (model.units.si() && p(EffectiveUnitWeight) < SubmergedUnitWeightSi);
    if (submerged) {
      soil.submergedDepth = layer.depth;
    }
  }

  // If the units are neither English nor SI, the layer keeps its values unscaled.
  if (model.units.english()) {  // psf to ksf
    for (int k : {MaxUnitFriction, MaxUnitBearing, UndisturbedShearStrength,
                  RemoldedShearStrength}) {
      p(k) /= 1000.0;
    }
  } else if (model.units.si()) {  // mm to m
    p(TipReferenceMovement) /= 1000.0;
    p(SidePeakMovement) /= 1000.0;
  }

  // Tested after the scaling, so the NoLimit marker itself is not divided by 1000. Zero and
  // negative limits both count as not given, and the flag tells a substituted limit from one the
  // user entered.
  if (p(MaxUnitFriction) < NotGiven) {
    p(MaxUnitFriction) = NoLimit;
    layer.frictionLimitReplaced = true;
  }
  if (p(MaxUnitBearing) < NotGiven) {
    p(MaxUnitBearing) = NoLimit;
    layer.bearingLimitReplaced = true;
  }
}

// The order of the calls is the order of the records in the file, and the order inside each pair
// of braces is the order of the values in that record. Swapping either puts values into the wrong
// fields.
InputRecords readInputRecords(FreeFormatReader& reader, const std::string& fileName) {
  InputRecords r;
  r.title = reader.readText(TitleWidth, "record 1 (title)");
  r.designer = reader.readText(TitleWidth, "record 2 (designer)");
  r.jobNumber = reader.readText(TitleWidth, "record 3 (job number)");

  reader.readRecord({&r.unitCode, &r.printInterval, &r.soilCount, &r.tipCondition}, "record 4");
  checkCount(r.soilCount, MaxSoilRecords, fileName, "record 4", "number of soil records N");

  reader.readRecord({&r.perimeter, &r.tipArea, &r.outsideDiameter, &r.insideDiameter, &r.modulus,
                     &r.totalLength, &r.stickupLength},
                    "record 5");
  // Asked for before the next record is read, because the reader's line moves on with it.
  r.record5Line = reader.recordLine();
  reader.readRecord({&r.enhancedEndLength, &r.enhancedEndInsideDiameter, &r.batter}, "record 6");
  reader.readRecord({&r.zeroFrictionLength, &r.incrementLength, &r.pileType, &r.taperAngle,
                     &r.loadTransferMethod, &r.cptSwitch, &r.factoredSideFriction},
                    "record 7");
  std::array<FreeValue, MethodSwitchCount> switches;
  for (int k = 1; k <= MethodSwitchCount; ++k) {
    switches[static_cast<std::size_t>(k) - 1] = &r.methodSwitch(k);
  }
  reader.readRecord(switches, "record 8");
  reader.readRecord({&r.deepestDepth, &r.sectionArea}, "record 9");
  r.record9Line = reader.recordLine();

  // Sized in full first, so that item i, counted from 1, can be written straight to element i - 1.
  r.soil.resize(static_cast<std::size_t>(std::max(r.soilCount, 0)));
  readAnnounced(r.soilCount, "record 4", "soil records", [&](int i) {
    SoilRecordValues& layer = r.soil[static_cast<std::size_t>(i) - 1];
    auto& p = layer.property;
    reader.readRecord({&layer.depth, &p(1), &p(2), &p(3), &p(4), &p(5)},
                      RecordName("record 10a of soil record ", i));
    layer.lineA = reader.recordLine();
    std::array<FreeValue, SoilPropertyCount - 5> rest;
    // Record 10a held the depth and properties 1 to 5, so 10b continues at 6: property 6 goes to
    // rest[0] and property 19 to rest[13].
    for (int k = 6; k <= SoilPropertyCount; ++k) {
      rest[static_cast<std::size_t>(k) - 6] = &p(k);
    }
    reader.readRecord(rest, RecordName("record 10b of soil record ", i));
    layer.lineB = reader.recordLine();
  });

  reader.readRecord({&r.tzCurveSwitch}, "record 11");
  // Records 11a and 11b are expected only when the switch is 1. Otherwise record 12 follows
  // directly, tzCount stays 0 and tzDepth stays empty.
  if (r.tzCurveSwitch == 1) {
    reader.readRecord({&r.tzCount}, "record 11a");
    checkCount(r.tzCount, MaxTzDepths, fileName, "record 11a", "number of t-z curve depths NP");
    r.tzDepth.resize(static_cast<std::size_t>(std::max(r.tzCount, 0)));
    readAnnounced(r.tzCount, "record 11a", "t-z curve depths", [&](int j) {
      reader.readRecord({&r.tzDepth[static_cast<std::size_t>(j) - 1]},
                        RecordName("record 11b number ", j));
    });
  }

  reader.readRecord({&r.loadingType, &r.tensionReductionFactor}, "record 12");
  reader.readRecord({&r.icpClayCondition, &r.plugCondition, &r.usaceLongPile}, "record 13");

  reader.readRecord({&r.sectionPointCount, &r.areaOption}, "record 14");
  checkCount(r.sectionPointCount, MaxSectionPoints, fileName, "record 14",
             "number of cross-section points M");
  r.section.resize(static_cast<std::size_t>(std::max(r.sectionPointCount, 0)));
  readAnnounced(r.sectionPointCount, "record 14", "cross-section points", [&](int j) {
    SectionPointValues& point = r.section[static_cast<std::size_t>(j) - 1];
    reader.readRecord({&point.distance, &point.area}, RecordName("record 14a number ", j));
  });

  reader.readRecord({&r.criticalDepthMethod, &r.criticalDepth}, "record 15");
  r.leftUnread = reader.leftUnread();
  r.cutTitles = reader.cutTexts();
  return r;
}

CptRecords readCptRecords(FreeFormatReader& reader, const std::string& fileName) {
  CptRecords r;
  reader.readRecord({&r.leadingValue, &r.count}, "record 1");
  checkCount(r.count, MaxCptPoints, fileName, "record 1", "number of CPT points K");
  r.points.resize(static_cast<std::size_t>(std::max(r.count, 0)));
  readAnnounced(r.count, "record 1", "CPT points", [&](int k) {
    CptPointValues& point = r.points[static_cast<std::size_t>(k) - 1];
    reader.readRecord({&point.depth, &point.qc}, RecordName("record 2 of CPT point ", k));
  });
  r.leftUnread = reader.leftUnread();
  return r;
}

}  // namespace

InputRecords readInputRecords(std::string_view text, const std::string& fileName) {
  FreeFormatReader reader(text, fileName);
  return readInputRecords(reader, fileName);
}

InputRecords readInputRecords(std::istream& in, const std::string& fileName) {
  FreeFormatReader reader(in, fileName);
  return readInputRecords(reader, fileName);
}

// The unit code is stored ahead of the pile and soil values because completePile and
// completeSoilLayer choose their conversions by it. The records themselves are not changed, so the
// values as read remain available afterwards.
void applyInputRecords(AnalysisModel& model, const InputRecords& r) {
  model.titles.title = r.title;
  model.titles.designer = r.designer;
  model.titles.jobNumber = r.jobNumber;
  model.units.code = r.unitCode;
  model.options.printInterval = r.printInterval;
  model.soil.count = r.soilCount;

  PileData& pile = model.pile;
  pile.tipCondition = r.tipCondition;
  pile.perimeter = r.perimeter;
  pile.tipArea = r.tipArea;
  pile.outsideDiameter = r.outsideDiameter;
  pile.insideDiameter = r.insideDiameter;
  pile.modulus = r.modulus;
  pile.totalLength = r.totalLength;
  pile.stickupLength = r.stickupLength;
  pile.enhancedEndLength = r.enhancedEndLength;
  pile.enhancedEndInsideDiameter = r.enhancedEndInsideDiameter;
  pile.batter = r.batter;
  // Needs records 5 and 6 fully copied: the total length and inside diameter feed the enhanced end
  // defaults.
  completePile(model);

  AnalysisOptions& options = model.options;
  pile.zeroFrictionLength = r.zeroFrictionLength;
  pile.incrementLength = r.incrementLength;
  pile.pileType = r.pileType;
  pile.taperAngle = r.taperAngle;
  options.loadTransferMethod = r.loadTransferMethod;
  options.cptSwitch = r.cptSwitch;
  options.factoredSideFriction = r.factoredSideFriction;
  options.methodSwitch = r.methodSwitch;
  model.soil.deepestDepth = r.deepestDepth;
  model.section.area = r.sectionArea;

  for (std::size_t i = 0; i < r.soil.size(); ++i) {
    SoilLayer& layer = model.soil.layer(static_cast<int>(i) + 1);
    layer.depth = r.soil[i].depth;
    // Copied whole from the records and then converted in place, so each layer starts from raw
    // values and is scaled once.
    layer.property = r.soil[i].property;
    completeSoilLayer(model, layer);
  }

  model.tzCurveSwitch = r.tzCurveSwitch;
  model.tzDepths.count = r.tzCount;
  for (std::size_t j = 0; j < r.tzDepth.size(); ++j) {
    model.tzDepths.depth(static_cast<int>(j) + 1) = r.tzDepth[j];
  }

  options.loadingType = r.loadingType;
  options.tensionReductionFactor = r.tensionReductionFactor;
  options.icpClayCondition = r.icpClayCondition;
  options.plugCondition = r.plugCondition;
  options.usaceLongPile = r.usaceLongPile;

  SectionTable& section = model.section;
  section.pointCount = r.sectionPointCount;
  section.areaOption = r.areaOption;
  for (std::size_t j = 0; j < r.section.size(); ++j) {
    section.distance(static_cast<int>(j) + 1) = r.section[j].distance;
    section.areaAt(static_cast<int>(j) + 1) = r.section[j].area;
  }

  options.criticalDepthMethod = r.criticalDepthMethod;
  options.criticalDepth = r.criticalDepth;
}

void readInputData(AnalysisModel& model, std::string_view text, const std::string& fileName) {
  applyInputRecords(model, readInputRecords(text, fileName));
}

void readInputData(AnalysisModel& model, std::istream& in, const std::string& fileName) {
  applyInputRecords(model, readInputRecords(in, fileName));
}

// Shorter labels are padded, as "M. " is beside "FT.", so a label takes the same width in either
// unit system.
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

CptRecords readCptRecords(std::string_view text, const std::string& fileName) {
  FreeFormatReader reader(text, fileName);
  return readCptRecords(reader, fileName);
}

CptRecords readCptRecords(std::istream& in, const std::string& fileName) {
  FreeFormatReader reader(in, fileName);
  return readCptRecords(reader, fileName);
}

// Depth and qc go in unscaled. The index is built last because it runs over the count and depths
// stored here.
void applyCptRecords(CptProfile& cpt, const CptRecords& r) {
  cpt.leadingValue = r.leadingValue;
  cpt.count = r.count;
  for (std::size_t k = 0; k < r.points.size(); ++k) {
    cpt.depth(static_cast<int>(k) + 1) = r.points[k].depth;
    cpt.qc(static_cast<int>(k) + 1) = r.points[k].qc;
  }
  indexCptDepths(cpt);
}

void readCptData(CptProfile& cpt, std::string_view text, const std::string& fileName) {
  applyCptRecords(cpt, readCptRecords(text, fileName));
}

void readCptData(CptProfile& cpt, std::istream& in, const std::string& fileName) {
  applyCptRecords(cpt, readCptRecords(in, fileName));
}

void indexCptDepths(CptProfile& cpt) {
  for (int k = 1; k <= cpt.count; ++k) {
    // Point 1 seeds the running maximum, as no entry precedes it. Depths 1, 3, 2, 4 give 1, 3, 3,
    // 4, which never decreases even where the points are out of order. A count of 0 writes
    // nothing.
    cpt.deepestSoFar(k) = k == 1 ? cpt.depth(1) : std::max(cpt.deepestSoFar(k - 1), cpt.depth(k));
  }
}

}  // namespace zirpo::internal
