#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// What the four cone methods (NGI-05, ICP-05, Fugro-05, UWA-05) share: the
// reference pressures, the tip geometry, the clay interface friction angle and
// the ICP clay rules of shaft friction and end bearing.

// Atmospheric reference pressure of the shaft rules: ksf / kPa.
double coneShaftReferencePressure(const UnitSystem& units);
// Atmospheric reference pressure of the end-bearing rules: ksf / kPa.
double coneTipReferencePressure(const UnitSystem& units);

// Tip geometry of the cone rules, diameters and lengths in in / mm.
struct ConeTip {
  double D = 0.0;      // outside diameter
  double Di = 0.0;     // inside diameter at the tip; 0 for a closed-ended pile
  double Rstar = 0.0;  // equivalent radius of the annulus, sqrt(D^2 - Di^2) / 2
  double R = 0.0;      // pile radius D / 2
  double Ar = 0.0;     // area ratio 1 - (Di / D)^2
};

// The inside diameter at the tip is that of the enhanced end section; a
// closed-ended pile (tip condition 1) has none, whatever its section gives.
ConeTip coneTip(const PileData& pile);

// Distance h from a depth z (ft / m) to the pile tip, in in / mm, at least
// 0.00001.
double distanceToTip(const AnalysisModel& model, double z);

// Interface friction angle of clay (degrees) from the plasticity index (%):
// 34 at PI 0 falling to 8.5 at PI 80, linear between the table points.
double clayInterfaceFrictionAngle(double PI);

// tan(phi - 5 degrees) of the sand rules of ICP and UWA; 0 where the
// interface angle is 0 or below (no friction angle and no blow count), so
// that sand friction is never negative.
double coneSandInterfaceTangent(double frictionAngle);

// The ICP modulus ratio eta = qc / sqrt(pa sv) held at the turning point of
// the shear-modulus correlation (eta about 514), past which the modulus would
// grow without bound and then turn negative.
double icpModulusRatio(double eta);

// ICP-05 clay shaft friction (Jardine et al. 2005) of increment i, used by
// ICP, Fugro and UWA: 0.8 sv Kc tan(delta) with Kc from the sensitivity, the
// yield stress ratio and h / R* (at least 8); the sensitivity term is never
// below 0. Raises svb of the increment to
// the stress floor (stored back); notes the plasticity-index error and the
// h/R warning for the report in model.coneMessages.
TopBottom icpClayUnitFriction(AnalysisModel& model, int i);

// ICP-05 clay end bearing of increment i (ICP, Fugro and UWA): from the cone
// resistance by drainage and plug condition, otherwise 9 su; capped by the
// maximum unit bearing. Top and bottom are equal.
TopBottom icpClayEndBearing(const AnalysisModel& model, int i);

// Caps a cone end-bearing value by the increment's maximum unit bearing when
// one is given (neither "no limit" nor at most 0.001).
double capConeEndBearing(const PileIncrement& inc, double q);

}  // namespace zirpo::internal
