#pragma once

#include "model/AnalysisModel.h"

namespace zirpo {

// FHWA method: Nordlund (1979) for sand, Tomlinson for clay. Its side
// friction comes with the soil-parameter methods; its end bearing in sand is
// here.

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

}  // namespace zirpo
