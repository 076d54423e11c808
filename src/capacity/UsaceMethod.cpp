#include "capacity/UsaceMethod.h"

#include <algorithm>
#include <cmath>

#include "capacity/Increments.h"
#include "capacity/SideResistance.h"
#include "capacity/TableLookup.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

// A held stress below this is "none held yet".
constexpr double NoHeldStress = 0.00001;
// A maximum unit bearing at or below this is not a cap of the sand rule.
constexpr double NoBearingCap = 0.001;
// A critical depth below this is none (found or given).
constexpr double NoCriticalDepth = 0.00001;
// Earth pressure coefficient used when the increment gives none, or when
// API RP-2A is also selected.
constexpr double DefaultKCompression = 1.25;
constexpr double DefaultKTension = 0.6;

// Sand or silt: soil type 3, or at most 1 (SI: at most 1.000001).
bool takesSandRule(double soilType, bool english) {
  return soilType == 3.0 || soilType <= (english ? 1.0 : 1.000001);
}
// Clay or silt: soil type above 1.
bool takesClayRule(double soilType) { return soilType > 1.0; }

}  // namespace

double usaceFrictionAngle(double phi, int pileType) {
  switch (pileType) {
    case 1:
    case 4:
    case 5:
    case 7:
      return 0.75 * phi;
    case 2:
      return 0.9 * phi;
    case 3:
      return 0.95 * phi;
    case 6:
      return (phi + 0.75 * phi) / 2.0;
    default:
      return phi - 5.0;
  }
}

double usaceClayAlpha(double su, bool english) {
  const double b1 = english ? 0.5 : 24.0;
  const double b2 = english ? 1.5 : 72.0;
  if (su <= b1) return 1.0;
  if (su < b2) return 1.0 - 0.5 * (su - b1) / (b2 - b1);
  return 0.5;
}

void runUsaceMethod(AnalysisModel& model) {
  IncrementSet& set = model.increments;
  SideResistanceRecords& side = model.side;
  AnalysisOptions& options = model.options;
  const bool english = model.units.english();
  const bool tension = options.loadingType == 1;
  const double Kdefault = tension ? DefaultKTension : DefaultKCompression;
  const bool apiSelected = isSwitchedOn(options, MethodId::Api);
  const double s = std::sin(model.pile.batterRadians);
  const double c = std::cos(model.pile.batterRadians);
  const bool findCriticalDepth = options.criticalDepthMethod == 1;
  const double threshold = criticalStressThreshold(english);
  // Option 1: this method finds the critical depth again by its own rule
  // (sand and silt only, from the first increment on); its end bearing reads
  // the depth found here, the capped stresses keep the increments' depth.
  if (findCriticalDepth) options.criticalDepth = 0.0;

  for (int i = 1; i <= set.count; ++i) {
    const PileIncrement& inc = set.at(i);
    const double type = inc.property(SoilType);
    const bool sandRule = takesSandRule(type, english);
    const bool clayRule = takesClayRule(type);
    TopBottom sand;
    if (sandRule) {
      const double t =
          std::tan(usaceFrictionAngle(inc.property(FrictionAngle), model.pile.pileType) / DegreesPerRadian);
      const double given = inc.property(EarthPressureCoefficient);
      const double K = apiSelected || given == 0.0 ? Kdefault : given;
      // A battered pile: (K cos(beta) + sin(beta)) in place of K.
      const double k = model.pile.batterRadians > 0.0 ? K * c + s : K;
      sand = {k * inc.cappedTop * t, k * inc.cappedBottom * t};
      if (!clayRule) {
        side.incrementUnitFriction(i) = sand;
        side.methodUnitFriction(MethodId::Usace)(i) = sand;
      }
      if (findCriticalDepth && inc.svb > threshold && options.criticalDepth < NoCriticalDepth) {
        options.criticalDepth = inc.bottomDepth;
      }
    }
    if (clayRule) {
      const double alpha = usaceClayAlpha(inc.property(UndisturbedShearStrength), english);
      const double fc = alpha * inc.property(UndisturbedShearStrength);
      // Silt adds the sand values, at the top and at the bottom.
      side.incrementUnitFriction(i) = sandRule ? TopBottom{fc + sand.top, fc + sand.bottom}
                                               : TopBottom{fc, fc};
      const double remolded = alpha * inc.property(RemoldedShearStrength);
      side.methodUnitFriction(MethodId::Usace)(i) = {remolded, remolded};
    }
  }

  const int n = set.pileCount;
  NodeValues& F = side.nodeUnitFriction;
  computeNodeFriction(model, side.incrementUnitFriction, F);

  // Side forces limited at the nodes by G(k), the maximum unit friction of
  // the increment whose top is node k; tension reduces every node friction
  // below the pile head.
  const double P = pilePerimeter(model.units, model.pile.outsideDiameter);
  const double dz = model.pile.incrementLength;
  side.sideForceIncrement(0) = 0.0;
  if (tension) {
    for (int k = 2; k <= n + 1; ++k) F(k) = F(k) * options.tensionReductionFactor;
  }
  for (int k = 1; k <= n; ++k) {
    const double Gk = set.at(k).property(MaxUnitFriction);
    const double Gnext = set.at(k + 1).property(MaxUnitFriction);
    const double dG = (Gk + Gnext) / 2.0 * dz * P;
    double dQ = (F(k) + F(k + 1)) / 2.0 * dz * P;
    F(k + 1) = std::min(F(k + 1), Gnext);
    if (dQ - dG > ForceTolerance) dQ = dG;
    side.sideForceIncrement(k) = dQ;
  }
  accumulateSideResistance(model, MethodId::Usace);
}

double usaceBearingFactor(double phi) {
  constexpr double x[] = {0, 5, 10, 15, 20, 30, 32, 36, 38, 39, 40, 45, 50};
  constexpr double y[] = {1.0, 1.6, 2.7, 4.4, 7.4, 23, 30, 56, 68, 79, 88, 200, 415.1};
  return interpolateTable(x, y, phi);
}

UsaceCriticalDepths usaceCriticalDepths(const AnalysisModel& model) {
  const double d = model.units.diameterInLengthUnit(model.pile.outsideDiameter);
  UsaceCriticalDepths zc{10.0 * d + 1.0, 15.0 * d + 1.0, 20.0 * d + 1.0};
  const std::int32_t option = model.options.criticalDepthMethod;
  if (option == 1 || option == 2) {
    // Option 1: the depth found last (by the USACE side friction in pass 1,
    // by the increments before it and in pass 2); option 2: the user's
    // value. None found or given: no stress is held, as the stresses
    // themselves keep growing then.
    const double given = model.options.criticalDepth;
    zc.holdsStress = given >= NoCriticalDepth;
    zc.zc10 = zc.zc15 = zc.zc20 = given;
  }
  return zc;
}

double usaceLimitingStress(UsaceHeldStress& held, double phi, double z, double cappedBottom,
                           const UsaceCriticalDepths& zc) {
  if (!zc.holdsStress) return 0.0;
  if (phi <= 33.0 && z > zc.zc10 && held.s < NoHeldStress) held.s = cappedBottom;
  if (phi > 33.0 && z > zc.zc15) {
    if (phi <= 36.0 && held.s15 < NoHeldStress) held.s15 = cappedBottom;
    held.s = held.s15;
  }
  if (phi > 36.0 && z > zc.zc20) {
    if (held.s20 < NoHeldStress) held.s20 = cappedBottom;
    held.s = held.s20;
  }
  return held.s;
}

TopBottom usaceSandEndBearing(const PileIncrement& inc, UsaceHeldStress& held,
                              const UsaceCriticalDepths& zc) {
  const double phi = inc.property(FrictionAngle);
  const double Nu = usaceBearingFactor(phi);
  const double s = usaceLimitingStress(held, phi, inc.topDepth, inc.cappedBottom, zc);
  TopBottom q{Nu * inc.svt, Nu * inc.svb};
  if (inc.svb > s && s > NoHeldStress) q = {Nu * s, Nu * s};
  const double qmax = inc.property(MaxUnitBearing);
  if (qmax != NoLimit && qmax > NoBearingCap) {
    q.top = std::min(q.top, qmax);
    q.bottom = std::min(q.bottom, qmax);
  }
  return q;
}

}  // namespace zirpo::internal
