// The C++ library's functions: analyses and input files in memory.
#include <memory>

#include "entry/RunCore.h"
#include "model/InputError.h"
#include "model/InputReader.h"
#include "model/InputWriter.h"
#include "zirpo/analysis.hpp"
#include "zirpo/input.hpp"

namespace zirpo {
namespace {

SoilRecord soilRecord(const SoilRecordValues& v) {
  const auto& p = v.property;
  SoilRecord s;
  s.depth = v.depth;
  s.soilType = p(SoilType);
  s.earthPressureCoefficient = p(EarthPressureCoefficient);
  s.effectiveUnitWeight = p(EffectiveUnitWeight);
  s.frictionAngle = p(FrictionAngle);
  s.bearingCapacityFactor = p(BearingCapacityFactor);
  s.maxUnitFriction = p(MaxUnitFriction);
  s.maxUnitBearing = p(MaxUnitBearing);
  s.undisturbedShearStrength = p(UndisturbedShearStrength);
  s.remoldedShearStrength = p(RemoldedShearStrength);
  s.blowCountOrYieldStressRatio = p(BlowCountOrYieldStressRatio);
  s.plasticityIndex = p(PlasticityIndex);
  s.coneResistance = p(ConeResistance);
  s.userUnitFriction = p(UserUnitFriction);
  s.userUnitBearing = p(UserUnitBearing);
  s.lrfdFactorFriction = p(LrfdFactorFriction);
  s.lrfdFactorBearing = p(LrfdFactorBearing);
  s.tipReferenceMovement = p(TipReferenceMovement);
  s.sidePeakMovement = p(SidePeakMovement);
  s.residualRatio = p(ResidualRatio);
  return s;
}

SoilRecordValues soilValues(const SoilRecord& s) {
  SoilRecordValues v;
  auto& p = v.property;
  v.depth = s.depth;
  p(SoilType) = s.soilType;
  p(EarthPressureCoefficient) = s.earthPressureCoefficient;
  p(EffectiveUnitWeight) = s.effectiveUnitWeight;
  p(FrictionAngle) = s.frictionAngle;
  p(BearingCapacityFactor) = s.bearingCapacityFactor;
  p(MaxUnitFriction) = s.maxUnitFriction;
  p(MaxUnitBearing) = s.maxUnitBearing;
  p(UndisturbedShearStrength) = s.undisturbedShearStrength;
  p(RemoldedShearStrength) = s.remoldedShearStrength;
  p(BlowCountOrYieldStressRatio) = s.blowCountOrYieldStressRatio;
  p(PlasticityIndex) = s.plasticityIndex;
  p(ConeResistance) = s.coneResistance;
  p(UserUnitFriction) = s.userUnitFriction;
  p(UserUnitBearing) = s.userUnitBearing;
  p(LrfdFactorFriction) = s.lrfdFactorFriction;
  p(LrfdFactorBearing) = s.lrfdFactorBearing;
  p(TipReferenceMovement) = s.tipReferenceMovement;
  p(SidePeakMovement) = s.sidePeakMovement;
  p(ResidualRatio) = s.residualRatio;
  return v;
}

InputData inputData(const InputRecords& r) {
  InputData d;
  d.titles = {r.title, r.designer, r.jobNumber};
  d.unitSystem = r.unitCode;
  d.soilCount = r.soilCount;
  PileInput& pile = d.pile;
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
  pile.zeroFrictionLength = r.zeroFrictionLength;
  pile.incrementLength = r.incrementLength;
  pile.pileType = r.pileType;
  pile.taperAngle = r.taperAngle;
  OptionsInput& o = d.options;
  o.printInterval = r.printInterval;
  o.loadTransferMethod = r.loadTransferMethod;
  o.cptSwitch = r.cptSwitch;
  o.factoredSideFriction = r.factoredSideFriction;
  for (int k = 1; k <= MethodSwitchCount; ++k) {
    o.methodSwitches[static_cast<std::size_t>(k - 1)] = r.methodSwitch(k);
  }
  o.loadingType = r.loadingType;
  o.tensionReductionFactor = r.tensionReductionFactor;
  o.icpClayCondition = r.icpClayCondition;
  o.plugCondition = r.plugCondition;
  o.usaceLongPile = r.usaceLongPile;
  o.criticalDepthMethod = r.criticalDepthMethod;
  o.criticalDepth = r.criticalDepth;
  d.deepestSoilDepth = r.deepestDepth;
  d.sectionArea = r.sectionArea;
  for (const SoilRecordValues& layer : r.soil) d.soil.push_back(soilRecord(layer));
  d.tzCurveSwitch = r.tzCurveSwitch;
  d.tzDepthCount = r.tzCount;
  d.tzDepths = r.tzDepth;
  d.sectionPointCount = r.sectionPointCount;
  d.sectionAreaOption = r.areaOption;
  for (const SectionPointValues& point : r.section) d.section.push_back({point.distance, point.area});
  return d;
}

InputRecords inputRecords(const InputData& d) {
  InputRecords r;
  r.title = d.titles.title;
  r.designer = d.titles.designer;
  r.jobNumber = d.titles.jobNumber;
  r.unitCode = d.unitSystem;
  r.soilCount = d.soilCount;
  const PileInput& pile = d.pile;
  r.tipCondition = pile.tipCondition;
  r.perimeter = pile.perimeter;
  r.tipArea = pile.tipArea;
  r.outsideDiameter = pile.outsideDiameter;
  r.insideDiameter = pile.insideDiameter;
  r.modulus = pile.modulus;
  r.totalLength = pile.totalLength;
  r.stickupLength = pile.stickupLength;
  r.enhancedEndLength = pile.enhancedEndLength;
  r.enhancedEndInsideDiameter = pile.enhancedEndInsideDiameter;
  r.batter = pile.batter;
  r.zeroFrictionLength = pile.zeroFrictionLength;
  r.incrementLength = pile.incrementLength;
  r.pileType = pile.pileType;
  r.taperAngle = pile.taperAngle;
  const OptionsInput& o = d.options;
  r.printInterval = o.printInterval;
  r.loadTransferMethod = o.loadTransferMethod;
  r.cptSwitch = o.cptSwitch;
  r.factoredSideFriction = o.factoredSideFriction;
  // Switches beyond the ninth are not part of the file; missing ones are off.
  for (int k = 1; k <= MethodSwitchCount; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    r.methodSwitch(k) = at < o.methodSwitches.size() ? o.methodSwitches[at] : 0;
  }
  r.loadingType = o.loadingType;
  r.tensionReductionFactor = o.tensionReductionFactor;
  r.icpClayCondition = o.icpClayCondition;
  r.plugCondition = o.plugCondition;
  r.usaceLongPile = o.usaceLongPile;
  r.criticalDepthMethod = o.criticalDepthMethod;
  r.criticalDepth = o.criticalDepth;
  r.deepestDepth = d.deepestSoilDepth;
  r.sectionArea = d.sectionArea;
  for (const SoilRecord& layer : d.soil) r.soil.push_back(soilValues(layer));
  r.tzCurveSwitch = d.tzCurveSwitch;
  r.tzCount = d.tzDepthCount;
  r.tzDepth = d.tzDepths;
  r.sectionPointCount = d.sectionPointCount;
  r.areaOption = d.sectionAreaOption;
  for (const SectionPoint& point : d.section) r.section.push_back({point.distance, point.area});
  return r;
}

}  // namespace

Outcome analyse(const Sources& sources) {
  try {
    // Fresh per run, off the caller's stack; the run sizes its records.
    auto model = std::make_unique<AnalysisModel>(AnalysisModel::SizedByRun{});
    return runOnTexts(*model, sources);
  } catch (...) {  // no memory for the model: nothing else can fail here
    Outcome outcome;
    outcome.status = Status::Failed;
    outcome.message = "COMPUTATION STOPPED BY AN INTERNAL ERROR: NO MEMORY FOR THE ANALYSIS";
    return outcome;
  }
}

std::string version() { return ZIRPO_VERSION_TEXT; }

InputData readInput(const std::string& text, const std::string& fileName) {
  try {
    return inputData(readInputRecords(text, fileName));
  } catch (const InputError& error) {
    throw InputReadError(error.what());
  }
}

std::string writeInput(const InputData& input) { return writeInputRecords(inputRecords(input)); }

CptData readCpt(const std::string& text, const std::string& fileName) {
  try {
    const CptRecords r = readCptRecords(text, fileName);
    CptData cpt;
    cpt.leadingValue = r.leadingValue;
    cpt.pointCount = r.count;
    for (const CptPointValues& point : r.points) cpt.points.push_back({point.depth, point.qc});
    return cpt;
  } catch (const InputError& error) {
    throw InputReadError(error.what());
  }
}

std::string writeCpt(const CptData& cpt) {
  CptRecords r;
  r.leadingValue = cpt.leadingValue;
  r.count = cpt.pointCount;
  for (const CptPoint& point : cpt.points) r.points.push_back({point.depth, point.qc});
  return writeCptRecords(r);
}

}  // namespace zirpo
