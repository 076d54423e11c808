#include "capacity/FhwaMethod.h"

#include <algorithm>

#include "capacity/TableLookup.h"

namespace zirpo {
namespace {

// Limiting tip resistance of the Nordlund method: tsf to ksf, and ksf to kPa.
constexpr double KsfPerTsf = 2.0;
constexpr double KpaPerKsf = 47.88;

// Nordlund's tip factor alpha_t, curves for r = 20, 30 and 45 (Nordlund 1979;
// FHWA design charts).
constexpr double TipFactorPhi[13] = {20, 20.5, 22.5, 25, 27.5, 30, 32.5, 35, 36.5, 37.5, 40, 42.5, 45};
constexpr double TipFactorCurve[3][13] = {
    {0.365, 0.375, 0.416, 0.470, 0.525, 0.580, 0.637, 0.680, 0.700, 0.715, 0.750, 0.780, 0.800},
    {0.256, 0.267, 0.319, 0.389, 0.400, 0.520, 0.605, 0.670, 0.700, 0.715, 0.750, 0.780, 0.800},
    {0.177, 0.190, 0.242, 0.318, 0.400, 0.490, 0.578, 0.660, 0.700, 0.715, 0.750, 0.780, 0.800}};
constexpr double TipFactorRatio[3] = {20.0, 30.0, 45.0};

}  // namespace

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

TopBottom fhwaSandEndBearing(const AnalysisModel& model, const PileIncrement& inc) {
  const bool english = model.units.english();
  const double phi = inc.property(FrictionAngle);
  const double d = model.units.diameterInLengthUnit(model.pile.outsideDiameter);
  const double r = model.pile.totalLength / d;
  const double at = nordlundTipFactor(phi, r);
  const double NqPrime = nordlundBearingFactor(phi);
  const double qL = english ? limitingTipResistance(phi) * KsfPerTsf
                            : limitingTipResistance(phi) * KsfPerTsf * KpaPerKsf;
  const double cap = std::min(inc.property(MaxUnitBearing), qL);
  return {std::min(cap, at * NqPrime * inc.svt), std::min(cap, at * NqPrime * inc.svb)};
}

}  // namespace zirpo
