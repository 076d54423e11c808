// The named fields of the input and CPT data structs (input.hpp), each list
// once, in the order the structs hold them, for code that moves an InputData
// or a CptData field by field: the Python package and the JavaScript module
// name their keys after these.
//
// forEach...Field(record, visit) calls visit(name, member) for every field of
// one value (a number, an enumeration or a text), the name in camelCase as
// the member's; record may be const. The lists (the soil records, the method
// switches, ...) are not among them: each binding walks those itself, with
// the fields of one list item from its own forEach...Field.
#ifndef ZIRPO_INPUT_FIELDS_HPP
#define ZIRPO_INPUT_FIELDS_HPP

namespace zirpo {
inline namespace v1 {

template <class Titles, class Visit>
void forEachTitleField(Titles& t, Visit&& visit) {
  visit("title", t.title);
  visit("designer", t.designer);
  visit("jobNumber", t.jobNumber);
}

template <class Pile, class Visit>
void forEachPileField(Pile& p, Visit&& visit) {
  visit("tipCondition", p.tipCondition);
  visit("perimeter", p.perimeter);
  visit("tipArea", p.tipArea);
  visit("outsideDiameter", p.outsideDiameter);
  visit("insideDiameter", p.insideDiameter);
  visit("modulus", p.modulus);
  visit("totalLength", p.totalLength);
  visit("stickupLength", p.stickupLength);
  visit("enhancedEndLength", p.enhancedEndLength);
  visit("enhancedEndInsideDiameter", p.enhancedEndInsideDiameter);
  visit("batter", p.batter);
  visit("zeroFrictionLength", p.zeroFrictionLength);
  visit("incrementLength", p.incrementLength);
  visit("pileType", p.pileType);
  visit("taperAngle", p.taperAngle);
}

// Without methodSwitches, a list.
template <class Options, class Visit>
void forEachOptionField(Options& o, Visit&& visit) {
  visit("printInterval", o.printInterval);
  visit("loadTransferMethod", o.loadTransferMethod);
  visit("cptSwitch", o.cptSwitch);
  visit("factoredSideFriction", o.factoredSideFriction);
  visit("loadingType", o.loadingType);
  visit("tensionReductionFactor", o.tensionReductionFactor);
  visit("icpClayCondition", o.icpClayCondition);
  visit("plugCondition", o.plugCondition);
  visit("usaceLongPile", o.usaceLongPile);
  visit("criticalDepthMethod", o.criticalDepthMethod);
  visit("criticalDepth", o.criticalDepth);
}

template <class Soil, class Visit>
void forEachSoilField(Soil& s, Visit&& visit) {
  visit("depth", s.depth);
  visit("soilType", s.soilType);
  visit("earthPressureCoefficient", s.earthPressureCoefficient);
  visit("effectiveUnitWeight", s.effectiveUnitWeight);
  visit("frictionAngle", s.frictionAngle);
  visit("bearingCapacityFactor", s.bearingCapacityFactor);
  visit("maxUnitFriction", s.maxUnitFriction);
  visit("maxUnitBearing", s.maxUnitBearing);
  visit("undisturbedShearStrength", s.undisturbedShearStrength);
  visit("remoldedShearStrength", s.remoldedShearStrength);
  visit("blowCountOrYieldStressRatio", s.blowCountOrYieldStressRatio);
  visit("plasticityIndex", s.plasticityIndex);
  visit("coneResistance", s.coneResistance);
  visit("userUnitFriction", s.userUnitFriction);
  visit("userUnitBearing", s.userUnitBearing);
  visit("lrfdFactorFriction", s.lrfdFactorFriction);
  visit("lrfdFactorBearing", s.lrfdFactorBearing);
  visit("tipReferenceMovement", s.tipReferenceMovement);
  visit("sidePeakMovement", s.sidePeakMovement);
  visit("residualRatio", s.residualRatio);
}

template <class Point, class Visit>
void forEachSectionPointField(Point& p, Visit&& visit) {
  visit("distance", p.distance);
  visit("area", p.area);
}

// The single values of the whole file, outside its titles, pile and options.
// count(name, size) gives, at its place among them, the count the file
// writes before a list: the list's size (a binding that hands out only the
// lists passes a count that does nothing).
template <class Input, class Visit, class Count>
void forEachInputField(Input& in, Visit&& visit, Count&& count) {
  visit("unitSystem", in.unitSystem);
  count("soilCount", in.soil.size());
  visit("deepestSoilDepth", in.deepestSoilDepth);
  visit("sectionArea", in.sectionArea);
  visit("tzCurveSwitch", in.tzCurveSwitch);
  count("tzDepthCount", in.tzDepths.size());
  count("sectionPointCount", in.section.size());
  visit("sectionAreaOption", in.sectionAreaOption);
}

template <class Point, class Visit>
void forEachCptPointField(Point& p, Visit&& visit) {
  visit("depth", p.depth);
  visit("qc", p.qc);
}

// As forEachInputField, for a CPT data file.
template <class Cpt, class Visit, class Count>
void forEachCptField(Cpt& c, Visit&& visit, Count&& count) {
  visit("leadingValue", c.leadingValue);
  count("pointCount", c.points.size());
}

}  // namespace v1
}  // namespace zirpo

#endif
