#include "capacity/LambdaMethod.h"

#include <algorithm>
#include <cmath>

#include "capacity/Increments.h"
#include "capacity/SideResistance.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

constexpr double LambdaFloor = 0.14;
// cm / sm from which the stiff-clay line of lambda applies.
constexpr double StrengthRatioBreak = 0.4;
// An interval friction below this takes the friction of the interval above.
constexpr double NoIntervalFriction = 0.0000001;
// Compressibility number PI = k D z^2 cm / (A x 0.1 in E) in English, with
// A in in2 and E in psi; (A x 2.54 mm E) in SI, A in mm2 and E in kPa. The
// constants carry pi and the unit factors.
constexpr double CompressibilityEnglish = 3141.59;
constexpr double CompressibilitySi = 3141590.0;
constexpr double ReferenceMovementEnglish = 0.1;  // in
constexpr double ReferenceMovementSi = 2.54;      // mm
// A tip area input above this is given.
constexpr double GivenTipArea = 0.0001;

// Strength value c of every increment: K (svt + svb) / 2 tan(phi) in sand,
// su in clay; 0 above the zero friction length.
void strengthValues(AnalysisModel& model, RunArray1<double, MaxIncrements + 1>& c) {
  IncrementSet& set = model.increments;
  for (int i = 1; i <= set.count; ++i) {
    PileIncrement& inc = set.at(i);
    if (isClayIncrement(inc)) {
      c(i) = inc.property(UndisturbedShearStrength);
      continue;
    }
    if (inc.property(EarthPressureCoefficient) == 0.0) inc.property(EarthPressureCoefficient) = 1.0;
    c(i) = inc.property(EarthPressureCoefficient) * (inc.svt + inc.svb) / 2.0 *
           std::tan(inc.property(FrictionAngle) / DegreesPerRadian);
  }
  const double zfl = model.pile.zeroFrictionLength;
  double bottom = 0.0;
  for (int i = 1; i <= set.count; ++i) {
    bottom = bottom + set.at(i).thickness;
    if (zfl - bottom > DepthTolerance) {
      c(i) = 0.0;
      continue;
    }
    if (std::fabs(bottom - zfl) <= DepthTolerance) c(i) = 0.0;
    break;
  }
}

// Tip area A of the compressibility number, in2 (English) or mm2 (SI).
double compressibilityArea(const AnalysisModel& model) {
  const PileData& pile = model.pile;
  if (pile.tipArea > GivenTipArea) return model.units.english() ? pile.tipArea * 144.0 : pile.tipArea * 1000000.0;
  const double D = pile.outsideDiameter;
  const double Di = pile.enhancedEndInsideDiameter;
  return QuarterPiForForces * (D * D - Di * Di);
}

struct Means {
  double sm = 0.0;  // mean effective vertical stress over the penetration
  double cm = 0.0;  // mean strength value
};

// Integrals of the stress and of the strength value over the increments above
// increment i, summed from the ground surface down.
struct IntegralsAbove {
  explicit IntegralsAbove(int increments) {
    stress.resize(increments + 1);
    strength.resize(increments + 1);
  }
  RunArray1<double, MaxIncrements + 1> stress;    // TH (svt + svb) / 2 of 1..i-1
  RunArray1<double, MaxIncrements + 1> strength;  // c TH of 1..i-1
};

void integralsAbove(const IncrementSet& set, const RunArray1<double, MaxIncrements + 1>& c,
                    IntegralsAbove& sums) {
  sums.stress(1) = 0.0;
  sums.strength(1) = 0.0;
  for (int i = 2; i <= set.count; ++i) {
    const PileIncrement& above = set.at(i - 1);
    sums.stress(i) = sums.stress(i - 1) + above.thickness * (above.svt + above.svb) / 2.0;
    sums.strength(i) = sums.strength(i - 1) + c(i - 1) * above.thickness;
  }
}

Means meansAt(const AnalysisModel& model, const RunArray1<double, MaxIncrements + 1>& c,
              const IntegralsAbove& sums, IncrementCursor& cursor, double z) {
  const IncrementSet& set = model.increments;
  const IncrementLocation at = cursor.at(z);
  const PileIncrement& first = set.at(1);
  if (at.inFirstIncrement) {
    const double s = first.svt + (first.svb - first.svt) * z / first.thickness;
    return {(s + first.svt) / 2.0, c(1)};
  }
  const int j = at.j;
  const PileIncrement& inc = set.at(j);
  const double r = z - at.cumulativeAbove;
  const double s = inc.svt + (inc.svb - inc.svt) * r / inc.thickness;
  return {(sums.stress(j) + (s + inc.svt) * r / 2.0) / z, (sums.strength(j) + c(j) * r) / z};
}

}  // namespace

double lambdaFactor(double PI, double cm, double sm) {
  if (!(PI > 0.0)) return 0.0;
  // sm is 0 only at the ground surface, where PI is 0 too; a positive cm over
  // no stress counts as a strong ratio.
  const bool strong = sm > 0.0 ? cm / sm >= StrengthRatioBreak : cm > 0.0;
  const double lambda = strong ? 0.232 - 0.032 * std::log(PI) : 0.178 - 0.016 * std::log(PI);
  return std::max(LambdaFloor, lambda);
}

void runLambdaMethod(AnalysisModel& model) {
  const IncrementSet& set = model.increments;
  const bool english = model.units.english();
  RunArray1<double, MaxIncrements + 1> c;
  c.resize(set.count + 1);
  strengthValues(model, c);
  IntegralsAbove sums(set.count);
  integralsAbove(set, c, sums);
  IncrementCursor cursor(set);

  const int n = set.pileCount;
  const double P = pilePerimeter(model.units, model.pile.outsideDiameter);
  const double dz = model.pile.incrementLength;
  const double dv = model.pile.verticalIncrement;
  const double D = model.pile.outsideDiameter;
  const double A = compressibilityArea(model);
  const double E = model.pile.modulus;
  const bool tension = model.options.loadingType == 1;
  const double rt = model.options.tensionReductionFactor;

  MethodResult& result = model.results(MethodId::Lambda);
  NodeValues& FL = result.nodeFriction;
  NodeValues& QL = result.sideResistance;
  NodeValues& retained = model.side.methodSideResistance(MethodId::Lambda);
  QL(0) = 0.0;
  for (int k = 1; k <= n + 1; ++k) {
    const double z = (k - 1) * dv;
    const Means m = meansAt(model, c, sums, cursor, z);
    const double PI = english ? CompressibilityEnglish * D * z * z * m.cm / (A * ReferenceMovementEnglish * E)
                              : CompressibilitySi * D * z * z * m.cm / (A * ReferenceMovementSi * E);
    const double Qt = lambdaFactor(PI, m.cm, m.sm) * (2.0 * m.cm + m.sm) * P * z;

    double o = k == 1 ? Qt / (P * dz) : (Qt - QL(k - 1)) / (P * dz);
    if (k >= 2 && o < NoIntervalFriction) o = FL(k - 1);
    const double f = std::min(set.at(k).property(MaxUnitFriction), o);
    QL(k) = QL(k - 1) + P * dz * f;
    if (!tension) {
      FL(k) = f;
    } else {
      QL(k) = QL(k) * rt;
      FL(k) = (QL(k) - QL(k - 1)) / (P * dz);
      if (k >= 2 && FL(k) < NoIntervalFriction) FL(k) = FL(k - 1);
    }
    retained(k) = QL(k);
  }

  // LRFD factors on unit friction, each interval with the increment below it.
  double previous = 0.0;  // QL(k - 1) before factoring
  for (int k = 1; k <= n + 1; ++k) {
    const double unfactored = QL(k);
    const double lrfd = set.at(k).property(LrfdFactorFriction);
    QL(k) = k == 1 ? unfactored * lrfd : QL(k - 1) + (unfactored - previous) * lrfd;
    previous = unfactored;
    if (model.options.factoredSideFriction == 1) retained(k) = QL(k);
  }
}

}  // namespace zirpo::internal
