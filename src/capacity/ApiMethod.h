#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// API RP-2A (2010) side friction of driven piles: in sand f = K sv tan(phi -
// 5 deg) up to a limit from delta = phi - 5, in clay f = alpha su with alpha
// from psi = su / sv. Writes the increment friction, the API unit friction
// record, the node friction, node-limited side forces, cumulative and
// factored side resistance, API's retained side resistance and node friction,
// and the load-transfer friction (entries 1..n+1 = min(F(k), Fm(k))).
// Also stores back in the increments, for the rest of the pass: the clay
// stress floor of svb, and a sand maximum unit friction of exactly 9999
// (English: also 9999 psf, held as 9.999 ksf) replaced by the node limit from
// the friction angle.
void runApiMethod(AnalysisModel& model);

// beta = K tan(phi - 5 deg) of the sand rule (phi in degrees), never below 0.
double apiSandBeta(double K, double phi);

// psi = su / svb of the clay rule, at least 1e-10; raises svb of the
// increment to the stress floor first (the raised value stays).
double apiClayStrengthRatio(PileIncrement& inc);

// Limiting unit side friction of sand from delta = phi - 5 (degrees), ksf:
// 1.0 up to 15, linear through (20, 1.4), (25, 1.7), (30, 2.0), (35, 2.4),
// 2.4 above. SI values are these times 47.8 (kPa).
double apiSandFrictionLimit(double delta);

// Clay adhesion factor alpha from psi = su / sv' (psi > 0):
// 0.5 psi^-0.5 for psi <= 1, 0.5 psi^-0.25 above, at most 1.
double apiClayAlpha(double psi);

// Node maximum unit friction of sand from the friction angle phi (degrees):
// ksf in English, kPa in SI (its own table, not 47.8 times the English one).
double apiNodeMaxFriction(double phi, bool english);

// Bearing capacity factor Nq of API RP-2A (2010) from delta = phi - 5 degrees:
// (15, 8), (20, 12), (25, 20), (30, 40), (35, 50), linear between points and
// the end values outside.
double apiBearingFactor(double delta);

// Limiting unit end bearing in sand of API RP-2A (2010) and the revised Lambda
// method, ksf (English) or kPa (SI), from the friction angle in degrees.
double apiEndBearingLimit(double phi, bool english);

// Unit end bearing of sand by API RP-2A (2010) and the revised Lambda method:
// q = Nq sv, limited by the maximum unit bearing when given, otherwise by the
// table limit of the friction angle.
TopBottom apiSandEndBearing(const PileIncrement& inc, double Nq, bool english);

}  // namespace zirpo::internal
