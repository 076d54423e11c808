#include "capacity/ApiMethod.h"

#include <algorithm>
#include <cmath>

#include "capacity/Increments.h"
#include "capacity/SideResistance.h"
#include "capacity/TableLookup.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

// The API friction table in SI: the ksf values times 47.8 (not 47.88).
constexpr double ApiTableKpaPerKsf = 47.8;
// A maximum unit friction of exactly 9999 asks for the API sand limit: held
// as typed, or in English typed as 9999 psf and held as 9.999 ksf.
constexpr double ApiSandLimitRequested = 9999.0;
constexpr double ApiSandLimitRequestedPsf = 9.999;

bool asksForApiSandLimit(double maxUnitFriction, bool english) {
  return maxUnitFriction == ApiSandLimitRequested ||
         (english && maxUnitFriction == ApiSandLimitRequestedPsf);
}

// Top and bottom unit side friction of increment i; floors svb of clay.
TopBottom incrementFriction(PileIncrement& inc, bool english) {
  TopBottom f;
  if (!isClayIncrement(inc)) {
    const double delta = inc.property(FrictionAngle) - 5.0;
    const double beta = apiSandBeta(inc.property(EarthPressureCoefficient), inc.property(FrictionAngle));
    const double fd = english ? apiSandFrictionLimit(delta) : apiSandFrictionLimit(delta) * ApiTableKpaPerKsf;
    f.top = std::min(fd, beta * inc.svt);
    f.bottom = std::min(fd, beta * inc.svb);
  } else {
    const double psi = apiClayStrengthRatio(inc);
    f.top = apiClayAlpha(psi) * inc.property(UndisturbedShearStrength);
    f.bottom = f.top;
  }
  return f;
}

// F at node depth z: linear within the increment that holds z, measured from
// its top depth.
double nodeFriction(const AnalysisModel& model, IncrementCursor& cursor, double z) {
  const IncrementSet& set = model.increments;
  const RunArray1<TopBottom, MaxIncrements + 1>& f = model.side.incrementUnitFriction;
  const int j = cursor.at(z).j;
  const PileIncrement& inc = set.at(j);
  return f(j).top + (f(j).bottom - f(j).top) * (z - inc.topDepth) / inc.thickness;
}

}  // namespace

double apiSandBeta(double K, double phi) {
  // Below phi = 5 degrees tan(phi - 5) turns negative; friction never does.
  return std::max(0.0, K * std::tan((phi - 5.0) / DegreesPerRadian));
}

double apiClayStrengthRatio(PileIncrement& inc) {
  const double svb = raiseStoredBottomStress(inc);
  return std::max(StressFloor, inc.property(UndisturbedShearStrength) / svb);
}

double apiSandFrictionLimit(double delta) {
  // Limiting unit shaft friction by delta (API RP-2A 2010), ksf: linear
  // between the points, 1.0 below and 2.4 above.
  constexpr double x[] = {15, 20, 25, 30, 35};
  constexpr double y[] = {1.0, 1.4, 1.7, 2.0, 2.4};
  return interpolateTable(x, y, delta);
}

double apiClayAlpha(double psi) {
  const double alpha = psi > 1.0 ? 0.5 / std::pow(psi, 0.25) : 0.5 / std::sqrt(psi);
  return std::min(1.0, alpha);
}

double apiNodeMaxFriction(double phi, bool english) {
  // Each segment rises by the amount the table states (0.4, 0.3, ...), which
  // is not always the difference of its end values in binary: kept as stated.
  if (english) {
    if (phi <= 20.0) return 1.0;
    if (phi <= 25.0) return 1.0 + 0.4 * (phi - 20.0) / 5.0;
    if (phi <= 30.0) return 1.4 + 0.3 * (phi - 25.0) / 5.0;
    if (phi <= 35.0) return 1.7 + 0.3 * (phi - 30.0) / 5.0;
    if (phi <= 40.0) return 2.0 + 0.4 * (phi - 35.0) / 5.0;
    return 2.4;
  }
  if (phi <= 20.0) return 47.8;
  if (phi <= 25.0) return 47.8 + 19.2 * (phi - 20.0) / 5.0;
  if (phi <= 30.0) return 67.0 + 16.1 * (phi - 25.0) / 5.0;
  if (phi <= 35.0) return 83.1 + 12.4 * (phi - 30.0) / 5.0;
  if (phi <= 40.0) return 95.5 + 19.3 * (phi - 35.0) / 5.0;
  return 114.8;
}

double apiBearingFactor(double delta) {
  constexpr double x[] = {15, 20, 25, 30, 35};
  constexpr double y[] = {8, 12, 20, 40, 50};
  return interpolateTable(x, y, delta);
}

double apiEndBearingLimit(double phi, bool english) {
  // Limiting unit end bearing by phi (API RP-2A 2010): linear between the
  // points, the end values outside.
  constexpr double x[] = {20, 25, 30, 35, 40};
  constexpr double ksf[] = {40, 60, 100, 200, 250};
  constexpr double kpa[] = {1900, 2900, 4800, 9600, 12000};
  return english ? interpolateTable(x, ksf, phi) : interpolateTable(x, kpa, phi);
}

TopBottom apiSandEndBearing(const PileIncrement& inc, double Nq, bool english) {
  const double qmax = inc.property(MaxUnitBearing);
  const double qlim = qmax != NoLimit ? qmax : apiEndBearingLimit(inc.property(FrictionAngle), english);
  return {std::min(qlim, Nq * inc.svt), std::min(qlim, Nq * inc.svb)};
}

void runApiMethod(AnalysisModel& model) {
  IncrementSet& set = model.increments;
  SideResistanceRecords& side = model.side;
  const bool english = model.units.english();
  const int n = set.pileCount;
  const double dv = model.pile.verticalIncrement;
  const double perimeter = pilePerimeter(model.units, model.pile.outsideDiameter);

  for (int i = 1; i <= set.count; ++i) {
    const TopBottom f = incrementFriction(set.at(i), english);
    side.incrementUnitFriction(i) = f;
    side.methodUnitFriction(MethodId::Api)(i) = f;
  }

  // Node friction F(k) at node k, depth (k - 1) dv; none above the zero
  // friction length.
  IncrementCursor cursor(set);
  for (int k = 1; k <= n + 1; ++k) {
    const double z = (k - 1) * dv;
    side.nodeUnitFriction(k) =
        z - model.pile.zeroFrictionLength <= -DepthTolerance ? 0.0 : nodeFriction(model, cursor, z);
  }
  side.nodeDepth(0) = 0.0;
  for (int k = 1; k <= n + 1; ++k) side.nodeDepth(k) = k * dv;

  // Node maximum unit friction Fm(k) from the increment whose top is node k.
  RunArray1<double, MaxNodes> fm;
  fm.resize(n + 1);
  for (int k = 1; k <= n + 1; ++k) {
    PileIncrement& inc = set.at(k);
    if (asksForApiSandLimit(inc.property(MaxUnitFriction), english) && !isClayIncrement(inc)) {
      inc.property(MaxUnitFriction) = apiNodeMaxFriction(inc.property(FrictionAngle), english);
    }
    fm(k) = inc.property(MaxUnitFriction);
  }

  if (model.options.loadingType == 1) {
    const double rt = model.options.tensionReductionFactor;
    for (int k = 1; k <= n + 1; ++k) side.nodeUnitFriction(k) = side.nodeUnitFriction(k) * rt;
  }

  // Side force of interval k (nodes k and k + 1), limited by the node maxima.
  const double h = model.pile.incrementLength * perimeter / 2.0;
  side.sideForceIncrement(0) = 0.0;
  for (int k = 1; k <= n; ++k) {
    const double unlimited = (side.nodeUnitFriction(k) + side.nodeUnitFriction(k + 1)) * h;
    const double limit = (fm(k) + fm(k + 1)) * h;
    side.sideForceIncrement(k) = unlimited - limit <= ForceTolerance ? unlimited : limit;
  }
  // API pairs node k with entry k (not k - 1 as the common closing step does).
  for (int k = 1; k <= n + 1; ++k) {
    side.loadTransferFriction(k) = std::min(side.nodeUnitFriction(k), fm(k));
  }

  accumulateSideResistance(model, MethodId::Api);
}

}  // namespace zirpo::internal
