#include "capacity/CapacityTable.h"

#include <algorithm>
#include <cmath>

#include "capacity/ApiMethod.h"
#include "capacity/EndBearing.h"
#include "capacity/Increments.h"
#include "capacity/SideResistance.h"
#include "model/Constants.h"

namespace zirpo::internal {
namespace {

using PointArray = RunArray1<double, 2 * MaxIncrements + 2>;
using IncrementArray = RunArray1<double, MaxIncrements + 1>;

// Diameters, areas and lengths below these are "none".
constexpr double OpenTipDiameter = 0.0001;      // Di, in / mm
constexpr double GivenTipArea = 0.0001;         // At, ft2 / m2
constexpr double SolidSection = 0.0000000001;   // ID, in / mm
constexpr double GivenSectionArea = 0.000001;   // Ac for the material area
constexpr double DisplacingSectionArea = 0.00001;  // Ac for the full-section buoyancy
constexpr double GivenEnhancedEnd = 0.0001;     // Le, ft / m
constexpr double AveragingWindowTop = 0.0001;   // ft / m below ground
// Shallowest water table for the buoyancy of the pile: shallower ones lie at 0.1.
constexpr double ShallowWaterTable = 1.0;
constexpr double WaterTableAtSurface = 0.1;

// Unit weight of water, kcf / kN/m3.
constexpr double WaterUnitWeightEnglish = 0.0624;
constexpr double WaterUnitWeightSi = 9.8;

// A point record read at depth x: linear between the top and bottom values of
// the increment that holds x (found at `at`).
double readAtDepth(const PointArray& values, const IncrementSet& set, const IncrementLocation& at,
                   double x) {
  const double top = values(2 * at.j - 1);
  const double bottom = values(2 * at.j);
  return top + (bottom - top) * (x - at.cumulativeAbove) / set.at(at.j).thickness;
}

// Inside friction of the soil plug, unit values at every point: the method's
// own unit friction where its row says so, otherwise the API RP-2A (2010)
// rules with the remolded strength in clay.
TopBottom plugUnitFriction(const AnalysisModel& model, PileIncrement& inc, int i, MethodId id,
                           bool ownFriction) {
  const TopBottom& own = model.side.methodUnitFriction(id)(i);
  if (isClayIncrement(inc)) {
    // The stress floor stays in the stress record whatever the method.
    const double psi = apiClayStrengthRatio(inc);
    if (ownFriction) return {own.top, own.top};
    const double f = apiClayAlpha(psi) * inc.property(RemoldedShearStrength);
    return {f, f};
  }
  // Sand: beta sv, limited by FMAX.
  if (ownFriction) return own;
  const double beta = apiSandBeta(inc.property(EarthPressureCoefficient), inc.property(FrictionAngle));
  const double fmax = inc.property(MaxUnitFriction);
  return {std::min(fmax, beta * inc.svt), std::min(fmax, beta * inc.svb)};
}

// Inside diameter at the tip: that of the enhanced end section, none on a
// closed-ended pile whatever its section gives.
double tipInsideDiameter(const PileData& pile) {
  return pile.tipCondition == 1 ? 0.0 : pile.enhancedEndInsideDiameter;
}

// End-bearing force at every point: on the given tip area, or on the annulus
// between D and Di (the full section on a closed-ended pile). The unit end
// bearing is replaced by the cone resistance where the cone methods and the
// user method take the annulus bearing on an open-ended pile.
void computeEndBearingForce(AnalysisModel& model, MethodId id) {
  const PileData& pile = model.pile;
  const double D = pile.outsideDiameter;
  const double Di = tipInsideDiameter(pile);
  const bool coneAnnulus = methodRow(id).coneAnnulusBearing && Di > OpenTipDiameter;
  const double blowCountConstant = endBearingBlowCountConstant(model.units);
  // Points 2i and 2i + 1 both read increment i + 1: its cone resistance is
  // resolved once for the two.
  int resolvedIncrement = 0;
  double resolvedCone = 0.0;
  for (int p = 1; p <= 2 * model.increments.count; ++p) {
    double q = model.table.unitEndBearing(p);
    if (coneAnnulus) {
      const int i = (p + 1) / 2;
      const int increment = p % 2 == 1 ? i : i + 1;
      if (increment != resolvedIncrement) {
        resolvedCone = resolveConeResistance(model, increment, blowCountConstant);
        resolvedIncrement = increment;
      }
      q = resolvedCone;
    }
    model.table.endBearingForce(p) =
        pile.tipArea > GivenTipArea
            ? q * pile.tipArea
            : model.units.areaInLengthUnit(QuarterPiForForces * q * (D * D - Di * Di));
  }
}

// Unit friction inside the pile and its cumulative force profile.
void computePlugFriction(AnalysisModel& model, MethodId id) {
  CapacityTableRecords& table = model.table;
  const double Di = model.pile.enhancedEndInsideDiameter;
  const double lengthDivisor = model.units.smallLengthsPerLength();
  const bool ownFriction = methodRow(id).ownInsideFriction;
  table.plugFrictionProfile(1) = 0.0;
  for (int i = 1; i <= model.increments.count; ++i) {
    PileIncrement& inc = model.increments.at(i);
    const TopBottom f = plugUnitFriction(model, inc, i, id, ownFriction);
    table.plugUnitFriction(2 * i - 1) = f.top;
    table.plugUnitFriction(2 * i) = f.bottom;
    const double bottom = table.plugFrictionProfile(2 * i - 1) +
                          inc.thickness * (PiForPerimeter / 2.0) * Di * (f.top + f.bottom) / lengthDivisor;
    table.plugFrictionProfile(2 * i) = bottom;
    table.plugFrictionProfile(2 * i + 1) = bottom;
  }
  if (model.options.plugCondition == 2) table.plugFrictionProfile.fill(0.0);
}

// Inside friction over the enhanced end length Le above every node, its step
// from node to node, and the annulus force at every node.
void computeNodePlugValues(AnalysisModel& model) {
  CapacityTableRecords& table = model.table;
  const IncrementSet& set = model.increments;
  const double dv = model.pile.verticalIncrement;
  const double Le = model.pile.enhancedEndLength;
  IncrementCursor atNode(set);
  IncrementCursor aboveEnhancedEnd(set);
  for (int k = 1; k <= set.nodeCount; ++k) {
    const double z = (k - 1) * dv;
    // Both records at the node are read in the one increment found for it.
    const IncrementLocation node = k == 1 ? IncrementLocation{} : atNode.at(z);
    const double f1 = k == 1 ? 0.0 : readAtDepth(table.plugFrictionProfile, set, node, z);
    const double f2 = z - Le > DepthTolerance
                          ? readAtDepth(table.plugFrictionProfile, set, aboveEnhancedEnd.at(z - Le), z - Le)
                          : 0.0;
    table.enhancedEndFriction(k) = f1 - f2;
    table.enhancedEndStep(k) =
        k == 1 ? table.enhancedEndFriction(1) : table.enhancedEndFriction(k) - table.enhancedEndFriction(k - 1);
    table.nodeAnnulusBearing(k) =
        k == 1 ? table.endBearingForce(1) : readAtDepth(table.endBearingForce, set, node, z);
  }
  for (int k = 0; k <= set.nodeCount; ++k) {
    table.coreFriction(k) = 0.0;
    table.coreLength(k) = 0.0;
  }
}

// Full-section tip forces, their cap and their integrals over the increments
// above each one: the table records every table step rewrites.
struct FullSectionForces {
  explicit FullSectionForces(CapacityTableRecords& table)
      : QT(table.fullSectionForce),
        QM(table.capForce),
        BIabove(table.forceIntegralAbove),
        MIabove(table.capIntegralAbove) {}
  PointArray& QT;         // force at the top (2i - 1) and bottom (2i) of increment i
  IncrementArray& QM;     // cap force QMAX A
  // With BI the integral of QT over an increment and MI that of QM:
  IncrementArray& BIabove;  // BI(1) + ... + BI(i - 1), summed from the top
  IncrementArray& MIabove;  // MI(1) + ... + MI(i - 1)
};

double fullSectionTipArea(const AnalysisModel& model) {
  const PileData& pile = model.pile;
  double dt = model.units.diameterInLengthUnit(pile.outsideDiameter);
  if (pile.taperAngle > 0.0) {
    dt = dt - (pile.stickupLength + pile.embeddedLength) * 2.0 * std::tan(pile.taperAngle * RadiansPerDegree);
  }
  return pile.tipArea > GivenTipArea ? pile.tipArea : QuarterPiForForces * dt * dt;
}

void computeFullSectionForces(AnalysisModel& model, MethodId id, FullSectionForces& f) {
  const double A = fullSectionTipArea(model);
  const bool annulusFloor = methodRow(id).annulusFloorsFullSection;
  const CapacityTableRecords& table = model.table;
  // Running sums in the order of a sum from the ground surface down.
  f.BIabove(1) = 0.0;
  f.MIabove(1) = 0.0;
  for (int i = 1; i <= model.increments.count; ++i) {
    const PileIncrement& inc = model.increments.at(i);
    for (int p = 2 * i - 1; p <= 2 * i; ++p) {
      f.QT(p) = table.unitEndBearing(p) * A;
      // ICP-05: never less than the annulus force at the same point.
      if (annulusFloor) f.QT(p) = std::max(f.QT(p), table.endBearingForce(p));
    }
    f.QM(i) = inc.property(MaxUnitBearing) * A;
    const double BI = (f.QT(2 * i - 1) + f.QT(2 * i)) / 2.0 * inc.thickness;
    const double MI = f.QM(i) * inc.thickness;
    if (i < model.increments.count) {
      f.BIabove(i + 1) = f.BIabove(i) + BI;
      f.MIabove(i + 1) = f.MIabove(i) + MI;
    }
  }
}

// Integrals of the tip force (IB) and of the cap force (IM) from the ground
// surface down to depth x.
struct ForceIntegrals {
  double IB = 0.0;
  double IM = 0.0;
};

ForceIntegrals integrateTo(const IncrementSet& set, const FullSectionForces& f,
                           IncrementCursor& cursor, double x) {
  const IncrementLocation at = cursor.at(x);
  const int j = at.j;
  const double o = x - at.cumulativeAbove;
  ForceIntegrals sum{f.BIabove(j), f.MIabove(j)};
  const double QTx = f.QT(2 * j - 1) + (f.QT(2 * j) - f.QT(2 * j - 1)) * o / set.at(j).thickness;
  sum.IB = sum.IB + (f.QT(2 * j - 1) + QTx) / 2.0 * o;
  sum.IM = sum.IM + f.QM(j) * o;
  return sum;
}

// Full-section tip resistance averaged from 1.5 D above to 1.5 D below every
// node, capped by the averaged QMAX force. Above ground the zone counts as 0,
// and the division stays by 3 D.
void computeTipResistance(AnalysisModel& model, MethodId id) {
  FullSectionForces f(model.table);
  computeFullSectionForces(model, id, f);
  const IncrementSet& set = model.increments;
  const double D = model.units.diameterInLengthUnit(model.pile.outsideDiameter);
  const double dv = model.pile.verticalIncrement;
  ForceIntegrals above;  // node 1: 0; kept while the window top is above ground
  IncrementCursor windowTop(set);
  IncrementCursor windowBottom(set);
  for (int k = 1; k <= set.nodeCount; ++k) {
    const double z = (k - 1) * dv;
    const double top = z - 1.5 * D;
    if (top >= AveragingWindowTop) above = integrateTo(set, f, windowTop, top);
    const ForceIntegrals below = integrateTo(set, f, windowBottom, z + 1.5 * D);
    double T = (below.IB - above.IB) / (3.0 * D);
    const double cap = (below.IM - above.IM) / (3.0 * D);
    if (T - cap > ForceTolerance) T = cap;
    model.table.tipResistance(k) = T;
  }
}

// End-bearing column, tip-control mark, core friction and core length.
void computeEndBearingColumn(AnalysisModel& model, MethodId id) {
  CapacityTableRecords& table = model.table;
  const PileData& pile = model.pile;
  const IncrementSet& set = model.increments;
  const double dv = pile.verticalIncrement;
  const bool tension = model.options.loadingType == 1;
  const std::int32_t plug = model.options.plugCondition;
  const bool fullSection = pile.tipCondition == 1 || pile.insideDiameter < SolidSection;
  const bool closedEnhancedEnd =
      pile.enhancedEndInsideDiameter < OpenTipDiameter && pile.enhancedEndLength > GivenEnhancedEnd;
  const MethodRow& method = methodRow(id);

  // Water table for the buoyancy of the pile, stored back for the rest of the run.
  if (model.soil.submergedDepth < ShallowWaterTable) model.soil.submergedDepth = WaterTableAtSurface;
  const double waterTable = model.soil.submergedDepth;
  const PileWeightRates weightRates = pileWeightRates(model);

  for (int k = 1; k <= set.nodeCount; ++k) {
    const double z = (k - 1) * dv;
    const double zPrevious = (k - 2) * dv;
    const double T = table.tipResistance(k);
    const PileSelfWeight W = pileSelfWeight(weightRates, z, waterTable);
    double column = T;
    std::int32_t mark = 1;

    if (fullSection) {
      if (tension) column = W.section + W.stickup;
    } else {
      const double step = table.enhancedEndStep(k);
      const double R = k == 1 ? table.nodeAnnulusBearing(1)
                              : table.coreFriction(k - 1) + step + table.nodeAnnulusBearing(k);
      if (R - T <= ForceTolerance || plug == 2) {
        // The soil cores: the tip takes the annulus bearing plus the inside friction.
        column = tension ? W.basic : R;
        if (k >= 2) {
          table.coreFriction(k) = table.coreFriction(k - 1) + step;
          table.coreLength(k) = table.coreLength(k - 1) + (z - zPrevious);
        }
        if (plug == 1) {
          column = tension ? W.basic : T;
          mark = 1;
        } else if (plug == 2) {
          mark = 2;
        } else {
          mark = closedEnhancedEnd ? 1 : 2;
        }
      } else {
        // The plug holds: full-section tip resistance.
        column = tension ? W.basic + W.stickup : T;
        mark = 1;
        if (k >= 2) {
          const double E = column - table.coreFriction(k - 1) - table.nodeAnnulusBearing(k);
          if (E > ForceTolerance) {
            table.coreFriction(k) = table.coreFriction(k - 1) + E;
            // The core advances by the share of the node step that the excess
            // needs of the inside friction gained over the step. In compression
            // that share is below 1; in tension the excess is measured on the
            // self weight and may reach or pass the friction gained (or find
            // none): the core then advances by the whole step, never more.
            const double advance = z - zPrevious;
            table.coreLength(k) =
                table.coreLength(k - 1) + (step > E ? advance * E / step : advance);
          } else {
            table.coreFriction(k) = table.coreFriction(k - 1);
            table.coreLength(k) = table.coreLength(k - 1);
          }
        }
      }
    }

    table.endBearingColumn(k) = column;
    if (method.retainsEndBearing) table.retainedEndBearing(id)(k) = column;
    if (method.retainsCoreLength) table.retainedCoreLength(id)(k) = table.coreLength(k);
    table.tipControlMark(id)(k) = mark;
  }
}

double lrfdBearing(const AnalysisModel& model, int j) {
  return model.increments.at(j).property(LrfdFactorBearing);
}

}  // namespace

double pileUnitWeight(int pileType, bool english) {
  if (pileType == 2) return english ? 0.05 : 7.854351;    // timber
  if (pileType == 3) return english ? 0.15 : 23.563051;   // precast concrete
  return english ? 0.49 : 76.972633;                      // steel
}

PileWeightRates pileWeightRates(const AnalysisModel& model) {
  const PileData& pile = model.pile;
  const bool english = model.units.english();
  const double gp = pileUnitWeight(pile.pileType, english);
  const double gw = english ? WaterUnitWeightEnglish : WaterUnitWeightSi;
  const double gb = gp - gw;  // negative for timber: no clamp, the pile floats

  const double D = pile.outsideDiameter;
  const double ID = pile.insideDiameter;
  const double Ac = model.section.area;
  const double Af = model.units.areaInLengthUnit(QuarterPiForForces * D * D);
  double Am = model.units.areaInLengthUnit(QuarterPiForForces * (D * D - ID * ID));
  // A given section area is in2 (English) or already m2 (SI).
  if (Ac > GivenSectionArea) Am = english ? model.units.areaInLengthUnit(Ac) : Ac;

  PileWeightRates r;
  r.dry = gp * Am;
  r.buoyant = gb * Am;
  r.displaced = gw * Af;
  const int type = pile.pileType;
  const bool displacesFullSection =
      type == 4 || type == 5 || type == 7 || (type == 1 && pile.tipCondition == 1);
  r.fullSectionBuoyancy = Ac > DisplacingSectionArea && displacesFullSection;
  r.stickup = r.dry * pile.stickupLength;
  return r;
}

PileSelfWeight pileSelfWeight(const PileWeightRates& r, double z, double waterTable) {
  PileSelfWeight W;
  const bool submerged = z > waterTable;
  W.basic = submerged ? r.dry * waterTable + r.buoyant * (z - waterTable) : r.dry * z;
  W.section = W.basic;
  if (submerged && r.fullSectionBuoyancy) W.section = r.dry * z - r.displaced * (z - waterTable);
  W.stickup = r.stickup;
  return W;
}

PileSelfWeight pileSelfWeight(const AnalysisModel& model, double z, double waterTable) {
  return pileSelfWeight(pileWeightRates(model), z, waterTable);
}

void buildCapacityTable(AnalysisModel& model, MethodId id, const ConeEndBearing& cone) {
  computeUnitEndBearing(model, id, cone);
  computeEndBearingForce(model, id);
  computePlugFriction(model, id);
  computeNodePlugValues(model);
  computeTipResistance(model, id);
  computeEndBearingColumn(model, id);
}

// Node j lies at depth (j - 1) dv; the cumulative side resistance there is
// Qs(j - 1), the sum over the intervals above it. The end-bearing column is
// only read: the factored values go to the method's own result, so factoring
// twice, or another step reading the column after, changes nothing.
void factorMethodNodes(AnalysisModel& model, MethodId id) {
  const MethodRow& method = methodRow(id);
  const CapacityTableRecords& table = model.table;
  const RunArray1<double, MaxNodes>& column =
      method.retainsEndBearing ? table.retainedEndBearing(id) : table.endBearingColumn;
  const RunArray1<double, MaxNodes>& core =
      method.retainsCoreLength ? table.retainedCoreLength(id) : table.coreLength;
  MethodResult& result = model.results(id);
  for (int j = 1; j <= model.increments.nodeCount; ++j) {
    result.unfactoredEndBearing(j) = column(j);
    const double factored = column(j) * lrfdBearing(model, j);
    switch (method.sideResistance) {
      case SideResistanceSource::WorkingRecord:
        result.sideResistance(j) = model.side.cumulativeSideResistance(j - 1);
        break;
      case SideResistanceSource::OwnColumn:
        break;  // written by the method itself
    }
    result.endBearing(j) = factored;
    result.total(j) = result.sideResistance(j) + factored;
    result.coreLength(j) = core(j);
  }
}

void factorPassNodes(AnalysisModel& model) {
  factorMethodNodes(model, MethodId::Fhwa);
  factorMethodNodes(model, MethodId::Usace);
  factorMethodNodes(model, MethodId::Lambda);
}

}  // namespace zirpo::internal
