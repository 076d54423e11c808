#pragma once

#include "model/AnalysisModel.h"

namespace zirpo {

// Unit end bearing that a pile tip would mobilise at the top and the bottom of
// every increment, by the rule of model.table.currentMethod (MethodId 1..9).
// Writes model.table.unitEndBearing: point p = 2i - 1 is the top, p = 2i the
// bottom of increment i (ksf / kPa).
//   - clay (soil type above 1), every method: 9 su, capped by the maximum unit
//     bearing QMAX when one is given;
//   - sand, FHWA (1): Nordlund (1979) tip factor x Nq' x sv, capped by the
//     limiting unit tip resistance;
//   - sand, USACE (2): Nq x sv with the stress held constant below the critical
//     depth of 10, 15 or 20 diameters (EM 1110-2-2906);
//   - sand, revised Lambda (3) and API RP-2A (4): Nq x sv limited by the
//     API RP-2A (2010) table of limiting unit end bearing;
//   - sand, user-specified (9): no rule, the values of the previous call stay.
// Side effect: a sand increment with Nq = 0 takes Nq from apiBearingFactor(phi
// - 5) and keeps it until the increments are rebuilt at the next pass.
void computeUnitEndBearing(AnalysisModel& model);

// Clay (or silt) increment: soil type above 1, with a margin of 0.000001.
bool isClayIncrement(const PileIncrement& inc);

// Bearing capacity factor Nq of API RP-2A (2010) from delta = phi - 5 degrees:
// (15, 8), (20, 12), (25, 20), (30, 40), (35, 50), linear between points and
// the end values outside.
double apiBearingFactor(double delta);

// Bearing capacity factor Nq of the USACE method (EM 1110-2-2906) from the
// friction angle in degrees.
double usaceBearingFactor(double phi);

// Nordlund's bearing capacity factor Nq' from the friction angle in degrees.
double nordlundBearingFactor(double phi);

// Limiting unit tip resistance of the Nordlund method (Meyerhof 1976 chart),
// tons per square foot, from the friction angle in degrees.
double limitingTipResistance(double phi);

// Nordlund's dimensionless tip factor alpha_t from the friction angle in
// degrees and the embedment ratio r = L / D, read between the curves for
// r = 20, 30 and 45.
double nordlundTipFactor(double phi, double r);

// Limiting unit end bearing in sand of API RP-2A (2010) and the revised Lambda
// method, ksf (English) or kPa (SI), from the friction angle in degrees.
double apiEndBearingLimit(double phi, bool english);

// Stresses the USACE rule holds constant below the critical depths, carried
// from increment to increment within one computation, in increasing depth.
struct UsaceHeldStress {
  double s = 0.0;    // current limit
  double s15 = 0.0;  // held at 15 diameters (33 < phi <= 36)
  double s20 = 0.0;  // held at 20 diameters (phi > 36)
};

// Advances the held stresses past a sand increment whose top lies at depth z
// (ft / m) with capped stress cappedBottom at its bottom, and returns the
// current limit s (0 while none applies). zc10, zc15 and zc20 are the critical
// depths of 10, 15 and 20 diameters (ft / m).
double usaceLimitingStress(UsaceHeldStress& held, double phi, double z, double cappedBottom,
                           double zc10, double zc15, double zc20);

}  // namespace zirpo
