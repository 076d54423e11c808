/*
 * Builds the load-movement curves of a pile's side and tip and reads loads back from them. Each
 * maker fills the fixed number of points in one of two families, the USACE shapes or the API ones,
 * according to its usace flag. The side makers take their peak from curve.tmax, and the USACE sand
 * curve also needs curve.frictionAngle, so both must be set beforehand. Point 0 is always the
 * origin, which is why the readers start their search at point 1. USACE movements are tabulated in
 * inches and divided by 39.37 for metric runs.
 */
#include "settlement/CurveModels.h"

#include <algorithm>
#include <cmath>

namespace zirpo::internal {
namespace {

constexpr double InchesPerMetre = 39.37;
constexpr int UsaceMethodPosition = 2;

// API RP-2A shapes: movement / peak movement and load / tmax.
constexpr double ApiSideMovement[CurvePointCount] = {0, 0.16, 0.31, 0.57, 0.80, 1.0, 2.0, 3.0, 5.0, 20.0};
// Holds points 0 to 5 only; from point 6 on, the makers use the residual ratio or 1.0 instead.
constexpr double ApiSideLoad[6] = {0, 0.30, 0.50, 0.75, 0.90, 1.0};
// USACE side movements (in) and the clay shape.
constexpr double UsaceSideMovement[CurvePointCount] = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10.0};
constexpr double UsaceClayLoad[CurvePointCount] = {0, 0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93};
// API tip shape: movement / D and force / Qtip.
constexpr double ApiTipMovement[CurvePointCount] = {0, 0.0005, 0.001, 0.002, 0.013, 0.042, 0.073, 0.10, 0.15, 0.20};
constexpr double ApiTipLoad[CurvePointCount] = {0, 0.0625, 0.125, 0.25, 0.50, 0.75, 0.90, 1.0, 1.0, 1.0};
// USACE tip movements (in).
constexpr double UsaceTipMovement[CurvePointCount] = {0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0};

constexpr double DefaultPeakMovementRatio = 0.01;  // of the diameter
constexpr double DefaultResidualRatio = 0.9;
constexpr double DefaultTipMovementRatio = 0.05;   // of the diameter (USACE sand)
// psf per psi and per kPa, for the USACE hyperbola.
constexpr double PsfPerPsi = 144.0;
constexpr double PsfPerKpa = 20.89;

double peakMovementOr(double given, double D) {
  // Zero or a negative value counts as not given; a D of 12 then yields a peak movement of 0.12.
  return given > 0.0 ? given : DefaultPeakMovementRatio * D;
}

// Point 0 of every curve is the origin exactly (a negative peak or tip force
// times zero would otherwise print as -0).
void startAtOrigin(TransferCurve& curve) {
  curve.movement[0] = 0.0;
  curve.load[0] = 0.0;
}

}  // namespace

bool usesUsaceShapes(const AnalysisModel& model) {
  return model.options.loadTransferMethod == UsaceMethodPosition;
}

double sideFrictionAtDepth(const AnalysisModel& model, double depth) {
  const bool english = model.units.english();
  const double d = depth;
  const int M = model.increments.nodeCount;
  const double dv = model.pile.verticalIncrement;
  const RunArray1<double, MaxNodes>& f = model.handover.nodeFriction;
  double value = 0.0;
  if (M < 1) {
    value = 0.0;
  } else if (d <= 0.0) {
    value = f(1);
  } else if (d >= (M - 1) * dv) {
    value = f(M);
  } else {
    // The first node j >= 2 deeper than d (node j lies at (j - 1) dv).
    int low = 2;
    // Here d is less than the depth of node M, so the search always has an answer. With dv = 1 and
    // d = 2.5 it finds j = 4, and the value is halfway between f(3) and f(4).
    int high = M;
    while (low < high) {
      const int mid = (low + high) / 2;
      if ((mid - 1) * dv > d) high = mid;
      else low = mid + 1;
    }
    const int j = low;
    const double upper = (j - 2) * dv;
    const double lower = (j - 1) * dv;
    value = f(j - 1) + (f(j) - f(j - 1)) * (d - upper) / (lower - upper);
  }
  // 1000 / 144 turns thousands of psf into psi: 1.44 becomes 10. Metric values pass unchanged.
  return english ? value * 1000.0 / 144.0 : value;
}

double soilValueAtDepth(const AnalysisModel& model, int property, double depth) {
  const SoilProfile& soil = model.soil;
  const double d = depth;
  const int R = soil.count;
  // Reads record 1 without looking at the count, so the profile must hold at least one record.
  if (d <= 0.0) return soil.layer(1).property(property);
  if (d >= soil.layer(R).depth) return soil.layer(R).property(property);
  for (int k = 1; 2 * k <= R; ++k) {
    const SoilLayer& top = soil.layer(2 * k - 1);
    const SoilLayer& bottom = soil.layer(2 * k);
    // When one pair ends and the next begins at the same depth, the first pair fails the test
    // below and this line returns the value of the lower layer.
    if (d == top.depth) return top.property(property);
    if (bottom.depth > d) {
      // A depth between two pairs is extended upward from the lower pair. Records at 0, 10, 15 and
      // 20 with values 1, 1, 2 and 3 give 2 + 1 * (12 - 15) / 5 = 1.4 at depth 12.
      return top.property(property) + (bottom.property(property) - top.property(property)) *
                                          (d - top.depth) / (bottom.depth - top.depth);
    }
  }
  return soil.layer(R).property(property);
}

std::vector<std::string> unpairedRecordWarnings(const AnalysisModel& model) {
  const SoilProfile& soil = model.soil;
  for (int i = 1; i < soil.count; ++i) {
    const SoilLayer& upper = soil.layer(i);
    const SoilLayer& lower = soil.layer(i + 1);
    const double span = lower.depth - upper.depth;
    // Two records at one depth mark a change of soil and have no middle to test.
    if (!(span > 0.0)) continue;
    const double middle = upper.depth + span / 2.0;
    for (int property : {SidePeakMovement, ResidualRatio}) {
      const double between = (upper.property(property) + lower.property(property)) / 2.0;
      // Within a true pair both readings agree. Records at 0, 10, 20 and 30 with values 1, 1, 3
      // and 3 differ at 15: the straight line gives 2, the pairs give 3. The first such difference
      // is reported and ends the search.
      const double paired = soilValueAtDepth(model, property, middle);
      const double scale = std::max({1.0, std::fabs(between), std::fabs(paired)});
      if (!(std::fabs(paired - between) > 1e-9 * scale)) continue;
      const char* name = property == SidePeakMovement ? "PEAK SIDE MOVEMENT" : "RESIDUAL RATIO";
      return {"SOIL RECORDS " + std::to_string(i) + " AND " + std::to_string(i + 1) +
              " (RECORD 10B) ARE NOT A LAYER PAIR: THE T-Z CURVES READ THE RECORDS TWO AT A TIME "
              "(1-2, 3-4, ...) AS THE TOP AND BOTTOM OF A LAYER, SO BETWEEN THESE TWO THE " +
              std::string(name) + " IS READ FROM ANOTHER PAIR (WRITE A CHANGE OF SOIL AS TWO RECORDS "
              "AT ONE DEPTH)"};
    }
  }
  return {};
}

double frictionAngleAtDepth(const AnalysisModel& model, double depth) {
  const IncrementSet& set = model.increments;
  if (set.count < 1) return 0.0;
  // The increments lie in depth order: the last whose top is not below the
  // depth holds it, unless the next one's top is within the tolerance.
  int low = 1;
  int high = set.count;
  while (low < high) {
    // Rounds up, because low = mid would otherwise loop forever once high is low + 1.
    const int mid = (low + high + 1) / 2;
    if (set.at(mid).topDepth <= depth) low = mid;
    else high = mid - 1;
  }
  // A depth within the tolerance of a boundary belongs to the increment below it.
  if (low < set.count && std::fabs(depth - set.at(low + 1).topDepth) <= DepthTolerance) ++low;
  return set.at(low).property(FrictionAngle);
}

double usaceSandStiffness(double phi) {
  // Flat steps joined by ramps: 30 degrees gives 6000 + 1333.3 * 2 = 8666.6, and 33 gives 12000.
  if (phi <= 28.0) return 6000.0;
  if (phi <= 31.0) return 6000.0 + 1333.3 * (phi - 28.0);
  if (phi <= 32.0) return 10000.0;
  if (phi <= 34.0) return 10000.0 + 4000.0 * (phi - 32.0) / 2.0;
  if (phi <= 35.0) return 14000.0;
  if (phi <= 38.0) return 14000.0 + 1333.3 * (phi - 35.0);
  return 18000.0;
}

void makeCohesiveTzCurve(TransferCurve& curve, bool usace, bool english, double D,
                         double peakMovement, double residualRatio) {
  const double c = curve.tmax;
  // This branch uses none of D, peakMovement and residualRatio.
  if (usace) {
    for (int k = 0; k < CurvePointCount; ++k) {
      curve.movement[k] = english ? UsaceSideMovement[k] : UsaceSideMovement[k] / InchesPerMetre;
      curve.load[k] = UsaceClayLoad[k] * c;
    }
    startAtOrigin(curve);
    return;
  }
  const double zPeak = peakMovementOr(peakMovement, D);
  const double r = residualRatio > 0.0 ? residualRatio : DefaultResidualRatio;
  for (int k = 0; k < CurvePointCount; ++k) {
    curve.movement[k] = ApiSideMovement[k] * zPeak;
    // The full load is reached at point 5, the peak movement, and falls to the residual from point
    // 6, at twice that movement. With tmax 10 and ratio 0.9 that is 10, then 9.
    curve.load[k] = (k <= 5 ? ApiSideLoad[k] : r) * c;
  }
  startAtOrigin(curve);
}

void makeCohesionlessTzCurve(TransferCurve& curve, bool usace, bool english, double D,
                             double peakMovement) {
  const double c = curve.tmax;
  if (usace) {
    // Hyperbola through the origin with initial stiffness K and asymptote Qs.
    const double Qs = english ? PsfPerPsi * c : PsfPerKpa * c;
    const double K = usaceSandStiffness(curve.frictionAngle);
    for (int k = 0; k < CurvePointCount; ++k) {
      const double z = UsaceSideMovement[k];
      // z stays in inches and t in psf for both unit systems; only the stored values are
      // converted. With tmax 5 psi and 28 degrees, Qs is 720 and K 6000, so z = 0.12 gives t =
      // 360, or 2.5 psi. The guard avoids dividing by a Qs of zero.
      const double t = k == 0 || !(Qs > 1e-9) ? 0.0 : z / (z / Qs + 1.0 / K);
      curve.movement[k] = english ? z : z / InchesPerMetre;
      curve.load[k] = english ? t / PsfPerPsi : t / PsfPerKpa;
    }
    return;
  }
  const double zPeak = peakMovementOr(peakMovement, D);
  for (int k = 0; k < CurvePointCount; ++k) {
    curve.movement[k] = ApiSideMovement[k] * zPeak;
    curve.load[k] = (k <= 5 ? ApiSideLoad[k] : 1.0) * c;
  }
  startAtOrigin(curve);
}

void makeTipCurve(TransferCurve& curve, bool usace, bool english, double Qtip, double D,
                  int tipSoilCode, double referenceMovement, double frictionAngle) {
  if (!usace) {
    for (int k = 0; k < CurvePointCount; ++k) {
      curve.movement[k] = ApiTipMovement[k] * D;
      curve.load[k] = ApiTipLoad[k] * Qtip;
    }
    startAtOrigin(curve);
    return;
  }
  for (int k = 0; k < CurvePointCount; ++k) {
    // Filled before the loads, which are computed from these converted movements; D and
    // referenceMovement must therefore be in the same unit.
    curve.movement[k] = english ? UsaceTipMovement[k] : UsaceTipMovement[k] / InchesPerMetre;
  }
  curve.load[0] = 0.0;
  if (tipSoilCode == 2) {
    // Clay: 0.5 Qtip sqrt(w / (0.01 D)), at most Qtip.
    for (int k = 1; k < CurvePointCount; ++k) {
      // The cap is reached at w = 0.04 D, where the root is 2 and the factor 0.5 * 2 = 1.
      curve.load[k] = std::min(Qtip, 0.5 * Qtip * std::sqrt(curve.movement[k]) / std::sqrt(2.0 * D * 0.005));
    }
    return;
  }
  // Sand and silt: Qtip (w / wc)^e, not capped.
  const double wc = referenceMovement > 0.0 ? referenceMovement : DefaultTipMovementRatio * D;
  // A higher friction angle gives a smaller exponent. Whatever the exponent, the load equals Qtip
  // at w = wc; with 0.5 it is twice Qtip at 4 wc.
  const double e = frictionAngle <= 31.0 ? 0.5 : (frictionAngle <= 38.0 ? 0.333 : 0.25);
  for (int k = 1; k < CurvePointCount; ++k) {
    curve.load[k] = Qtip * std::pow(curve.movement[k] / wc, e);
  }
}

double sideCurveValueAt(const TransferCurve& curve, double movement) {
  for (int k = 1; k < CurvePointCount; ++k) {
    if (movement == curve.movement[k]) return curve.load[k];
    if (curve.movement[k] > movement) return curveValueBetweenPoints(curve, movement, k);
  }
  // Beyond the last point the side load stays constant.
  return curve.load[CurvePointCount - 1];
}

double tipCurveValueAt(const TransferCurve& curve, double movement) {
  for (int k = 1; k < CurvePointCount; ++k) {
    if (movement == curve.movement[k]) return curve.load[k];
    if (curve.movement[k] > movement) return curveValueBetweenPoints(curve, movement, k);
  }
  const int last = CurvePointCount - 1;
  // Beyond the last point the tip load grows along the line from the origin through that point: a
  // last point of 100 at movement 2 gives 150 at 3.
  return curve.load[last] * movement / curve.movement[last];
}

}  // namespace zirpo::internal
