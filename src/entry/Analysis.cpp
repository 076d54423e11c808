// The C++ library's functions on input files in memory (analyse() is the
// in-memory edge, edge/Analyse.cpp: it settles the report time).
#include <array>
#include <cstdint>
#include <type_traits>

#include "model/InputError.h"
#include "model/InputReader.h"
#include "model/InputWriter.h"
#include "model/RecordWarnings.h"
#include "zirpo/analysis.hpp"
#include "zirpo/input.hpp"

namespace zirpo::internal {
namespace {

// The file's records and the library's named input hold the same fields; each
// list below pairs them once and serves both directions: copy(recordField,
// namedField) is called for every pair, records side first.
template <typename Values, typename Record, typename Copy>
void pairSoilFields(Values& v, Record& s, Copy copy) {
  // auto& keeps the constness of the side that is read, so this one body compiles both for
  // inputData (const values) and for inputRecords (const layer).
  auto& p = v.property;
  // A new soil field needs a line here. Without it the compiler says nothing, and the field keeps
  // its default on both reading and writing.
  copy(v.depth, s.depth);
  copy(p(SoilType), s.soilType);
  copy(p(EarthPressureCoefficient), s.earthPressureCoefficient);
  copy(p(EffectiveUnitWeight), s.effectiveUnitWeight);
  copy(p(FrictionAngle), s.frictionAngle);
  copy(p(BearingCapacityFactor), s.bearingCapacityFactor);
  copy(p(MaxUnitFriction), s.maxUnitFriction);
  copy(p(MaxUnitBearing), s.maxUnitBearing);
  copy(p(UndisturbedShearStrength), s.undisturbedShearStrength);
  copy(p(RemoldedShearStrength), s.remoldedShearStrength);
  copy(p(BlowCountOrYieldStressRatio), s.blowCountOrYieldStressRatio);
  copy(p(PlasticityIndex), s.plasticityIndex);
  copy(p(ConeResistance), s.coneResistance);
  copy(p(UserUnitFriction), s.userUnitFriction);
  copy(p(UserUnitBearing), s.userUnitBearing);
  copy(p(LrfdFactorFriction), s.lrfdFactorFriction);
  copy(p(LrfdFactorBearing), s.lrfdFactorBearing);
  copy(p(TipReferenceMovement), s.tipReferenceMovement);
  copy(p(SidePeakMovement), s.sidePeakMovement);
  copy(p(ResidualRatio), s.residualRatio);
}

// Every single-valued field; the method switches and the lists of soil
// records, depths and section points (with their counts) are converted by the
// callers.
template <typename Records, typename Data, typename Copy>
void pairScalarFields(Records& r, Data& d, Copy copy) {
  copy(r.title, d.titles.title);
  copy(r.designer, d.titles.designer);
  copy(r.jobNumber, d.titles.jobNumber);
  copy(r.unitCode, d.unitSystem);
  auto& pile = d.pile;
  copy(r.tipCondition, pile.tipCondition);
  copy(r.perimeter, pile.perimeter);
  copy(r.tipArea, pile.tipArea);
  copy(r.outsideDiameter, pile.outsideDiameter);
  copy(r.insideDiameter, pile.insideDiameter);
  copy(r.modulus, pile.modulus);
  copy(r.totalLength, pile.totalLength);
  copy(r.stickupLength, pile.stickupLength);
  copy(r.enhancedEndLength, pile.enhancedEndLength);
  copy(r.enhancedEndInsideDiameter, pile.enhancedEndInsideDiameter);
  copy(r.batter, pile.batter);
  copy(r.zeroFrictionLength, pile.zeroFrictionLength);
  copy(r.incrementLength, pile.incrementLength);
  copy(r.pileType, pile.pileType);
  copy(r.taperAngle, pile.taperAngle);
  auto& o = d.options;
  copy(r.printInterval, o.printInterval);
  copy(r.loadTransferMethod, o.loadTransferMethod);
  copy(r.cptSwitch, o.cptSwitch);
  copy(r.factoredSideFriction, o.factoredSideFriction);
  copy(r.loadingType, o.loadingType);
  copy(r.tensionReductionFactor, o.tensionReductionFactor);
  copy(r.icpClayCondition, o.icpClayCondition);
  copy(r.plugCondition, o.plugCondition);
  copy(r.usaceLongPile, o.usaceLongPile);
  copy(r.criticalDepthMethod, o.criticalDepthMethod);
  copy(r.criticalDepth, o.criticalDepth);
  copy(r.deepestDepth, d.deepestSoilDepth);
  copy(r.sectionArea, d.sectionArea);
  copy(r.tzCurveSwitch, d.tzCurveSwitch);
  // The whole list of depths goes over in one assignment. Its count is not paired: inputRecords
  // sets tzCount from the list's size.
  copy(r.tzDepth, d.tzDepths);
  copy(r.areaOption, d.sectionAreaOption);
}

// A value of one side given to the other: an enumeration of the named input
// holds the file's code as it is, named or not.
template <typename To, typename From>
void assign(To& to, const From& from) {
  // Either side may be the enumeration, depending on the direction, so both types are tested. A
  // scoped enumeration would not compile with the plain assignment below.
  if constexpr (std::is_enum_v<To> || std::is_enum_v<From>) {
    to = static_cast<To>(from);
  } else {
    to = from;
  }
}

// The two directions of a pair: records to named input, and back.
const auto intoNamed = [](const auto& recordField, auto& namedField) { assign(namedField, recordField); };
// The pair functions pass the record field first in both directions. Only the const parameter
// tells source from target, so swapping the arguments of a copy call would break one direction.
const auto intoRecords = [](auto& recordField, const auto& namedField) { assign(recordField, namedField); };

// Goes by the lists' own sizes. The counts in the records are not carried over, because the named
// input has no fields for them here.
InputData inputData(const InputRecords& r) {
  InputData d;
  pairScalarFields(r, d, intoNamed);
  // Switches are numbered from 1 in the records and from 0 in the array: switch 1 goes to element
  // 0, switch MethodSwitchCount to the last element.
  for (int k = 1; k <= MethodSwitchCount; ++k) {
    d.options.methodSwitches[static_cast<std::size_t>(k - 1)] = r.methodSwitch(k);
  }
  for (const SoilRecordValues& values : r.soil) {
    SoilRecord layer;
    pairSoilFields(values, layer, intoNamed);
    d.soil.push_back(layer);
  }
  for (const SectionPointValues& point : r.section) d.section.push_back({point.distance, point.area});
  return d;
}

// Both switch loops index the array up to MethodSwitchCount - 1. A shorter array would be overrun,
// and a longer one would leave switches uncopied.
static_assert(std::tuple_size<decltype(OptionsInput::methodSwitches)>::value == MethodSwitchCount,
              "the named input holds every method switch of record 8");

// The way back from inputData. It starts from default records, so whatever is neither paired nor
// set below keeps its default.
InputRecords inputRecords(const InputData& d) {
  InputRecords r;
  pairScalarFields(r, d, intoRecords);
  for (int k = 1; k <= MethodSwitchCount; ++k) {
    r.methodSwitch(k) = d.options.methodSwitches[static_cast<std::size_t>(k - 1)];
  }
  for (const SoilRecord& layer : d.soil) {
    SoilRecordValues values;
    pairSoilFields(values, layer, intoRecords);
    r.soil.push_back(values);
  }
  for (const SectionPoint& point : d.section) r.section.push_back({point.distance, point.area});
  // Counts come from the lists, so a caller who adds or removes entries has no count to keep in
  // step: three layers give soilCount 3, an empty list gives 0.
  r.soilCount = static_cast<std::int32_t>(r.soil.size());
  r.tzCount = static_cast<std::int32_t>(r.tzDepth.size());
  r.sectionPointCount = static_cast<std::int32_t>(r.section.size());
  return r;
}

}  // namespace
}  // namespace zirpo::internal

namespace zirpo {
// Callers write zirpo::readInput without naming v1, while the linked symbols carry v1 in their
// names.
inline namespace v1 {

// The same text stands in the report banner when the sources give no version of their own.
std::string version() { return ZIRPO_VERSION_TEXT; }

// Reads through the same readInputRecords as a run does, then converts. Pass null for
// titleWarnings when the warnings are not wanted.
InputData readInput(const std::string& text, const std::string& fileName,
                    std::vector<std::string>* titleWarnings) {
  try {
    const internal::InputRecords records = internal::readInputRecords(text, fileName);
    // Replaces what the caller's list held. Reading comes first, so input that cannot be read
    // leaves that list untouched.
    if (titleWarnings) *titleWarnings = internal::cutTitleWarnings(records, fileName);
    return internal::inputData(records);
  } catch (const internal::InputError& error) {
    // Callers see only the public exception type; studyAtLengths, for one, catches InputReadError.
    // Other exceptions, such as a failed allocation, pass through unchanged.
    throw InputReadError(error.what());
  }
}

// The penetration study sends each changed pile length through this text and reads it again in the
// run. totalLengthFor picks that length to the last binary place, so the study depends on the
// number surviving the trip.
std::string writeInput(const InputData& input) {
  return internal::writeInputRecords(internal::inputRecords(input));
}

CptData readCpt(const std::string& text, const std::string& fileName) {
  try {
    const internal::CptRecords r = internal::readCptRecords(text, fileName);
    CptData cpt;
    cpt.leadingValue = r.leadingValue;
    // The point list carries its own size, so the count in the records is not handed on; writeCpt
    // makes it again from the list.
    for (const internal::CptPointValues& point : r.points) cpt.points.push_back({point.depth, point.qc});
    return cpt;
  } catch (const internal::InputError& error) {
    throw InputReadError(error.what());
  }
}

std::string writeCpt(const CptData& cpt) {
  internal::CptRecords r;
  r.leadingValue = cpt.leadingValue;
  for (const CptPoint& point : cpt.points) r.points.push_back({point.depth, point.qc});
  // Set after the loop, when the list is full; a sounding without points gives 0.
  r.count = static_cast<std::int32_t>(r.points.size());
  return internal::writeCptRecords(r);
}

}  // namespace v1
}  // namespace zirpo
