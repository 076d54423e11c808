#include "capacity/Increments.h"

#include <cassert>
#include <cmath>

#include "capacity/BlowCount.h"
#include "capacity/SideResistance.h"

namespace zirpo::internal {
namespace {

// A friction angle or strength below this is "not given".
constexpr double NotGiven = 0.0000000001;
// A critical depth below this is "none found" / "none given".
constexpr double NoCriticalDepth = 0.00001;
// No friction angle derived from a blow count yet in this pass.
constexpr double NoDerivedAngle = -1.0;
constexpr double PcfToKsf = 1000.0;  // unit weight x thickness in English
constexpr double PsfToKsf = 1000.0;

// Stress increase g x dz over a depth dz (ksf from pcf x ft, or kPa).
double stressIncrease(double depth, double unitWeight, bool english) {
  return english ? depth * unitWeight / PcfToKsf : depth * unitWeight;
}

// A value extrapolated past the lower record (the increment's mid-depth lies
// below it when the record falls inside the increment) may leave the sign both
// records share: a yield stress ratio dropping from 10 to 1.47 over 2 ft
// continues to -2.7. Such a value takes the lower record's instead.
double keepRecordsSign(double value, double upper, double lower) {
  if (upper > 0.0 && lower > 0.0 && !(value > 0.0)) return lower;
  if (upper >= 0.0 && lower >= 0.0 && value < 0.0) return lower;
  return value;
}

// Geometry and soil properties at mid-depth. `v` is the forward-only record
// index; it is advanced past every record lying at or above the increment top
// so that two records at one depth yield the lower one.
void fillGeometryAndSoil(AnalysisModel& model, int i, int& v) {
  const SoilProfile& soil = model.soil;
  const double dv = model.pile.verticalIncrement;
  PileIncrement& inc = model.increments.at(i);
  inc = PileIncrement{};
  inc.topDepth = (i - 1) * dv;
  inc.bottomDepth = i * dv;
  inc.thickness = inc.bottomDepth - inc.topDepth;
  if (soil.count < 1) return;

  while (v + 1 < soil.count && soil.layer(v + 1).depth - inc.topDepth <= DepthTolerance) ++v;
  const SoilLayer& upper = soil.layer(v);
  inc.property(SoilType) = upper.property(SoilType);
  if (soil.count < 2) {
    for (int p = EarthPressureCoefficient; p <= SidePeakMovement; ++p) inc.property(p) = upper.property(p);
  } else {
    const SoilLayer& lower = soil.layer(v + 1);
    const double zm = inc.topDepth + dv / 2.0;
    const double span = lower.depth - upper.depth;
    const bool pastLower = zm > lower.depth;
    for (int p = EarthPressureCoefficient; p <= SidePeakMovement; ++p) {
      const double c = upper.property(p);
      const double value = span > 0.0 ? c + (lower.property(p) - c) * (zm - upper.depth) / span : c;
      inc.property(p) = pastLower ? keepRecordsSign(value, c, lower.property(p)) : value;
    }
  }
  if (model.units.english()) {
    // User unit load transfers: psf to ksf, reduced for tension whatever the loading.
    const double rt = model.options.tensionReductionFactor;
    inc.property(UserUnitFriction) = inc.property(UserUnitFriction) * rt / PsfToKsf;
    inc.property(UserUnitBearing) = inc.property(UserUnitBearing) * rt / PsfToKsf;
  }
}

// The sounding's cone resistance at the increment's top, kept for the cone
// rules that read it (each method, and each end-bearing point, asks again).
void noteSoundingCone(CptCursor& sounding, const CptProfile& cpt, PileIncrement& inc) {
  inc.soundingConeKnown = cpt.count >= 1;
  inc.soundingCone = inc.soundingConeKnown ? sounding.at(inc.topDepth) : 0.0;
}

// Effective stress of the increments at the critical depth zi, held constant
// below it: svt(m) + (zi - ZT(m)) g(m) with m the increment above the first
// one (from the second on) whose bottom reaches zi.
double stressAtCriticalDepth(const AnalysisModel& model, double zi) {
  const IncrementSet& set = model.increments;
  int k = 2;
  while (k < set.count && set.at(k).bottomDepth < zi) ++k;
  const PileIncrement& m = set.at(k - 1);
  return m.svt + stressIncrease(zi - m.topDepth, m.property(EffectiveUnitWeight),
                                model.units.english());
}

// Option 0 critical depth that a clay increment above the first sand
// increment keeps: that of the deepest sand increment of the profile, or 0.
double deepestSandCriticalDepth(const AnalysisModel& model, double diameter) {
  const IncrementSet& set = model.increments;
  for (int i = set.count; i >= 2; --i) {
    if (isSandForCriticalDepth(set.at(i))) return sandCriticalDepth(set.at(i).property(FrictionAngle), diameter);
  }
  return 0.0;
}

void fillCappedStresses(AnalysisModel& model) {
  IncrementSet& set = model.increments;
  const int n = set.count;
  if (n < 1) return;
  const double diameter = model.units.diameterInLengthUnit(model.pile.outsideDiameter);
  const bool byFrictionAngle = model.options.criticalDepthMethod == 0;
  double zi = byFrictionAngle ? deepestSandCriticalDepth(model, diameter) : 0.0;

  // The critical depth changes only at sand increments, so the stress held
  // below it is searched for again only when it changes.
  bool heldFound = false;
  double heldDepth = 0.0;
  double heldStress = 0.0;
  set.at(1).cappedBottom = set.at(1).svb;
  for (int i = 2; i <= n; ++i) {
    PileIncrement& inc = set.at(i);
    if (!byFrictionAngle) {
      zi = model.options.criticalDepth;
    } else if (isSandForCriticalDepth(inc)) {
      zi = sandCriticalDepth(inc.property(FrictionAngle), diameter);
    }
    // No critical depth (none found by option 1, or given as 0): the stress
    // keeps growing with depth rather than dropping to 0.
    if (zi >= NoCriticalDepth && inc.bottomDepth >= zi) {
      if (!heldFound || zi != heldDepth) {
        heldStress = stressAtCriticalDepth(model, zi);
        heldDepth = zi;
        heldFound = true;
      }
      inc.cappedBottom = heldStress;
    } else {
      inc.cappedBottom = inc.svb;
    }
  }
  set.at(1).cappedTop = 0.0;
  for (int i = 2; i <= n; ++i) set.at(i).cappedTop = set.at(i - 1).cappedBottom;
}

}  // namespace

IncrementLocation locateIncrement(const IncrementSet& set, double x) {
  IncrementLocation at;
  at.cumulativeThrough = set.at(1).thickness;
  if (x - at.cumulativeThrough <= DepthTolerance) return at;
  at.inFirstIncrement = false;
  walkDownIncrements(set, at, x);
  return at;
}

int pileIncrementCount(const PileData& pile) {
  // The input checks keep the pile within the increments; the bounds guard the
  // conversion of whatever the division gives.
  const double n = std::floor(pile.embeddedLength / pile.incrementLength + DepthTolerance);
  if (!(n > 0.0)) return 0;
  return n > MaxIncrements ? MaxIncrements : static_cast<int>(n);
}

double stressInPsi(double stress, bool english) {
  return english ? stress * 1000.0 / 144.0 : stress / 6.8948;
}

double undrainedStrengthFromCone(double qc) { return qc / 15.0; }

double sandCriticalDepth(double frictionAngle, double diameter) {
  if (frictionAngle < 33.0) return 10.0 * diameter;
  if (frictionAngle < 36.0) return 15.0 * diameter;
  return 20.0 * diameter;
}

double criticalStressThreshold(bool english) { return english ? 3.5 : 167.58; }

void prepareIncrements(AnalysisModel& model) {
  IncrementSet& set = model.increments;
  const bool english = model.units.english();
  set.count = model.incrementCount;
  set.pileCount = pileIncrementCount(model.pile);
  set.nodeCount = set.pileCount + 1;
  // Node depths Z(k) = k dv, so that node k lies at Z(k - 1); a table written
  // before any method's closing step (the user method's) reads them too.
  for (int k = 0; k <= set.nodeCount; ++k) model.side.nodeDepth(k) = k * model.pile.verticalIncrement;

  const bool findCriticalDepth = model.options.criticalDepthMethod == 1;
  if (findCriticalDepth) model.options.criticalDepth = 0.0;
  const double threshold = criticalStressThreshold(english);

  int v = 1;
  CptCursor sounding(model.cpt);  // the increment tops go down
  double derivedAngle = NoDerivedAngle;
  double svt = 0.0;
  for (int i = 1; i <= set.count; ++i) {
    fillGeometryAndSoil(model, i, v);
    PileIncrement& inc = set.at(i);
    noteSoundingCone(sounding, model.cpt, inc);

    inc.svt = svt;
    inc.svb = inc.svt + stressIncrease(inc.thickness, inc.property(EffectiveUnitWeight), english);
    svt = inc.svb;

    const double s = stressInPsi(inc.svb, english);
    if (inc.property(FrictionAngle) < NotGiven) {
      const double blowCount = inc.property(BlowCountOrYieldStressRatio);
      if (blowCount > 0.0) {
        derivedAngle = frictionAngleFromBlowCount(blowCount, s, derivedAngle);
        inc.property(FrictionAngle) = derivedAngle;
      } else {
        // Nothing derived yet above: no friction angle.
        inc.property(FrictionAngle) = derivedAngle < 0.0 ? 0.0 : derivedAngle;
      }
    }
    if (inc.property(UndisturbedShearStrength) < NotGiven) {
      const double qc = english ? inc.property(ConeResistance) / PsfToKsf : inc.property(ConeResistance);
      inc.property(UndisturbedShearStrength) = undrainedStrengthFromCone(qc);
    }

    if (findCriticalDepth && i >= 2 && inc.svb > threshold &&
        model.options.criticalDepth < NoCriticalDepth) {
      model.options.criticalDepth = inc.bottomDepth;
    }
  }

  fillCappedStresses(model);

  if (set.count >= 1) {
    const double dv = model.pile.verticalIncrement;
    PileIncrement& spare = set.at(set.count + 1);
    spare = set.at(set.count);
    spare.topDepth = set.count * dv;
    spare.bottomDepth = (set.count + 1) * dv;
    spare.thickness = spare.bottomDepth - spare.topDepth;
    noteSoundingCone(sounding, model.cpt, spare);
  }
}

}  // namespace zirpo::internal
