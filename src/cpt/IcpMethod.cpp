#include "cpt/IcpMethod.h"

#include <algorithm>
#include <cmath>

#include "capacity/SideResistance.h"
#include "cpt/ConeShared.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

// Radial displacement of the dilation term: 0.02 mm, in in / mm.
constexpr double RadialDisplacementEnglish = 0.0007874015718698502;
constexpr double RadialDisplacementSi = 0.02;
// h / R* of the sand rule is at least this.
constexpr double ShortestRelativeDistance = 8.0;
// An inside diameter above this is an open end (tension), at least the next
// one an open end (end bearing).
constexpr double OpenShaft = 0.00001;
constexpr double OpenTip = 0.0001;
// Reference diameter of the end bearing and the diameter above which the
// floors apply, mm.
constexpr double ReferenceDiameterMm = 36.0;
constexpr double LargeDiameterMm = 900.0;
constexpr double MmPerInch = 25.4;

TopBottom icpSandFriction(const AnalysisModel& model, int i) {
  const PileIncrement& inc = model.increments.at(i);
  const ConeTip tip = coneTip(model.pile);
  const double pa = coneShaftReferencePressure(model.units);
  const double dr = model.units.english() ? RadialDisplacementEnglish : RadialDisplacementSi;
  const double qc = resolveConeResistance(model, i, shaftBlowCountConstant(model.units));
  const double hR = std::max(ShortestRelativeDistance, distanceToTip(model, inc.topDepth) / tip.Rstar);
  const double t = coneSandInterfaceTangent(inc.property(FrictionAngle));
  // Shear modulus from the normalised cone resistance (Chow 1997), the same
  // for the top and the bottom; no dilation where the stress gives none.
  const double eta = icpModulusRatio(qc / std::sqrt(pa * inc.svb));
  const double G = inc.svb > 0.0 ? qc / (0.0203 + 0.00125 * eta - 0.000001216 * eta * eta) : 0.0;
  const double dsd = 2.0 * G * dr / tip.R;
  const bool tension = model.options.loadingType == 1;
  const double openInTension = tip.Di > OpenShaft ? 0.9 : 1.0;
  // (h / R*)^-0.38 is the same at the top and the bottom: raised once.
  const double distanceTerm = std::pow(hR, -0.38);
  auto unitFriction = [&](double sv) {
    const double src = 0.029 * qc * std::pow(sv / pa, 0.13) * distanceTerm;
    return tension ? (0.8 * src + dsd) * t * openInTension : (src + dsd) * t;
  };
  return {unitFriction(inc.svt), unitFriction(inc.svb)};
}

}  // namespace

void runIcpMethod(AnalysisModel& model) {
  for (int i = 1; i <= model.increments.count; ++i) {
    model.coneMessages.atIncrement(i) = 0;
    const TopBottom f = isClayIncrement(model.increments.at(i)) ? icpClayUnitFriction(model, i)
                                                                 : icpSandFriction(model, i);
    model.side.incrementUnitFriction(i) = f;
    model.side.methodUnitFriction(MethodId::Icp)(i) = f;
  }
  buildSideResistanceProfiles(model, MethodId::Icp);
}

TopBottom icpSandEndBearing(const AnalysisModel& model, int i) {
  const ConeTip tip = coneTip(model.pile);
  const double Dmm = model.units.english() ? tip.D * MmPerInch : tip.D;
  const double qc = resolveConeResistance(model, i, endBearingBlowCountConstant(model.units));
  double qb = 0.0;
  if (tip.Di >= OpenTip) {
    qb = (0.5 - 0.25 * std::log10(Dmm / ReferenceDiameterMm)) * qc;
    if (Dmm > LargeDiameterMm) qb = std::max(0.15 * qc, qb);
    if (model.options.plugCondition == 2) qb = qc;
  } else {
    qb = (1.0 - 0.5 * std::log10(Dmm / ReferenceDiameterMm)) * qc;
    if (Dmm > LargeDiameterMm) qb = std::max(0.3 * qc, qb);
  }
  qb = capConeEndBearing(model.increments.at(i), qb);
  return {qb, qb};
}

}  // namespace zirpo::internal
