#pragma once

#include <string>
#include <vector>

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Load-transfer curves of the load-settlement analysis: side (t-z) curves of
// ten points from a peak unit load transfer, API RP-2A shapes for every
// method but USACE, whose own shapes (EM 1110-2-2906) it gets; and the tip
// (q-w) curve. Working units: in, lb, psi (English) or m, kN, kPa (SI).

// The shapes of USACE (load-transfer method 2) or of API RP-2A (any other).
bool usesUsaceShapes(const AnalysisModel& model);

// Peak unit side friction at a depth below ground (ft / m) from the
// handed-over node friction: linear between the nodes, the end values outside;
// psi in English (from ksf), kPa in SI.
double sideFrictionAtDepth(const AnalysisModel& model, double depth);

// A soil-record property at a depth below ground (ft / m), read layer by
// layer: records 2k - 1 and 2k bound layer k.
double soilValueAtDepth(const AnalysisModel& model, int property, double depth);

// Where the records are not written as layer pairs (record 2k at the depth of
// record 2k + 1), reading them two at a time gives the side curves' peak
// movement and residual ratio values that interpolation between consecutive
// records does not, even outside both neighbours: a warning naming the first
// two records between which this happens, empty when none.
std::vector<std::string> unpairedRecordWarnings(const AnalysisModel& model);

// The friction angle (degrees) of the computation increment holding a depth
// below ground (ft / m): top <= depth < bottom, a depth within 0.000001 of an
// increment's top belonging to that increment.
double frictionAngleAtDepth(const AnalysisModel& model, double depth);

// Fills a side curve from its tmax (and friction angle): clay softens to the
// residual ratio after the peak, sand holds the peak. peakMovement and
// residualRatio as read in the soil data (0 or less: 1 % of the diameter,
// 0.9). D in in / m.
void makeCohesiveTzCurve(TransferCurve& curve, bool usace, bool english, double D,
                         double peakMovement, double residualRatio);
void makeCohesionlessTzCurve(TransferCurve& curve, bool usace, bool english, double D,
                             double peakMovement);

// The tip curve from the tip force Qtip (lb / kN), the diameter (in / m), the
// soil code at the tip, its reference movement (column 17) and friction angle.
void makeTipCurve(TransferCurve& curve, bool usace, bool english, double Qtip, double D,
                  int tipSoilCode, double referenceMovement, double frictionAngle);

// The curve's load at a movement: linear between points, the last value
// beyond the last point.
double sideCurveValueAt(const TransferCurve& curve, double movement);

// Interpolation within a curve at the first point k (1..9) whose movement
// reaches the given one.
inline double curveValueBetweenPoints(const TransferCurve& c, double movement, int k) {
  return c.load[k - 1] + (c.load[k] - c.load[k - 1]) * (movement - c.movement[k - 1]) /
                             (c.movement[k] - c.movement[k - 1]);
}

// sideCurveValueAt for a curve read again and again at nearby movements (the
// passes of the load-settlement iteration). The search for the first point
// whose movement reaches the given one starts where the last search stopped
// and steps up or down from there; on a curve whose movements never decrease
// that finds the point a search from the first point finds, so the value is
// the same to the bit. Any other curve is searched from the first point.
class SideCurveCursor {
 public:
  explicit SideCurveCursor(const TransferCurve& curve) : curve_(&curve) {
    for (int k = 2; k < CurvePointCount; ++k) {
      if (!(curve.movement[k - 1] <= curve.movement[k])) ordered_ = false;
    }
  }
  double valueAt(double movement);

 private:
  // Point k (1..9) reaches the movement: it is that point or lies beyond it.
  bool reaches(int k, double movement) const {
    return movement == curve_->movement[k] || curve_->movement[k] > movement;
  }

  const TransferCurve* curve_;
  bool ordered_ = true;
  int stop_ = 1;  // the point the last search stopped at; 10: beyond the last
};

inline double SideCurveCursor::valueAt(double movement) {
  if (!ordered_) return sideCurveValueAt(*curve_, movement);
  // On ordered movements the points that reach a movement are all those from
  // the first one on (and "beyond the last" stands after them): step down
  // while the point before reaches it too, or up until one does.
  int k = stop_;
  if (k == CurvePointCount || reaches(k, movement)) {
    while (k > 1 && reaches(k - 1, movement)) --k;
  } else {
    while (k < CurvePointCount && !reaches(k, movement)) ++k;
  }
  stop_ = k;
  if (k == CurvePointCount) return curve_->load[CurvePointCount - 1];
  if (movement == curve_->movement[k]) return curve_->load[k];
  return curveValueBetweenPoints(*curve_, movement, k);
}
// The tip curve's force at a movement, proportional beyond the last point.
double tipCurveValueAt(const TransferCurve& curve, double movement);

// Stiffness of the USACE hyperbolic sand curve, psf per inch.
double usaceSandStiffness(double frictionAngle);

}  // namespace zirpo::internal
