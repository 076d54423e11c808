#include "capacity/FhwaMethod.h"

#include <algorithm>
#include <cmath>

#include "capacity/SideResistance.h"
#include "capacity/TableLookup.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

// Limiting tip resistance of the Nordlund method: tsf to ksf, and ksf to kPa.
constexpr double KsfPerTsf = 2.0;
// kPa per ksf of the Nordlund tip limit and of the Tomlinson curves.
constexpr double KpaPerKsf = 47.88;

// Nordlund's tip factor alpha_t, curves for r = 20, 30 and 45 (Nordlund 1979;
// FHWA design charts).
constexpr double TipFactorPhi[13] = {20, 20.5, 22.5, 25, 27.5, 30, 32.5, 35, 36.5, 37.5, 40, 42.5, 45};
constexpr double TipFactorCurve[3][13] = {
    {0.365, 0.375, 0.416, 0.470, 0.525, 0.580, 0.637, 0.680, 0.700, 0.715, 0.750, 0.780, 0.800},
    {0.256, 0.267, 0.319, 0.389, 0.400, 0.520, 0.605, 0.670, 0.700, 0.715, 0.750, 0.780, 0.800},
    {0.177, 0.190, 0.242, 0.318, 0.400, 0.490, 0.578, 0.660, 0.700, 0.715, 0.750, 0.780, 0.800}};
constexpr double TipFactorRatio[3] = {20.0, 30.0, 45.0};

// Friction-angle ratio delta / phi by displaced volume, one row per pile type
// (steel pipe, timber, precast concrete, step-taper, uniform taper, H-pile,
// tapered monotube).
constexpr double RatioVolume[13] = {0.08, 0.1, 0.2, 0.3, 0.4, 0.52, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.9};
constexpr double RatioByPileType[7][13] = {
    {0.342, 0.342, 0.342, 0.342, 0.41, 0.476, 0.516, 0.593, 0.652, 0.697, 0.733, 0.763, 0.798},
    {0.404, 0.404, 0.404, 0.404, 0.466, 0.527, 0.562, 0.637, 0.693, 0.734, 0.766, 0.793, 0.825},
    {0.466, 0.466, 0.466, 0.466, 0.525, 0.59, 0.63, 0.708, 0.767, 0.813, 0.848, 0.877, 0.914},
    {0.571, 0.571, 0.571, 0.571, 0.637, 0.699, 0.736, 0.814, 0.873, 0.917, 0.953, 0.985, 1.024},
    {0.801, 0.801, 0.801, 0.801, 0.845, 0.895, 0.925, 0.994, 1.053, 1.11, 1.159, 1.207, 1.27},
    {0.727, 0.747, 0.827, 0.8875, 0.933, 0.972, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98},
    {0.643, 0.643, 0.643, 0.643, 0.696, 0.757, 0.792, 0.86, 0.916, 0.958, 0.994, 1.024, 1.062}};

// K_delta charts for phi = 25, 30, 35 and 40 degrees: by taper angle omega
// (degrees), one column per displaced volume V = 0.1, 1.0 and 10 ft3/ft.
constexpr double KdVolume[3] = {0.1, 1.0, 10.0};
constexpr double Kd25Omega[10] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2};
constexpr double Kd25[3][10] = {
    {0.7, 0.739, 0.817, 0.922, 1.042, 1.194, 1.4, 1.808, 2.322, 2.917},
    {0.85, 0.902, 0.992, 1.085, 1.206, 1.353, 1.536, 1.886, 2.337, 2.917},
    {1.0, 1.05, 1.136, 1.237, 1.349, 1.478, 1.646, 1.944, 2.316, 2.917}};
constexpr double Kd30Omega[14] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 1.9};
constexpr double Kd30[3][14] = {
    {0.85, 1.043, 1.26, 1.551, 2.017, 2.56, 3.18, 4.332, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494},
    {1.15, 1.408, 1.629, 1.958, 2.435, 2.928, 3.444, 4.421, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494},
    {1.45, 1.745, 1.978, 2.339, 2.746, 3.18, 3.638, 4.499, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494}};
constexpr double Kd35Omega[13] = {0, 0.1, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.75, 0.88, 1.0, 1.11, 2.0};
constexpr double Kd35[3][13] = {
    {1.15, 1.47, 2.0, 2.32, 2.9, 4.18, 5.42, 6.81, 8.55, 9.75, 10.18, 10.34, 10.34},
    {1.75, 2.01, 2.59, 2.98, 3.56, 4.66, 5.65, 6.85, 8.55, 9.75, 10.18, 10.34, 10.34},
    {2.35, 2.76, 3.37, 3.72, 4.26, 5.19, 6.08, 7.12, 8.55, 9.75, 10.18, 10.34, 10.34}};
constexpr double Kd40Omega[10] = {0, 0.1, 0.15, 0.22, 0.3, 0.4, 0.43, 0.5, 0.56, 2.0};
constexpr double Kd40[3][10] = {
    {1.7, 5.12, 7.36, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54},
    {3.0, 6.352, 8.0, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54},
    {4.3, 7.04, 8.48, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54}};

// Correction factor C_F by friction angle, one column per ratio delta / phi.
constexpr double CorrectionRatio[7] = {0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4};
constexpr double CorrectionPhi[9] = {14, 18, 22, 26, 30, 34, 38, 42, 45};
constexpr double Correction[7][9] = {
    {0.83, 0.77, 0.71, 0.64, 0.58, 0.5, 0.42, 0.32, 0.24},
    {0.9, 0.85, 0.8, 0.74, 0.69, 0.63, 0.56, 0.49, 0.43},
    {0.95, 0.92, 0.89, 0.85, 0.82, 0.77, 0.72, 0.66, 0.62},
    {0.99, 0.98, 0.97, 0.95, 0.94, 0.92, 0.9, 0.87, 0.84},
    {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.01, 1.02, 1.02, 1.02, 1.03, 1.05, 1.07, 1.09, 1.12},
    {1.02, 1.03, 1.03, 1.04, 1.06, 1.08, 1.1, 1.13, 1.16}};

// Tomlinson's adhesion curves by su = 0, 0.5, ... 4.5 ksf.
constexpr double AdhesionSu[10] = {0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};
constexpr double CurveA1[10] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
constexpr double CurveB1[10] = {1.0, 1.0, 1.0, 1.0, 0.95, 0.875, 0.75, 0.75, 0.75, 0.75};
constexpr double CurveC1[10] = {1.0, 1.0, 0.9, 0.815, 0.68, 0.5, 0.44, 0.4, 0.4, 0.4};
constexpr double CurveA2[10] = {0.7, 0.519, 0.398, 0.334, 0.298, 0.272, 0.246, 0.226, 0.206, 0.186};
constexpr double CurveB2[10] = {0.97, 0.84, 0.746, 0.694, 0.675, 0.656, 0.626, 0.599, 0.568, 0.54};
constexpr double CurveA3[10] = {1.0, 0.984, 0.923, 0.829, 0.688, 0.443, 0.303, 0.245, 0.238, 0.238};
constexpr double CurveB3[10] = {1.0, 1.0, 1.0, 1.0, 0.9, 0.701, 0.502, 0.388, 0.315, 0.299};

// su of the case decision and the adhesion curves, ksf (SI values / 47.88).
constexpr double StiffClaySu = 0.8;
// Areas of the displaced volume: m2 per ft2.
constexpr double SquareMetresPerSquareFoot = 0.0929;
// Pi / 4 of the annulus, and of the full tip.
constexpr double QuarterPiForFullTip = 0.7854;
// A tip area input above this is given.
constexpr double GivenTipAreaForVolume = 0.000001;
// An enhanced end longer than this with an inside diameter below the next
// value is closed.
constexpr double GivenEnhancedEndLength = 0.001;
constexpr double ClosedEnhancedEndDiameter = 0.00001;
// The clay layer's bottom counts towards the penetration when the increment
// bottom lies within this of it (ft / m).
constexpr double LayerBottomReach = 0.95;
// The record top before any pair of soil records is found (English).
constexpr double RecordTopBeforeAnyPair = -0.1;

template <std::size_t Count>
double kdOfChart(const double (&omegaPoints)[Count], const double (&chart)[3][Count], double omega,
                 double V) {
  const double column[3] = {interpolateTable(omegaPoints, chart[0], omega),
                            interpolateTable(omegaPoints, chart[1], omega),
                            interpolateTable(omegaPoints, chart[2], omega)};
  return interpolateTable(KdVolume, column, V);
}

double kdOfChartNumber(int chart, double omega, double V) {
  switch (chart) {
    case 0:
      return kdOfChart(Kd25Omega, Kd25, omega, V);
    case 1:
      return kdOfChart(Kd30Omega, Kd30, omega, V);
    case 2:
      return kdOfChart(Kd35Omega, Kd35, omega, V);
    default:
      return kdOfChart(Kd40Omega, Kd40, omega, V);
  }
}

// Tomlinson case of the following clay increments: none yet (0), or 1 to 3.
constexpr int NoCase = 0;
constexpr int StiffClayAlone = 3;

bool isFhwaSand(const PileIncrement& inc) { return inc.property(SoilType) <= 1.0; }

// Displaced volume V of the pile per unit length (ft3/ft) over a sand increment.
double displacedVolume(const AnalysisModel& model, const PileIncrement& inc, int plugMark) {
  const PileData& pile = model.pile;
  const UnitSystem& units = model.units;
  // Areas in ft2: in2 / 144, or mm2 / 1e6 (m2) / 0.0929.
  auto inSquareFeet = [&](double lengthUnitArea) {
    return units.english() ? lengthUnitArea : lengthUnitArea / SquareMetresPerSquareFoot;
  };
  const double D = pile.outsideDiameter;
  const double ID = pile.insideDiameter;
  const double annulus = inSquareFeet(units.areaInLengthUnit((D * D - ID * ID) * QuarterPiForForces));
  const double fullTip = inSquareFeet(units.areaInLengthUnit(D * D * QuarterPiForFullTip));
  double V = pile.tipArea < GivenTipAreaForVolume ? annulus : inSquareFeet(pile.tipArea);
  if (plugMark == 1) V = fullTip;
  if (plugMark == 2) V = annulus;
  if (pile.enhancedEndLength > GivenEnhancedEndLength &&
      pile.enhancedEndInsideDiameter < ClosedEnhancedEndDiameter) {
    if (pile.taperAngle <= 0.0) {
      V = fullTip;
    } else {
      const double Dt = units.diameterInLengthUnit(D) -
                        2.0 * std::tan(RadiansPerDegree * pile.taperAngle) *
                            (pile.stickupLength + inc.bottomDepth);
      V = inSquareFeet(Dt * Dt * QuarterPiForFullTip);
    }
  }
  if (pile.pileType == 6 && pile.tipArea > GivenTipAreaForVolume) V = inSquareFeet(pile.tipArea);
  return V;
}

// Nordlund (1979): f = sv C_F K_delta sin(delta + omega) / cos(omega).
TopBottom nordlundSandFriction(const AnalysisModel& model, const PileIncrement& inc, int plugMark) {
  const double phi = inc.property(FrictionAngle);
  const double omega = model.pile.taperAngle;
  const double V = displacedVolume(model, inc, plugMark);
  const double ratio = fhwaFrictionRatio(V, model.pile.pileType);
  const double delta = ratio * phi;
  const double CF = fhwaCorrectionFactor(ratio, phi);
  const double Kd = fhwaKdelta(phi, omega, V);
  const double factor = CF * std::sin((delta + omega) / DegreesPerRadian) * Kd /
                        std::cos(omega / DegreesPerRadian);
  return {inc.svt * factor, inc.svb * factor};
}

// The clay layer of a clay increment and the penetration into the clay,
// carried from clay increment to clay increment.
struct ClayPenetration {
  double recordTop = 0.0;     // Zt
  double recordBottom = 0.0;  // Zb
  double sum = 0.0;           // S, never reset within the method
};

// Penetration ratio r of a clay increment into its clay layer.
double penetrationRatio(const AnalysisModel& model, const PileIncrement& inc, ClayPenetration& p) {
  const SoilProfile& soil = model.soil;
  const PileData& pile = model.pile;
  const double zb = inc.bottomDepth;
  if (model.units.english()) p.recordTop = RecordTopBeforeAnyPair;
  for (int u = 1; u < soil.count; ++u) {
    if (soil.layer(u).depth < zb && zb <= soil.layer(u + 1).depth) {
      p.recordTop = soil.layer(u).depth;
      p.recordBottom = soil.layer(u + 1).depth;
      break;
    }
  }
  if (std::fabs(p.recordBottom - zb) < LayerBottomReach) p.sum = p.sum + (p.recordBottom - p.recordTop);
  const double Le = std::min(p.recordBottom, pile.embeddedLength);
  const double Davg = model.units.diameterInLengthUnit(pile.outsideDiameter) -
                      std::tan(RadiansPerDegree * pile.taperAngle) *
                          (p.recordTop + p.recordBottom + 2.0 * pile.stickupLength);
  return (p.sum - p.recordTop + Le) / Davg;
}

// Perimeter of node interval k (ft / m): the taper narrows the pile below
// the lower node of the interval.
double intervalPerimeter(const AnalysisModel& model, int k) {
  const PileData& pile = model.pile;
  if (pile.taperAngle <= 0.0) return pilePerimeter(model.units, pile.outsideDiameter);
  const double D = model.units.diameterInLengthUnit(pile.outsideDiameter);
  return (D - 2.0 * std::tan(RadiansPerDegree * pile.taperAngle) *
                  (model.side.nodeDepth(k) + pile.stickupLength)) *
         PiForPerimeter;
}

}  // namespace

double fhwaFrictionRatio(double V, int pileType) {
  const int row = pileType >= 1 && pileType <= 7 ? pileType - 1 : 0;
  return interpolateTable(RatioVolume, RatioByPileType[row], V);
}

double fhwaKdelta(double phi, double omega, double V) {
  if (phi < 25.0) return kdOfChartNumber(0, omega, V);
  if (phi >= 40.0) return kdOfChartNumber(3, omega, V);
  // Between the two bounding charts, linear in phi.
  const int lower = phi < 30.0 ? 0 : (phi < 35.0 ? 1 : 2);
  const double phiLower = 25.0 + 5.0 * lower;
  const double a = kdOfChartNumber(lower, omega, V);
  const double b = kdOfChartNumber(lower + 1, omega, V);
  return a + (b - a) * (phi - phiLower) / 5.0;
}

double fhwaCorrectionFactor(double ratio, double phi) {
  double column[7];
  for (int c = 0; c < 7; ++c) column[c] = interpolateTable(CorrectionPhi, Correction[c], phi);
  return interpolateTable(CorrectionRatio, column, ratio);
}

bool tomlinsonAlpha(int tomlinsonCase, double su, double r, double& alpha) {
  auto at = [su](const double (&curve)[10]) { return interpolateTable(AdhesionSu, curve, su); };
  switch (tomlinsonCase) {
    case 1: {
      const double A1 = at(CurveA1);
      const double B1 = at(CurveB1);
      const double C1 = at(CurveC1);
      if (r < 10.0) alpha = A1;
      else if (r < 20.0) alpha = B1 + (20.0 - r) * (A1 - B1) / 10.0;
      else if (r < 40.0) alpha = C1 + (40.0 - r) * (B1 - C1) / 20.0;
      else alpha = C1;
      return true;
    }
    case 2: {
      const double A2 = at(CurveA2);
      const double B2 = at(CurveB2);
      if (r < 10.0) alpha = A2;
      else if (r < 20.0) alpha = A2 + (r - 10.0) * (B2 - A2) / 10.0;
      else alpha = B2;
      return true;
    }
    case 3: {
      const double A3 = at(CurveA3);
      const double B3 = at(CurveB3);
      if (r < 10.0) alpha = A3;
      else if (r < 40.0) alpha = A3 + (r - 10.0) * (B3 - A3) / 30.0;
      else alpha = B3;
      return true;
    }
    default:
      return false;
  }
}

double nordlundBearingFactor(double phi) {
  constexpr double x[] = {15, 17.5, 20, 22.5, 25, 27.5, 30, 32.5, 35, 37.5, 40, 42.5, 45};
  constexpr double y[] = {4.8, 6.2, 8.2, 12, 15, 21, 30, 43, 64, 98, 160, 265, 475};
  return interpolateTable(x, y, phi);
}

double limitingTipResistance(double phi) {
  constexpr double x[] = {30, 31.25, 32.5, 33.75, 35, 36.25, 37.5, 38.75, 40, 41.25, 42.5, 43.75};
  constexpr double y[] = {6.66, 11.25, 20, 32.5, 53.8, 81.3, 117.5, 159.5, 208.8, 262.5, 318.8, 368.8};
  return interpolateTable(x, y, phi);
}

double nordlundTipFactor(double phi, double r) {
  // Curve of the embedment ratio: r = 20 below 30, r = 30 below 45, else r = 45.
  const int selected = r < 30.0 ? 0 : (r < 45.0 ? 1 : 2);
  const double a1 = interpolateTable(TipFactorPhi, TipFactorCurve[selected], phi);
  if (selected < 2 && r > 20.0) {
    const double a2 = interpolateTable(TipFactorPhi, TipFactorCurve[selected + 1], phi);
    const double rs = TipFactorRatio[selected];
    const double rn = TipFactorRatio[selected + 1];
    return a2 + (rn - r) * (a1 - a2) / (rn - rs);
  }
  return a1;
}

TopBottom fhwaSandEndBearing(const AnalysisModel& model, const PileIncrement& inc) {
  const bool english = model.units.english();
  const double phi = inc.property(FrictionAngle);
  const double d = model.units.diameterInLengthUnit(model.pile.outsideDiameter);
  const double r = model.pile.embeddedLength / d;
  const double at = nordlundTipFactor(phi, r);
  const double NqPrime = nordlundBearingFactor(phi);
  const double qL = english ? limitingTipResistance(phi) * KsfPerTsf
                            : limitingTipResistance(phi) * KsfPerTsf * KpaPerKsf;
  const double cap = std::min(inc.property(MaxUnitBearing), qL);
  return {std::min(cap, at * NqPrime * inc.svt), std::min(cap, at * NqPrime * inc.svb)};
}

void runFhwaMethod(AnalysisModel& model) {
  const IncrementSet& set = model.increments;
  FhwaRecords& fhwa = model.fhwa;
  const bool english = model.units.english();
  const RunArray1<std::int32_t, MaxNodes>& plugMark = model.table.tipControlMark(MethodId::Fhwa);

  // Unit side friction of every increment.
  int tomlinsonCase = NoCase;
  double alpha = 0.0;  // kept where no curve applies
  ClayPenetration penetration;
  for (int i = 1; i <= set.count; ++i) {
    const PileIncrement& inc = set.at(i);
    if (isFhwaSand(inc)) {
      const int mark = i <= set.nodeCount ? plugMark(i) : 0;
      const TopBottom f = nordlundSandFriction(model, inc, mark);
      fhwa.incrementUnitFriction(i) = f;
      model.side.methodUnitFriction(MethodId::Fhwa)(i) = f;
      tomlinsonCase = NoCase;
      continue;
    }
    const double r = penetrationRatio(model, inc, penetration);
    if (tomlinsonCase == NoCase && set.count > 2 && i > 1) {
      const PileIncrement& above = set.at(i - 1);
      const double suAbove = english ? above.property(UndisturbedShearStrength)
                                     : above.property(UndisturbedShearStrength) / KpaPerKsf;
      tomlinsonCase = isFhwaSand(above) ? 1 : (suAbove >= StiffClaySu ? 3 : 2);
    }
    // Property 17 doubles as the user's choice of the case; a value that
    // names no case (a tip reference movement) leaves it as it is.
    const double chosen = inc.property(TipReferenceMovement);
    if (chosen > 0.0 && chosen < 4.0 && static_cast<int>(chosen) >= 1) {
      tomlinsonCase = static_cast<int>(chosen);
    }
    // Nothing above to decide by: this increment alone is taken as clay
    // without other strata above; the case stays open, so the next clay
    // increment finds its case from this one.
    const int caseHere = tomlinsonCase == NoCase ? StiffClayAlone : tomlinsonCase;
    const double su = inc.property(UndisturbedShearStrength);
    tomlinsonAlpha(caseHere, english ? su : su / KpaPerKsf, r, alpha);
    fhwa.incrementUnitFriction(i) = {alpha * su, alpha * su};
    const double adhesionRemolded = alpha * inc.property(RemoldedShearStrength);
    model.side.methodUnitFriction(MethodId::Fhwa)(i) = {adhesionRemolded, adhesionRemolded};
  }

  // Node friction F(k) and its limit G(k), the maximum unit friction of the
  // increment whose top is the node.
  const int n = set.pileCount;
  NodeValues& F = fhwa.nodeUnitFriction;
  computeNodeFriction(model, fhwa.incrementUnitFriction, F);
  for (int k = 1; k <= n + 1; ++k) fhwa.nodeFrictionLimit(k) = set.at(k).property(MaxUnitFriction);
  const NodeValues& G = fhwa.nodeFrictionLimit;

  // Side forces, limited at the nodes; the reduction for tension leaves the
  // pile head node as it is.
  NodeValues& Qs = fhwa.cumulativeSideResistance;
  NodeValues& QsF = model.side.factoredSideResistance;
  NodeValues& retained = model.side.methodSideResistance(MethodId::Fhwa);
  const bool tension = model.options.loadingType == 1;
  const double rt = model.options.tensionReductionFactor;
  const double dz = model.pile.incrementLength;
  const std::int32_t sw = model.options.factoredSideFriction;
  fhwa.sideForceIncrement(0) = 0.0;
  fhwa.sideForceLimit(0) = 0.0;
  Qs(0) = 0.0;
  QsF(0) = 0.0;
  for (int k = 1; k <= n; ++k) {
    const double p = intervalPerimeter(model, k);
    if (tension) F(k + 1) = F(k + 1) * rt;
    const double dG = (G(k) + G(k + 1)) / 2.0 * dz * p;
    double dQ = (F(k) + F(k + 1)) / 2.0 * dz * p;
    F(k + 1) = std::min(F(k + 1), G(k + 1));
    if (dQ - dG > ForceTolerance) dQ = dG;
    fhwa.sideForceLimit(k) = dG;
    fhwa.sideForceIncrement(k) = dQ;
    Qs(k) = Qs(k - 1) + dQ;
    QsF(k) = QsF(k - 1) + dQ * set.at(k + 1).property(LrfdFactorFriction);
    if (sw == 0) retained(k) = Qs(k);
    if (sw == 1) retained(k) = QsF(k);
  }
  for (int k = 1; k <= n; ++k) Qs(k) = QsF(k);

  // The result table prints the factored sum above each node.
  MethodResult& result = model.results(MethodId::Fhwa);
  for (int k = 1; k <= n + 1; ++k) {
    result.sideResistance(k) = Qs(k - 1);
    result.nodeFriction(k) = F(k);
  }
}

}  // namespace zirpo::internal
