#pragma once

namespace zirpo::internal {

// Friction angle (degrees) of a cohesionless soil from the SPT blow count N
// and the effective vertical stress s (psi), read from the chart of friction
// angle against N for s = 0, 20 and 40 psi (curves C, B and A, interpolated
// in s), limited by the chart of upper bounds for s = 0 and 40 psi.
//
// `previous` is the friction angle last derived from a blow count in the same
// pass. Where the chart gives no value of its own (s >= 40 psi with N <= 10 or
// N >= 90; 20 < s < 40 psi with N = 90) the previous angle is returned,
// bounded. A negative `previous` means none has been derived yet: the bound
// itself is returned then.
double frictionAngleFromBlowCount(double blowCount, double stressPsi, double previous);

// The pieces of the chart, for hand checks (N in blows, angles in degrees).
double blowCountCurveC(double blowCount);  // s = 0 psi
double blowCountCurveB(double blowCount);  // s = 20 psi
double blowCountCurveA(double blowCount);  // s = 40 psi
double blowCountUpperBound(double blowCount, double stressPsi);
// Chart value by stress band before the bound; `previous` where the chart has
// no value of its own.
double blowCountChartAngle(double blowCount, double stressPsi, double previous);

}  // namespace zirpo::internal
