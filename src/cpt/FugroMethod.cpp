#include "cpt/FugroMethod.h"

#include <algorithm>
#include <cmath>

#include "capacity/SideResistance.h"
#include "cpt/ConeShared.h"

namespace zirpo::internal {
namespace {

// h / R* at which the compression rule starts to fall towards the tip, and
// below which the tension rule stays level.
constexpr double NearTip = 4.0;

TopBottom fugroSandFriction(const AnalysisModel& model, int i) {
  const PileIncrement& inc = model.increments.at(i);
  const double pa = coneShaftReferencePressure(model.units);
  const double qc = resolveConeResistance(model, i, shaftBlowCountConstant(model.units));
  const double hR = distanceToTip(model, inc.topDepth) / coneTip(model.pile).Rstar;
  const bool tension = model.options.loadingType == 1;
  // The h / R* term is the same at the top and the bottom: raised once.
  const double distanceTerm = tension ? std::pow(std::max(NearTip, hR), -0.85) : std::pow(hR, -0.9);
  auto unitFriction = [&](double sv) {
    if (tension) return 0.045 * qc * std::pow(sv / pa, 0.15) * distanceTerm;
    const double f = 0.08 * qc * std::pow(sv / pa, 0.05) * distanceTerm;
    return hR > NearTip ? f : f * (hR / NearTip);
  };
  return {unitFriction(inc.svt), unitFriction(inc.svb)};
}

}  // namespace

void runFugroMethod(AnalysisModel& model) {
  for (int i = 1; i <= model.increments.count; ++i) {
    model.coneMessages.atIncrement(i) = 0;
    const TopBottom f = isClayIncrement(model.increments.at(i)) ? icpClayUnitFriction(model, i)
                                                                 : fugroSandFriction(model, i);
    model.side.incrementUnitFriction(i) = f;
    model.side.methodUnitFriction(MethodId::Fugro)(i) = f;
  }
  buildSideResistanceProfiles(model, MethodId::Fugro);
}

TopBottom fugroSandEndBearing(const AnalysisModel& model, int i) {
  const double pa = coneTipReferencePressure(model.units);
  const double qc = resolveConeResistance(model, i, endBearingBlowCountConstant(model.units));
  const double qb = capConeEndBearing(
      model.increments.at(i), 8.5 * pa * std::sqrt(qc / pa) * std::pow(coneTip(model.pile).Ar, 0.25));
  return {qb, qb};
}

}  // namespace zirpo::internal
