#include "cpt/ConeShared.h"

#include <algorithm>
#include <cmath>

#include "capacity/SideResistance.h"
#include "capacity/TableLookup.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

constexpr double ShaftPressureEnglish = 2.088554620742798;  // ksf
constexpr double TipPressureEnglish = 2.1168;               // ksf
constexpr double PressureSi = 100.0;                        // kPa
// A distance to the tip never below this (in / mm).
constexpr double ShortestDistanceToTip = 0.00001;
// An inside diameter below this is a closed end (ICP clay end bearing).
constexpr double ClosedForClayBearing = 0.000001;
// A maximum unit bearing at or below this is not a cap of the cone rules.
constexpr double NoConeBearingCap = 0.001;
// h / R* of the clay rule is at least this.
constexpr double ShortestRelativeDistance = 8.0;

// The ICP shear modulus qc / (0.0203 + 0.00125 eta - 0.000001216 eta^2)
// grows with eta only until the denominator turns, at eta = 0.00125 /
// (2 x 0.000001216); beyond, it would grow without bound and turn negative.
constexpr double IcpModulusTurningRatio = 0.00125 / (2.0 * 0.000001216);

}  // namespace

double coneShaftReferencePressure(const UnitSystem& units) {
  return units.english() ? ShaftPressureEnglish : PressureSi;
}

double coneTipReferencePressure(const UnitSystem& units) {
  return units.english() ? TipPressureEnglish : PressureSi;
}

ConeTip coneTip(const PileData& pile) {
  ConeTip tip;
  tip.D = pile.outsideDiameter;
  tip.Di = pile.tipCondition == 1 ? 0.0 : pile.enhancedEndInsideDiameter;
  tip.Rstar = std::sqrt(tip.D * tip.D - tip.Di * tip.Di) / 2.0;
  tip.R = tip.D / 2.0;
  tip.Ar = 1.0 - (tip.Di / tip.D) * (tip.Di / tip.D);
  return tip;
}

double distanceToTip(const AnalysisModel& model, double z) {
  return std::max(ShortestDistanceToTip,
                  (model.pile.embeddedLength - z) * model.units.smallLengthsPerLength());
}

double clayInterfaceFrictionAngle(double PI) {
  constexpr double index[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};
  constexpr double angle[] = {34, 32, 29, 27, 24.5, 22.5, 20, 18.5, 17,
                              15.2, 14.7, 13, 12.3, 11.5, 10, 9.2, 8.5};
  return interpolateTable(index, angle, PI);
}

double coneSandInterfaceTangent(double frictionAngle) {
  const double delta = frictionAngle - 5.0;
  return delta > 0.0 ? std::tan(delta / DegreesPerRadian) : 0.0;
}

double icpModulusRatio(double eta) { return std::min(eta, IcpModulusTurningRatio); }

TopBottom icpClayUnitFriction(AnalysisModel& model, int i) {
  PileIncrement& inc = model.increments.at(i);
  std::uint8_t& messages = model.coneMessages.atIncrement(i);
  raiseStoredBottomStress(inc);
  const double PI = inc.property(PlasticityIndex);
  if (PI < 0.0) messages = messages | ConeMessages::NoPlasticityIndex;
  const double delta = clayInterfaceFrictionAngle(PI);
  const double Rstar = coneTip(model.pile).Rstar;
  double hR = (model.pile.embeddedLength - inc.topDepth) * (model.units.smallLengthsPerLength() / Rstar);
  if (hR < ShortestRelativeDistance) messages = messages | ConeMessages::ShortDistanceToTip;
  hR = std::max(ShortestRelativeDistance, hR);
  // Sensitivity su / sur; without a remolded strength (or a strength) the
  // term is left out rather than dividing by zero.
  const double su = inc.property(UndisturbedShearStrength);
  const double sur = inc.property(RemoldedShearStrength);
  const double dIvy = su > 0.0 && sur > 0.0 ? std::log10(su / sur) : 0.0;
  const double YSR = inc.property(BlowCountOrYieldStressRatio);
  // The sensitivity term turns negative above a sensitivity of about 1585;
  // a clay's friction never does.
  const double sensitivityTerm = std::max(0.0, 2.0 - 0.625 * dIvy);
  const double Kc = sensitivityTerm * std::pow(YSR, 0.42) * std::pow(hR, -0.2);
  const double t = std::tan(delta / DegreesPerRadian);
  return {0.8 * inc.svt * Kc * t, 0.8 * inc.svb * Kc * t};
}

TopBottom icpClayEndBearing(const AnalysisModel& model, int i) {
  const PileIncrement& inc = model.increments.at(i);
  const bool drained = model.options.icpClayCondition == 1;
  const std::int32_t plug = model.options.plugCondition;
  const double qc = resolveConeResistance(model, i, endBearingBlowCountConstant(model.units));
  double q = 9.0 * inc.property(UndisturbedShearStrength);
  if (coneTip(model.pile).Di < ClosedForClayBearing || plug == 1) {
    if (drained) q = plug == 1 ? 0.65 * qc : 1.3 * qc;
    else q = plug == 1 ? 0.4 * qc : 0.8 * qc;
  } else if (plug == 2) {
    q = drained ? 1.6 * qc : qc;
  }
  if (inc.property(MaxUnitBearing) != NoLimit) q = std::min(q, inc.property(MaxUnitBearing));
  return {q, q};
}

double capConeEndBearing(const PileIncrement& inc, double q) {
  const double qmax = inc.property(MaxUnitBearing);
  if (qmax != NoLimit && qmax > NoConeBearingCap) return std::min(q, qmax);
  return q;
}

}  // namespace zirpo::internal
