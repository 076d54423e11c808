#pragma once

#include "model/AnalysisModel.h"

namespace zirpo {

// USACE method (EM 1110-2-2906). Its side friction comes with the
// soil-parameter methods; its end bearing in sand is here.

// Bearing capacity factor Nq from the friction angle in degrees.
double usaceBearingFactor(double phi);

// Stresses the sand rule holds constant below the critical depths, carried
// from increment to increment within one end-bearing computation, in
// increasing depth.
struct UsaceHeldStress {
  double s = 0.0;    // current limit
  double s15 = 0.0;  // held at 15 diameters (33 < phi <= 36)
  double s20 = 0.0;  // held at 20 diameters (phi > 36)
};

// Critical depths (ft / m): 10, 15 and 20 diameters plus 1.0, or the stored
// critical depth for options 1 and 2.
struct UsaceCriticalDepths {
  double zc10 = 0.0;
  double zc15 = 0.0;
  double zc20 = 0.0;
};
UsaceCriticalDepths usaceCriticalDepths(const AnalysisModel& model);

// Advances the held stresses past a sand increment whose top lies at depth z
// (ft / m) with capped stress cappedBottom at its bottom, and returns the
// current limit s (0 while none applies).
double usaceLimitingStress(UsaceHeldStress& held, double phi, double z, double cappedBottom,
                           const UsaceCriticalDepths& zc);

// Unit end bearing of sand: q = Nq sv, with sv held constant below the
// critical depth, capped by a given maximum unit bearing (ksf / kPa).
TopBottom usaceSandEndBearing(const PileIncrement& inc, UsaceHeldStress& held,
                              const UsaceCriticalDepths& zc);

}  // namespace zirpo
