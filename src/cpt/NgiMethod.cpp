#include "cpt/NgiMethod.h"

#include <algorithm>
#include <cmath>

#include "capacity/SideResistance.h"
#include "cpt/ConeShared.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

// Relative densities below this are taken as this.
constexpr double LowestRelativeDensity = 0.20001;
// An inside diameter at or below this is a closed end (shaft, end bearing).
constexpr double ClosedShaft = 0.00001;
constexpr double ClosedTip = 0.0001;
// Stress floors stored back: clay svb, English sand svt.
constexpr double SandTopStressFloor = 0.00000001;

// Ftip Fload Fmat of the sand rule, and the clay tip factor's switch.
struct NgiFactors {
  double sand = 1.0;      // Ftip x Fload x Fmat
  bool closed = false;    // Ftipc = 1
};

NgiFactors ngiFactors(const AnalysisModel& model) {
  const ConeTip tip = coneTip(model.pile);
  const int type = model.pile.pileType;
  const double Ftip = tip.Di <= ClosedShaft ? 1.6 : 1.0;
  const double Fload = model.options.loadingType == 1 ? 1.0 : 1.3;
  const double Fmat = type == 2 || type == 3 ? 1.2 : 1.0;
  return {Ftip * Fload * Fmat, tip.Di < ClosedShaft};
}

// Relative density of sand from qc against 22 sqrt(sv pa); in SI a qc below
// the reference is raised to 1.01 times it (and stays raised).
struct Density {
  double Dr = 0.0;
  bool defined = false;
};
Density relativeDensity(double& qc, double sv, double pa, bool si) {
  const double ref = 22.0 * std::sqrt(sv * pa);
  if (si && qc < ref) qc = 1.01 * ref;
  if (!(ref > 0.0)) return {};
  return {std::max(0.4 * std::log(qc / ref), LowestRelativeDensity), true};
}

// pa (sv / pa)^0.25 2.1 (Dr - 0.1)^1.7 (z / L) Ftip Fload Fmat; in SI 2.1 pa is 210.
double sandFriction(double sv, double Dr, double pa, bool si, double depthRatio, double factors) {
  const double stress = si ? 210.0 * std::pow(sv / pa, 0.25) : pa * std::pow(sv / pa, 0.25) * 2.1;
  return stress * std::pow(Dr - 0.1, 1.7) * depthRatio * factors;
}

}  // namespace

void runNgiMethod(AnalysisModel& model) {
  IncrementSet& set = model.increments;
  const bool si = !model.units.english();
  const double pa = coneShaftReferencePressure(model.units);
  const NgiFactors F = ngiFactors(model);
  const double L = model.pile.embeddedLength;
  double Drb = 0.0;  // kept from the increment above where the stress gives none

  for (int i = 1; i <= set.count; ++i) {
    model.coneMessages.atIncrement(i) = 0;  // NGI's rules have none
    PileIncrement& inc = set.at(i);
    TopBottom f;
    TopBottom own;
    if (!isClayIncrement(inc)) {
      double qc = resolveConeResistance(model, i, shaftBlowCountConstant(model.units));
      const Density bottom = relativeDensity(qc, inc.svb, pa, si);
      if (bottom.defined) Drb = bottom.Dr;
      Drb = std::max(Drb, LowestRelativeDensity);
      const Density top = relativeDensity(qc, inc.svt, pa, si);
      const double Drt = top.defined && (si || i > 1) ? top.Dr : Drb;
      const double depthRatio = inc.topDepth / L;
      f = {sandFriction(inc.svt, Drt, pa, si, depthRatio, F.sand),
           sandFriction(inc.svb, Drb, pa, si, depthRatio, F.sand)};
      if (!si) raiseStoredTopStress(inc, SandTopStressFloor);
      own = f;
    } else {
      raiseStoredBottomStress(inc);
      const double su = inc.property(UndisturbedShearStrength);
      const double sur = inc.property(RemoldedShearStrength);
      const double psi = std::max(su / inc.svb, StressFloor);
      const double Ftipc = F.closed ? 1.0 : 0.8 + 0.2 * std::sqrt(psi);
      double PI = inc.property(PlasticityIndex);
      double unit = 0.0;
      double alpha = 0.0;
      double floor = 0.0;  // none outside the middle range of psi
      if (psi < 0.25) {
        const double PIunit = PI <= 10.0 ? 10.000001 : PI;
        unit = 0.08 * inc.svb * std::pow(PIunit - 10.0, 0.3);
        // The inside friction takes alpha1 of the middle range, with that
        // range's raise of PI, and no floor.
        if (PI <= 12.0) PI = 12.000001;
        alpha = 0.32 * std::pow(PI - 10.0, 0.3);
      } else if (psi > 1.0) {
        alpha = 0.5 / std::pow(psi, 0.3);
        unit = su * Ftipc * alpha;
      } else {
        if (PI <= 12.0) PI = 12.000001;
        floor = 0.06 * inc.svb * std::pow(PI - 12.0, 0.33);
        const double alpha1 = 0.32 * std::pow(PI - 10.0, 0.3);
        alpha = alpha1 + (psi - 0.25) * (0.5 / std::pow(psi, 0.3) - alpha1) / 0.75;
        unit = std::max(floor, su * Ftipc * alpha);
      }
      f = {unit, unit};
      const double remolded = std::max(floor, Ftipc * sur * alpha);
      own = {remolded, remolded};
    }
    model.side.incrementUnitFriction(i) = f;
    model.side.methodUnitFriction(MethodId::Ngi)(i) = own;
  }
  buildSideResistanceProfiles(model, MethodId::Ngi);
}

TopBottom ngiSandEndBearing(const AnalysisModel& model, int i) {
  const PileIncrement& inc = model.increments.at(i);
  const double pa = coneTipReferencePressure(model.units);
  const double qc = resolveConeResistance(model, i, endBearingBlowCountConstant(model.units));
  const bool closed = coneTip(model.pile).Di <= ClosedTip;
  auto bearing = [&](double sv) {
    if (!(qc > 0.0)) return 0.0;
    const double Dr = 0.4 * std::log(qc / (22.0 * std::sqrt(pa * sv)));
    const double q = closed ? 0.8 * qc / (1.0 + Dr * Dr) : 0.7 * qc / (1.0 + 3.0 * Dr * Dr);
    return capConeEndBearing(inc, q);
  };
  return {bearing(inc.svt), bearing(inc.svb)};
}

}  // namespace zirpo::internal
