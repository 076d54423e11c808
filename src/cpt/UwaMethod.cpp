#include "cpt/UwaMethod.h"

#include <algorithm>
#include <cmath>

#include "capacity/SideResistance.h"
#include "cpt/ConeShared.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

// Dilation length 4 dr: 0.08 mm, in in / mm.
constexpr double DilationLengthEnglish = 0.0031496062874794006;
constexpr double DilationLengthSi = 0.08;
// The inside diameter in metres: in or mm per m.
constexpr double MetresPerInch = 0.0254;
constexpr double MetresPerMm = 0.001;
// Diameter (m) from which the soil column fills fully (IFR = 1).
constexpr double FullFillingDiameter = 1.5;
// h / D of the sand rule is at least this.
constexpr double ShortestDistanceInDiameters = 2.0;
// Stress ratio sv / pa under the root of q1 never below this.
constexpr double StressRatioFloor = 0.0000001;
// An inside diameter below this is a closed end (end bearing).
constexpr double OpenTip = 0.0001;

// Effective area ratio Are = 1 - IFR (Di / D)^2, IFR = min(1, (Di / 1.5 m)^0.2).
double effectiveAreaRatio(const AnalysisModel& model) {
  const ConeTip tip = coneTip(model.pile);
  const double Dim = tip.Di * (model.units.english() ? MetresPerInch : MetresPerMm);
  const double IFR = std::min(1.0, std::pow(Dim / FullFillingDiameter, 0.2));
  return 1.0 - IFR * (tip.Di / tip.D) * (tip.Di / tip.D);
}

// areaTerm: Are^0.3, the same for every increment of the pile.
TopBottom uwaSandFriction(const AnalysisModel& model, int i, double areaTerm) {
  const PileIncrement& inc = model.increments.at(i);
  const double D = model.pile.outsideDiameter;
  const double pa = coneShaftReferencePressure(model.units);
  const double fourDr = model.units.english() ? DilationLengthEnglish : DilationLengthSi;
  const double qc = resolveConeResistance(model, i, shaftBlowCountConstant(model.units));
  const double t = coneSandInterfaceTangent(inc.property(FrictionAngle));
  const double hD = std::max(ShortestDistanceInDiameters, distanceToTip(model, inc.topDepth) / D);
  const double src = 0.03 * qc * areaTerm / std::sqrt(hD);
  const double loading = model.options.loadingType == 1 ? 0.75 : 1.0;
  auto unitFriction = [&](double sv) {
    const double q1 = (qc / pa) / std::sqrt(std::max(StressRatioFloor, sv / pa));
    // Without cone resistance there is no shear modulus either.
    const double G = qc > 0.0 ? 185.0 * qc / std::pow(q1, 0.75) : 0.0;
    const double dsd = G * fourDr / D;
    return (src + dsd) * t * loading;
  };
  return {unitFriction(inc.svt), unitFriction(inc.svb)};
}

}  // namespace

void runUwaMethod(AnalysisModel& model) {
  // Are^0.3 of the sand friction depends on the pile alone: raised once.
  const double areaTerm = std::pow(effectiveAreaRatio(model), 0.3);
  for (int i = 1; i <= model.increments.count; ++i) {
    model.coneMessages.atIncrement(i) = 0;
    const TopBottom f = isClayIncrement(model.increments.at(i)) ? icpClayUnitFriction(model, i)
                                                                 : uwaSandFriction(model, i, areaTerm);
    model.side.incrementUnitFriction(i) = f;
    model.side.methodUnitFriction(MethodId::Uwa)(i) = f;
  }
  buildSideResistanceProfiles(model, MethodId::Uwa);
}

TopBottom uwaSandEndBearing(const AnalysisModel& model, int i) {
  const double qc = resolveConeResistance(model, i, endBearingBlowCountConstant(model.units));
  const bool closedOrPlugged = coneTip(model.pile).Di < OpenTip || model.options.plugCondition == 1;
  const double q = (0.15 + 0.45 * effectiveAreaRatio(model)) * qc;
  const double qb = capConeEndBearing(model.increments.at(i),
                                      std::max(closedOrPlugged ? 0.3 * qc : 0.15 * qc, q));
  return {qb, qb};
}

}  // namespace zirpo::internal
