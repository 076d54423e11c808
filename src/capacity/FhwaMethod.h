#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// FHWA method (Hannigan et al., FHWA design of driven piles): Nordlund (1979)
// side friction in sand, Tomlinson adhesion in clay and silt, Nordlund end
// bearing in sand. Writes its own working records (model.fhwa), FHWA's unit
// friction (the remolded adhesion in clay, for the plug inside the pile), the
// shared factored side resistance, FHWA's retained side resistance and its
// result columns of side resistance and node friction. Reads the tip-control
// marks of FHWA's capacity-table step at the start of the pass.
void runFhwaMethod(AnalysisModel& model);

// Friction-angle ratio delta / phi of Nordlund's chart from the displaced
// volume V (ft3/ft) for pile types 1 to 7 (others read the steel pipe column).
double fhwaFrictionRatio(double V, int pileType);

// Nordlund's coefficient K_delta from the friction angle and the taper angle
// omega (degrees) and the displaced volume V (ft3/ft).
double fhwaKdelta(double phi, double omega, double V);

// Correction factor C_F of K_delta for delta / phi other than 1.
double fhwaCorrectionFactor(double ratio, double phi);

// Tomlinson's adhesion factor for case 1 (sand above the clay), 2 (soft clay
// above) or 3 (stiff clay without other strata above), from su in ksf and the
// penetration ratio r into the clay. False for a case without curves.
bool tomlinsonAlpha(int tomlinsonCase, double su, double r, double& alpha);

// Nordlund's bearing capacity factor Nq' from the friction angle in degrees.
double nordlundBearingFactor(double phi);

// Limiting unit tip resistance of the Nordlund method (Meyerhof 1976 chart),
// tons per square foot, from the friction angle in degrees.
double limitingTipResistance(double phi);

// Nordlund's dimensionless tip factor alpha_t from the friction angle in
// degrees and the embedment ratio r = L / D, read between the curves for
// r = 20, 30 and 45.
double nordlundTipFactor(double phi, double r);

// Unit end bearing of sand: q = alpha_t Nq' sv, capped by the maximum unit
// bearing and by the limiting unit tip resistance (ksf / kPa).
TopBottom fhwaSandEndBearing(const AnalysisModel& model, const PileIncrement& inc);

}  // namespace zirpo::internal
