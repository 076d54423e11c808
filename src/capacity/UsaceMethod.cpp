#include "capacity/UsaceMethod.h"

#include <algorithm>

#include "capacity/TableLookup.h"

namespace zirpo {
namespace {

// A held stress below this is "none held yet".
constexpr double NoHeldStress = 0.00001;
// A maximum unit bearing at or below this is not a cap of the sand rule.
constexpr double NoBearingCap = 0.001;

}  // namespace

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
    // Option 1: the depth the increments found; option 2: the user's value.
    zc.zc10 = zc.zc15 = zc.zc20 = model.options.criticalDepth;
  }
  return zc;
}

double usaceLimitingStress(UsaceHeldStress& held, double phi, double z, double cappedBottom,
                           const UsaceCriticalDepths& zc) {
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

}  // namespace zirpo
