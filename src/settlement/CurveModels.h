#pragma once

#include "model/AnalysisModel.h"

namespace zirpo {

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
// The tip curve's force at a movement, proportional beyond the last point.
double tipCurveValueAt(const TransferCurve& curve, double movement);

// Stiffness of the USACE hyperbolic sand curve, psf per inch.
double usaceSandStiffness(double frictionAngle);

}  // namespace zirpo
