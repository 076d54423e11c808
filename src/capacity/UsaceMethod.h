#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// USACE method (EM 1110-2-2906): in sand K sv' tan(delta) with the stress
// held constant below the critical depth, in clay alpha su, in silt both.
// Writes the increment friction, USACE's unit friction (the remolded adhesion
// in clay and silt, for the plug inside the pile), the node friction and the
// cumulative records with node-limited side forces. With critical depth
// option 1 it searches the critical depth again by its own rule (sand and
// silt increments whose unlimited bottom stress exceeds 3.5 ksf / 167.58 kPa)
// and stores it for its end bearing.
void runUsaceMethod(AnalysisModel& model);

// Pile-soil friction angle delta (degrees) by pile type: 0.75 phi for steel
// pipe and tapered piles, 0.9 phi for timber, 0.95 phi for precast concrete,
// the mean of phi and 0.75 phi for H-piles, phi - 5 for any other type.
double usaceFrictionAngle(double phi, int pileType);

// Adhesion factor: 1 up to 0.5 ksf (24 kPa), falling linearly to 0.5 at
// 1.5 ksf (72 kPa), 0.5 above.
double usaceClayAlpha(double su, bool english);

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
  bool holdsStress = true;  // false: no critical depth found or given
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

}  // namespace zirpo::internal
