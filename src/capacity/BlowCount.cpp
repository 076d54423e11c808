/*
 * Turns a blow count and a vertical stress into a friction angle by interpolating between
 * digitised chart curves. The stress picks the band, the blow count picks the branch within it,
 * and the result is capped by a separate bound that falls as stress rises. The chart helpers
 * report by their return value whether they wrote an angle, so the caller's previous angle
 * survives where they did not.
 */
#include "capacity/BlowCount.h"

#include <algorithm>

#include "capacity/TableLookup.h"

namespace zirpo::internal {
namespace {

// Blows and angles pair by index, so a point added to one array needs its partner in the other.
constexpr double CurveCBlows[] = {0, 2, 4, 6, 10, 15, 20};
constexpr double CurveCAngle[] = {0, 32, 34, 36, 38, 42, 45};

constexpr double CurveBBlows[] = {6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr double CurveBAngle[] = {30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45};

constexpr double CurveABlows[] = {10, 15, 20, 25, 30, 35, 40, 45, 50,
                                  55, 60, 65, 70, 75, 80, 85, 90};
constexpr double CurveAAngle[] = {31, 32, 34, 35, 36, 36, 37, 38, 39,
                                  39, 40, 41, 42, 42, 43, 44, 44};

// Upper bound chart: N = 3, 4, 10, 30, 60, held below 3 and above 60.
constexpr double BoundBlows[] = {3, 4, 10, 30, 60};
constexpr double BoundAtZeroPsi[] = {30, 32, 35, 40, 43};
constexpr double BoundAtFortyPsi[] = {25, 27, 30, 35, 38};

// Chart values where the three curves leave off.
constexpr double LowBlowCountAngle = 30.0;
constexpr double CurveCeilingAngle = 45.0;
constexpr double VeryDenseAngle = 50.0;
constexpr double VeryDenseBlowCount = 90.0;

// 20 < s < 40 psi, between curve B (20 psi) and curve A (40 psi). Also used
// with s <= 20 psi for N >= 55, where it extrapolates beyond curve B.
// Returns false where the chart gives no value (N = 90 exactly).
bool middleBandAngle(double n, double s, double& phi) {
  if (n <= 6.0) {
    phi = LowBlowCountAngle;
  } else if (n < 10.0) {
    phi = LowBlowCountAngle + 0.5 * (n - 6.0);
  } else if (n <= 55.0) {
    const double fB = blowCountCurveB(n);
    const double fA = blowCountCurveA(n);
    // N = 10 at s = 30 psi: fB = 32 and fA = 31, so phi = 31.5.
    phi = fB - (s - 20.0) * (fB - fA) / 20.0;
  } else if (n < VeryDenseBlowCount) {
    const double fA = blowCountCurveA(n);
    // Equals 45 at s = 20 and curve A at s = 40; below 20 psi it passes 45, e.g. N = 60, s = 10
    // gives 40 + 30 * 5 / 20 = 47.5.
    phi = fA + (40.0 - s) * (CurveCeilingAngle - fA) / 20.0;
  } else if (n > VeryDenseBlowCount) {
    phi = VeryDenseAngle;
  } else {
    // phi stays untouched here, which keeps the previous angle.
    return false;
  }
  return true;
}

// Chart value before the bound; false where the chart returns the previous angle.
bool chartAngle(double n, double s, double& phi) {
  if (s <= 20.0) {
    if (n < 6.0) {
      const double fC = blowCountCurveC(n);
      // Curve B starts at N = 6, so below that its place is taken by the constant 30 degrees.
      phi = fC - (s / 20.0) * (fC - LowBlowCountAngle);
    } else if (n < 20.0) {
      const double fC = blowCountCurveC(n);
      const double fB = blowCountCurveB(n);
      phi = fC - (fC - fB) * s / 20.0;
    } else if (n < 55.0) {
      const double fB = blowCountCurveB(n);
      phi = fB + (20.0 - s) * (CurveCeilingAngle - fB) / 20.0;
    } else if (n < VeryDenseBlowCount) {
      // N = 90 cannot reach this call, so it always yields an angle.
      return middleBandAngle(n, s, phi);
    } else {
      phi = VeryDenseAngle;
    }
    return true;
  }
  if (s < 40.0) return middleBandAngle(n, s, phi);
  if (n > 10.0 && n < VeryDenseBlowCount) {
    phi = blowCountCurveA(n);
    return true;
  }
  return false;
}

}  // namespace

double blowCountCurveC(double blowCount) { return interpolateTable(CurveCBlows, CurveCAngle, blowCount); }
double blowCountCurveB(double blowCount) { return interpolateTable(CurveBBlows, CurveBAngle, blowCount); }
double blowCountCurveA(double blowCount) { return interpolateTable(CurveABlows, CurveAAngle, blowCount); }

double blowCountUpperBound(double blowCount, double stressPsi) {
  const double atZero = interpolateTable(BoundBlows, BoundAtZeroPsi, blowCount);
  const double atForty = interpolateTable(BoundBlows, BoundAtFortyPsi, blowCount);
  if (stressPsi <= 0.0) return atZero;
  if (stressPsi >= 40.0) return atForty;
  // N = 10 at s = 20 psi: 35 + (30 - 35) * 20 / 40 = 32.5.
  return atZero + (atForty - atZero) * stressPsi / 40.0;
}

double blowCountChartAngle(double blowCount, double stressPsi, double previous) {
  double phi = previous;
  // The result flag is dropped on purpose: phi already holds `previous`, even a negative one.
  chartAngle(blowCount, stressPsi, phi);
  return phi;
}

double frictionAngleFromBlowCount(double blowCount, double stressPsi, double previous) {
  const double bound = blowCountUpperBound(blowCount, stressPsi);
  double phi = previous;
  if (!chartAngle(blowCount, stressPsi, phi) && previous < 0.0) return bound;
  // N = 30 at s = 10 psi: the chart gives 42, the bound 38.75, so 38.75 is returned.
  return std::min(phi, bound);
}

}  // namespace zirpo::internal
