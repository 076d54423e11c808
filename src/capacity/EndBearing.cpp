#include "capacity/EndBearing.h"

#include <algorithm>
#include <cstddef>

#include "capacity/TableLookup.h"

namespace zirpo {
namespace {

// Soil type above 1 is clay (or silt), tested with a margin.
constexpr double SoilTypeTolerance = 0.000001;
// A held USACE stress below this is "none held yet".
constexpr double NoHeldStress = 0.00001;
// A maximum unit bearing at or below this is not a cap in the USACE rule.
constexpr double NoUsaceBearingCap = 0.001;
// Bearing capacity factor of undrained clay at the pile tip: q = 9 su (Skempton).
constexpr double ClayBearingFactor = 9.0;
// Limiting tip resistance of the Nordlund method: tsf to ksf, and ksf to kPa.
constexpr double TsfToKsf = 2.0;
constexpr double KsfToKpa = 47.88;

// Nordlund's tip factor alpha_t, curves for r = 20, 30 and 45 (Nordlund 1979;
// FHWA design charts).
constexpr double TipFactorPhi[13] = {20, 20.5, 22.5, 25, 27.5, 30, 32.5, 35, 36.5, 37.5, 40, 42.5, 45};
constexpr double TipFactorCurve[3][13] = {
    {0.365, 0.375, 0.416, 0.470, 0.525, 0.580, 0.637, 0.680, 0.700, 0.715, 0.750, 0.780, 0.800},
    {0.256, 0.267, 0.319, 0.389, 0.400, 0.520, 0.605, 0.670, 0.700, 0.715, 0.750, 0.780, 0.800},
    {0.177, 0.190, 0.242, 0.318, 0.400, 0.490, 0.578, 0.660, 0.700, 0.715, 0.750, 0.780, 0.800}};
constexpr double TipFactorRatio[3] = {20.0, 30.0, 45.0};

// Critical depths of the USACE rule (ft / m): 10, 15 and 20 diameters plus
// 1.0, or the stored critical depth for options 1 and 2.
struct UsaceCriticalDepths {
  double zc10 = 0.0;
  double zc15 = 0.0;
  double zc20 = 0.0;
};

UsaceCriticalDepths usaceCriticalDepths(const AnalysisModel& model) {
  const double d = model.units.diameterInLengthUnit(model.pile.outsideDiameter);
  UsaceCriticalDepths zc{10.0 * d + 1.0, 15.0 * d + 1.0, 20.0 * d + 1.0};
  const std::int32_t option = model.options.criticalDepthMethod;
  if (option == 1 || option == 2) {
    // Option 1: the value stored last (the USACE side friction may have
    // determined it again by its own rule); option 2: the user's value.
    zc.zc10 = zc.zc15 = zc.zc20 = model.options.criticalDepth;
  }
  return zc;
}

// Nordlund rule for FHWA: q = alpha_t Nq' sv, capped by QMAX and by the
// limiting unit tip resistance.
TopBottom fhwaSandBearing(const AnalysisModel& model, const PileIncrement& inc) {
  const bool english = model.units.english();
  const double phi = inc.property(FrictionAngle);
  const double d = model.units.diameterInLengthUnit(model.pile.outsideDiameter);
  const double r = model.pile.totalLength / d;
  const double at = nordlundTipFactor(phi, r);
  const double NqPrime = nordlundBearingFactor(phi);
  const double qL = english ? limitingTipResistance(phi) * TsfToKsf
                            : limitingTipResistance(phi) * TsfToKsf * KsfToKpa;
  const double cap = std::min(inc.property(MaxUnitBearing), qL);
  return {std::min(cap, at * NqPrime * inc.svt), std::min(cap, at * NqPrime * inc.svb)};
}

// USACE rule: q = Nq sv, with sv held constant below the critical depth.
TopBottom usaceSandBearing(const PileIncrement& inc, UsaceHeldStress& held,
                           const UsaceCriticalDepths& zc) {
  const double phi = inc.property(FrictionAngle);
  const double Nu = usaceBearingFactor(phi);
  const double s =
      usaceLimitingStress(held, phi, inc.topDepth, inc.cappedBottom, zc.zc10, zc.zc15, zc.zc20);
  TopBottom q{Nu * inc.svt, Nu * inc.svb};
  if (inc.svb > s && s > NoHeldStress) q = {Nu * s, Nu * s};
  const double qmax = inc.property(MaxUnitBearing);
  if (qmax != NoLimit && qmax > NoUsaceBearingCap) {
    q.top = std::min(q.top, qmax);
    q.bottom = std::min(q.bottom, qmax);
  }
  return q;
}

// API RP-2A (2010) and revised Lambda rule: q = Nq sv limited by QMAX when
// given, otherwise by the table limit of the friction angle.
TopBottom apiSandBearing(const AnalysisModel& model, const PileIncrement& inc, double Nq) {
  const double qmax = inc.property(MaxUnitBearing);
  const double qlim =
      qmax != NoLimit ? qmax : apiEndBearingLimit(inc.property(FrictionAngle), model.units.english());
  return {std::min(qlim, Nq * inc.svt), std::min(qlim, Nq * inc.svb)};
}

}  // namespace

bool isClayIncrement(const PileIncrement& inc) {
  return inc.property(SoilType) - 1.0 > SoilTypeTolerance;
}

double apiBearingFactor(double delta) {
  constexpr double x[] = {15, 20, 25, 30, 35};
  constexpr double y[] = {8, 12, 20, 40, 50};
  return interpolateTable(x, y, delta);
}

double usaceBearingFactor(double phi) {
  constexpr double x[] = {0, 5, 10, 15, 20, 30, 32, 36, 38, 39, 40, 45, 50};
  constexpr double y[] = {1.0, 1.6, 2.7, 4.4, 7.4, 23, 30, 56, 68, 79, 88, 200, 415.1};
  return interpolateTable(x, y, phi);
}

double nordlundBearingFactor(double phi) {
  constexpr double x[] = {15, 17.5, 20, 22.5, 25, 27.5, 30, 32.5, 35, 37.5, 40, 42.5, 45};
  constexpr double y[] = {4.8, 6.2, 8.2, 12, 15, 21, 30, 43, 64, 98, 160, 265, 475};
  return interpolateTable(x, y, phi);
}

double limitingTipResistance(double phi) {
  constexpr double x[] = {30, 31.25, 32.5, 33.75, 35, 36.25, 37.5, 38.75, 40, 41.25, 42.5, 43.75};
  constexpr double y[] = {6.66, 11.25, 20, 32.5, 53.8, 81.3, 117.5, 159.5, 208.8, 262.5, 318.8, 368.8};
  return interpolateTable(x, y, phi);
}

double nordlundTipFactor(double phi, double r) {
  // Curve of the embedment ratio: r = 20 below 30, r = 30 below 45, else r = 45.
  const int selected = r < 30.0 ? 0 : (r < 45.0 ? 1 : 2);
  const double a1 = interpolateTable(TipFactorPhi, TipFactorCurve[selected], phi);
  if (selected < 2 && r > 20.0) {
    const double a2 = interpolateTable(TipFactorPhi, TipFactorCurve[selected + 1], phi);
    const double rs = TipFactorRatio[selected];
    const double rn = TipFactorRatio[selected + 1];
    return a2 + (rn - r) * (a1 - a2) / (rn - rs);
  }
  return a1;
}

double apiEndBearingLimit(double phi, bool english) {
  if (english) {
    if (phi <= 20.0) return 40.0;
    if (phi <= 25.0) return 40.0 + 20.0 * (phi - 20.0) / 5.0;
    if (phi <= 30.0) return 60.0 + 40.0 * (phi - 25.0) / 5.0;
    if (phi <= 35.0) return 100.0 + 100.0 * (phi - 30.0) / 5.0;
    if (phi <= 40.0) return 200.0 + 50.0 * (phi - 35.0) / 5.0;
    return 250.0;
  }
  if (phi <= 20.0) return 1900.0;
  if (phi <= 25.0) return 1900.0 + 1000.0 * (phi - 20.0) / 5.0;
  if (phi <= 30.0) return 2900.0 + 1900.0 * (phi - 25.0) / 5.0;
  if (phi <= 35.0) return 4800.0 + 4800.0 * (phi - 30.0) / 5.0;
  if (phi <= 40.0) return 9600.0 + 2400.0 * (phi - 35.0) / 5.0;
  return 12000.0;
}

double usaceLimitingStress(UsaceHeldStress& held, double phi, double z, double cappedBottom,
                           double zc10, double zc15, double zc20) {
  if (phi <= 33.0 && z > zc10 && held.s < NoHeldStress) held.s = cappedBottom;
  if (phi > 33.0 && z > zc15) {
    if (phi <= 36.0 && held.s15 < NoHeldStress) held.s15 = cappedBottom;
    held.s = held.s15;
  }
  if (phi > 36.0 && z > zc20) {
    if (held.s20 < NoHeldStress) held.s20 = cappedBottom;
    held.s = held.s20;
  }
  return held.s;
}

void computeUnitEndBearing(AnalysisModel& model) {
  const int methodId = model.table.currentMethod;
  const UsaceCriticalDepths zc = usaceCriticalDepths(model);
  UsaceHeldStress held;  // lives for this call only, carried in increasing depth
  Array1<double, 2 * MaxIncrements + 2>& q = model.table.unitEndBearing;

  for (int i = 1; i <= model.increments.count; ++i) {
    PileIncrement& inc = model.increments.at(i);
    double& top = q(2 * i - 1);
    double& bottom = q(2 * i);

    if (isClayIncrement(inc)) {
      top = ClayBearingFactor * inc.property(UndisturbedShearStrength);
      bottom = top;
      if (methodId == MethodIcp || methodId == MethodFugro || methodId == MethodUwa) {
        // ICP-05, Fugro-05 and UWA-05 replace 9 su by the ICP clay rule
        // (icpClayEndBearing) where it gives a value; that rule is added with
        // the cone methods, until then 9 su stands.
      }
      const double qmax = inc.property(MaxUnitBearing);
      if (qmax != NoLimit) {
        top = std::min(qmax, top);
        bottom = std::min(qmax, bottom);
      }
      continue;
    }

    // Sand. Nq not given: the API RP-2A factor of delta = phi - 5, kept in the
    // increment for the rest of the pass.
    if (inc.property(BearingCapacityFactor) == 0.0) {
      inc.property(BearingCapacityFactor) = apiBearingFactor(inc.property(FrictionAngle) - 5.0);
    }
    const double Nq = inc.property(BearingCapacityFactor);

    switch (methodId) {
      case MethodFhwa: {
        const TopBottom v = fhwaSandBearing(model, inc);
        top = v.top;
        bottom = v.bottom;
        break;
      }
      case MethodUsace: {
        const TopBottom v = usaceSandBearing(inc, held, zc);
        top = v.top;
        bottom = v.bottom;
        break;
      }
      case MethodLambda:
      case MethodApi: {
        const TopBottom v = apiSandBearing(model, inc, Nq);
        top = v.top;
        bottom = v.bottom;
        break;
      }
      case MethodNgi:
      case MethodIcp:
      case MethodFugro:
      case MethodUwa:
        // The cone rules ngiEndBearing, icpEndBearing, fugroEndBearing and
        // uwaEndBearing are added with the cone methods; until then the sand
        // values of these methods are 0.
        top = 0.0;
        bottom = 0.0;
        break;
      default:
        // MethodId 9 (user-specified, tension only, where the self weight
        // replaces the end bearing): no sand rule, the values stay as the
        // previous computation left them.
        break;
    }
    // The FHWA and USACE factors are used only above: Nq stays as it was.
    inc.property(BearingCapacityFactor) = Nq;
  }
}

}  // namespace zirpo
