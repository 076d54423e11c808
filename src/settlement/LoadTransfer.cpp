#include "settlement/LoadTransfer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "model/PrintedRows.h"
#include "settlement/CurveModels.h"

namespace zirpo::internal {
namespace {

constexpr double InchesPerMetre = 39.37;
constexpr double MmPerMetre = 1000.0;
// Tip movements imposed, in: 0.0001 to 2.0 (SI: in metres).
constexpr double TipMovementsInches[TipMovementCount] = {0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.08,
                                                        0.1,    0.2,   0.5,   0.8,  1.0,  2.0};
// A segment has settled when its mid-point movement changes less (in / m).
constexpr double SettledMovement = 0.0001;
// Passes of a segment's iteration before it stops unsettled.
constexpr int IterationCap = 1000;
// Soil records closer than this make no layer.
constexpr double ThinnestLayer = 0.11;
// Pi of the segment's perimeter and pi / 4 of its section.
constexpr double PiForSegment = 3.1416;
constexpr double QuarterPiForSection = 0.7854;
constexpr double GivenArea = 0.00001;
constexpr double GivenStickup = 0.000001;
constexpr int Clay = 2;

// Working lengths: in (English, from ft) or m.
struct Units {
  bool english = true;
  double lengthFactor = 1.0;  // 12 or 1
  double forceFactor = 1.0;   // 1000 (kips to lb) or 1
};

Units workingUnits(const AnalysisModel& model) {
  const bool english = model.units.english();
  return {english, english ? 12.0 : 1.0, english ? 1000.0 : 1.0};
}

// Diameters in the working unit: in, or m from mm.
double workingDiameter(const AnalysisModel& model, double diameter) {
  return model.units.english() ? diameter : diameter / MmPerMetre;
}

bool isSand(const SoilLayer& record) { return record.property(SoilType) == 1.0; }

// The soil code of a record: the integer part of its soil type. A type too
// large for an integer (the input does not bound it) is no soil's code.
int soilCodeOf(const SoilLayer& record) {
  const double type = record.property(SoilType);
  return std::fabs(type) < 1e9 ? static_cast<int>(type) : 0;
}

// The soil code of a node at a depth below ground (ft / m): that of the lower
// record of the first layer (records at least 0.11 apart) reaching the depth.
int soilCodeAtNode(const SoilProfile& soil, double depth) {
  if (depth <= 0.0) return soilCodeOf(soil.layer(1));
  if (depth >= soil.layer(soil.count).depth) return soilCodeOf(soil.layer(soil.count));
  for (int k = 1; k < soil.count; ++k) {
    if (soil.layer(k + 1).depth - soil.layer(k).depth < ThinnestLayer) continue;
    if (soil.layer(k + 1).depth >= depth) return soilCodeOf(soil.layer(k + 1));
  }
  return soilCodeOf(soil.layer(soil.count));
}

// Builds a side curve at a depth below ground (ft / m) of the given class.
void buildSideCurve(const AnalysisModel& model, TransferCurve& curve, double depthBelowGround,
                    double D) {
  const bool usace = usesUsaceShapes(model);
  const bool english = model.units.english();
  const double peak = soilValueAtDepth(model, SidePeakMovement, depthBelowGround);
  if (curve.cohesive) {
    makeCohesiveTzCurve(curve, usace, english, D, peak, soilValueAtDepth(model, ResidualRatio, depthBelowGround));
  } else {
    makeCohesionlessTzCurve(curve, usace, english, D, peak);
  }
}

// The t-z curves of the report: three for the stickup, three per layer.
void buildLayerCurves(AnalysisModel& model, double Lf, double D) {
  LoadSettlementRecords& ls = model.loadSettlement;
  const SoilProfile& soil = model.soil;
  const Units u = workingUnits(model);
  int count = 0;
  // A curve at a depth from the pile head (working units) and below ground (ft / m).
  auto add = [&](double depth, double belowGround, bool cohesive, double phi) {
    TransferCurve& c = ls.layerCurves(++count);
    c = TransferCurve{};
    c.depth = depth;
    c.depthBelowGround = belowGround;
    c.cohesive = cohesive;
    c.frictionAngle = phi;
  };
  ls.stickupCurveCount = 0;
  if (model.pile.stickupLength > GivenStickup) {
    const double LfFeet = Lf / u.lengthFactor;
    const double stickup[3] = {0.0, u.english ? 6.0 * LfFeet : Lf / 2.0,
                               u.english ? 12.0 * LfFeet - 0.1 : Lf - 0.1};
    for (double depth : stickup) add(depth, (depth - Lf) / u.lengthFactor, true, 0.0);
    ls.stickupCurveCount = 3;
  }
  for (int k = 1; k < soil.count; ++k) {
    const SoilLayer& top = soil.layer(k);
    const SoilLayer& bottom = soil.layer(k + 1);
    if (bottom.depth - top.depth < ThinnestLayer) continue;
    const bool cohesive = !(isSand(top) && isSand(bottom));
    const double phiTop = top.property(FrictionAngle);
    const double phiBottom = bottom.property(FrictionAngle);
    // Near the layer top, in the middle and near the bottom (English in
    // inches); the soil data are read at the same depths below ground.
    double depths[3];
    double belowGround[3];
    if (u.english) {
      depths[0] = 12.0 * top.depth;
      depths[1] = (12.0 * top.depth + 1.1 + 12.0 * bottom.depth - 0.5) / 2.0;
      depths[2] = 12.0 * bottom.depth - 0.5;
      belowGround[0] = top.depth;
      belowGround[1] = depths[1] / 12.0;
      belowGround[2] = depths[2] / 12.0;
    } else {
      depths[0] = top.depth;
      depths[1] = (top.depth + bottom.depth) / 2.0;
      depths[2] = bottom.depth - 0.1;
      for (int c = 0; c < 3; ++c) belowGround[c] = depths[c];
    }
    add(depths[0] + Lf, belowGround[0], cohesive, phiTop);
    add(depths[1] + Lf, belowGround[1], cohesive, (phiTop + phiBottom) / 2.0);
    add(depths[2] + Lf, belowGround[2], cohesive, phiBottom);
  }
  ls.layerCurveCount = count;
  for (int c = 1; c <= count; ++c) {
    TransferCurve& curve = ls.layerCurves(c);
    curve.tmax = c <= ls.stickupCurveCount ? 0.0 : sideFrictionAtDepth(model, curve.depthBelowGround);
    buildSideCurve(model, curve, curve.depthBelowGround, D);
  }
}

// Section stiffness EA against the distance from the pile head along the pile.
struct Section {
  int count = 0;
  double distance[MaxSectionPoints + 1] = {};
  double EA[MaxSectionPoints + 1] = {};
};

Section sectionStiffness(const AnalysisModel& model, double Ltot, double D, double Di) {
  const SectionTable& table = model.section;
  const double E = model.pile.modulus;
  const Units u = workingUnits(model);
  Section s;
  // A table without points falls back to the constant section.
  if (table.areaOption >= 2 && table.pointCount >= 1) {
    s.count = table.pointCount;
    for (int j = 1; j <= table.pointCount; ++j) {
      s.distance[j - 1] = table.distance(j) * u.lengthFactor;
      s.EA[j - 1] = table.areaAt(j) * E;
    }
    return s;
  }
  double area = (D * D - Di * Di) * QuarterPiForSection;
  if (model.pile.tipArea > GivenArea) area = u.english ? model.pile.tipArea * 144.0 : model.pile.tipArea;
  if (table.area > GivenArea) area = table.area;
  s.count = 2;
  s.distance[0] = 0.0;
  s.distance[1] = Ltot;
  s.EA[0] = s.EA[1] = area * E;
  return s;
}

// EA at a distance: between the first point at or beyond it and the one
// before; the end values outside the table.
double stiffnessAt(const Section& s, double x) {
  if (x <= s.distance[0]) return s.EA[0];
  for (int j = 1; j < s.count; ++j) {
    if (s.distance[j] >= x) {
      return s.EA[j - 1] + (s.EA[j] - s.EA[j - 1]) * (x - s.distance[j - 1]) / (s.distance[j] - s.distance[j - 1]);
    }
  }
  return s.EA[s.count - 1];
}

// The node curves that serve a vertical depth from the head: the first node
// (of 1 .. N - 1) at or below the depth and the one above it, linear between
// them; that node alone where the depth is its depth or it is node 1; node
// N - 1 alone below it (the search stops there). Found once per segment.
struct NodeBracket {
  int above = 1;
  int below = 1;  // equal to above: one curve alone
};

NodeBracket bracketOf(const LoadSettlementRecords& ls, double z) {
  const int last = std::max(1, ls.nodeCount - 1);
  int low = 1;
  int high = last + 1;  // the first node at or below z lies in [low, high)
  while (low < high) {
    const int mid = (low + high) / 2;
    if (ls.nodeCurves(mid).depth >= z) high = mid;
    else low = mid + 1;
  }
  if (low > last) return {last, last};
  if (low == 1 || ls.nodeCurves(low).depth == z) return {low, low};
  return {low - 1, low};
}

// A segment s (0 from the tip) of the pile: its mid-point along the pile
// (xmid) and below the head (zmid), its stiffness there and the node curves
// that serve it.
struct SegmentPlace {
  double xmid = 0.0;
  double zmid = 0.0;
  double EA = 0.0;
  bool aboveGround = false;
  NodeBracket bracket;
};

// Unit load transfer at a depth and a movement, from the curves of its
// bracket, each read through its node's cursor (index = node).
double transferAt(const LoadSettlementRecords& ls, std::vector<SideCurveCursor>& cursors,
                  const NodeBracket& b, double z, double w) {
  const TransferCurve& below = ls.nodeCurves(b.below);
  SideCurveCursor& belowCurve = cursors[static_cast<std::size_t>(b.below)];
  if (b.above == b.below) return belowCurve.valueAt(w);
  const TransferCurve& above = ls.nodeCurves(b.above);
  const double tAbove = cursors[static_cast<std::size_t>(b.above)].valueAt(w);
  const double tBelow = belowCurve.valueAt(w);
  return tAbove + (tBelow - tAbove) * (z - above.depth) / (below.depth - above.depth);
}

}  // namespace

void handOverLoadTransfers(AnalysisModel& model) {
  const MethodRow* chosen = methodAtSwitch(model.options.loadTransferMethod);
  const MethodId id = chosen ? chosen->id : (model.options.cptSwitch == 1 ? MethodId::Uwa : MethodId::Api);
  model.handover.method = id;
  const MethodResult& result = model.results(id);
  for (int k = 1; k <= model.increments.nodeCount; ++k) {
    const double b = model.increments.at(k).property(LrfdFactorBearing);
    model.handover.nodeFriction(k) = result.nodeFriction(k);
    model.handover.endBearing(k) = b != 0.0 ? result.endBearing(k) / b : result.unfactoredEndBearing(k);
  }
}

int loadTransferNodeCount(const AnalysisModel& model) {
  return std::max(2, printedRowCount(model.increments.nodeCount, model.options.printInterval));
}

void solveLoadSettlement(AnalysisModel& model) {
  LoadSettlementRecords& ls = model.loadSettlement;
  const Units u = workingUnits(model);
  const PileData& pile = model.pile;
  const double cb = std::cos(pile.batterRadians);
  const int N = loadTransferNodeCount(model);
  ls.nodeCount = N;
  ls.iterationCap = IterationCap;

  const double Lf = pile.stickupLength * cb * u.lengthFactor;
  const double Lemb = pile.embeddedLength;
  const double Ltot = (pile.stickupLength + Lemb) * u.lengthFactor;
  const double dL = Ltot / N;
  const double dzv = Ltot * cb / N;
  const double D = workingDiameter(model, pile.outsideDiameter);
  const double Di = workingDiameter(model, pile.insideDiameter);

  buildLayerCurves(model, Lf, D);

  // Node curves at equal vertical spacing from the ground surface to the tip.
  const bool stickup = pile.stickupLength > GivenStickup;
  const double span = Lemb * cb * u.lengthFactor;
  for (int i = 1; i <= N; ++i) {
    TransferCurve& node = ls.nodeCurves(i);
    node = TransferCurve{};
    node.depth = Lf + (i - 1) * span / (N - 1);
    // Below ground straight from the embedded length (ft / m), so that a node
    // on a change of soil reads the soil data at that depth exactly.
    node.depthBelowGround = (i - 1) * (Lemb * cb) / (N - 1);
    const double belowGround = node.depthBelowGround;
    node.tmax = stickup && i == 1 ? 0.0 : sideFrictionAtDepth(model, belowGround);
    node.cohesive = soilCodeAtNode(model.soil, belowGround) == Clay;
    node.frictionAngle = frictionAngleAtDepth(model, belowGround);
    buildSideCurve(model, node, belowGround, D);
  }

  const Section section = sectionStiffness(model, Ltot, D, Di);

  // The tip curve: the soil code of the first record at or below the
  // embedded length, column 17 and the friction angle of the increment whose
  // top is the tip node.
  const SoilProfile& soil = model.soil;
  int tipCode = soilCodeOf(soil.layer(soil.count));
  for (int k = 1; k <= soil.count; ++k) {
    if (soil.layer(k).depth >= Lemb) {
      tipCode = soilCodeOf(soil.layer(k));
      break;
    }
  }
  const int tipNode = model.increments.nodeCount;
  const PileIncrement& tipIncrement = model.increments.at(tipNode);
  const double Qtip = model.handover.endBearing(tipNode) * u.forceFactor;
  ls.tipCurve = TransferCurve{};
  makeTipCurve(ls.tipCurve, usesUsaceShapes(model), u.english, Qtip, D, tipCode,
               tipIncrement.property(TipReferenceMovement), tipIncrement.property(FrictionAngle));

  // Where each segment lies, its stiffness and the node curves that serve it
  // do not depend on the tip movement: found once for all thirteen.
  std::vector<SegmentPlace> places(static_cast<std::size_t>(N));
  for (int s = 0; s <= N - 1; ++s) {
    SegmentPlace& place = places[static_cast<std::size_t>(s)];
    const double xlow = Ltot - s * dL;
    place.xmid = xlow - dL / 2.0;
    place.zmid = Ltot * cb - dzv / 2.0 - s * dzv;
    place.EA = stiffnessAt(section, place.xmid);
    place.aboveGround = place.zmid < Lf;
    place.bracket = place.aboveGround ? NodeBracket{} : bracketOf(ls, place.zmid);
  }

  // The passes of a segment read its curves at movements that change little:
  // each node curve keeps a cursor where its last search stopped.
  std::vector<SideCurveCursor> cursors;
  cursors.reserve(static_cast<std::size_t>(N) + 1);
  cursors.emplace_back(ls.nodeCurves(1));  // index 0 unused: nodes count from 1
  for (int i = 1; i <= N; ++i) cursors.emplace_back(ls.nodeCurves(i));

  // Thirteen tip movements, each integrated from the tip to the head.
  const double zfl = pile.zeroFrictionLength * u.lengthFactor;
  for (int j = 1; j <= TipMovementCount; ++j) {
    const double wt = u.english ? TipMovementsInches[j - 1] : TipMovementsInches[j - 1] / InchesPerMetre;
    const double Pt = tipCurveValueAt(ls.tipCurve, wt);
    LoadSettlementPoint& point = ls.points(j);
    point.tipLoad = Pt;
    point.tipMovement = wt;
    double Pb = Pt;
    double wb = wt;
    for (int s = 0; s <= N - 1; ++s) {
      const SegmentPlace& place = places[static_cast<std::size_t>(s)];
      const double xmid = place.xmid;
      const double zmid = place.zmid;
      const double EA = place.EA;
      const bool aboveGround = place.aboveGround;
      const NodeBracket& bracket = place.bracket;
      double w = wb;
      double Ptop = Pb;
      double Pmid = Pb;
      double wtop = wb;
      double wNext = wb;
      SegmentResult& row = model.loadSettlement.segments(j)(s + 1);
      row.settled = false;
      for (int pass = 1; pass <= IterationCap; ++pass) {
        double t = aboveGround ? 0.0 : transferAt(ls, cursors, bracket, zmid, w);
        if (xmid < zfl) t = 0.0;
        const double F = t * PiForSegment * D * dL;
        Pmid = Pb + F / 2.0;
        Ptop = Pb + F;
        wtop = wb + dL * Pmid / EA;
        wNext = wb + ((Pb + Ptop) / 2.0 + Pb) * (dL / 4.0) / EA;
        // A movement that is no number never settles: the segment stops
        // unsettled at once and the report's non-convergence line says so.
        if (!std::isfinite(wNext)) break;
        if (!(std::fabs(wNext - w) > SettledMovement)) {
          row.settled = true;
          break;
        }
        w = wNext;
      }
      row.distance = xmid;
      row.load = Pmid;
      row.movement = wNext;
      Pb = Ptop;
      wb = wtop;
    }
    point.topLoad = Pb;
    point.topMovement = wb;
  }
}

void makeVerificationCurves(AnalysisModel& model) {
  VerificationRecords& v = model.verification;
  const SoilProfile& soil = model.soil;
  const double D = workingDiameter(model, model.pile.outsideDiameter);
  const double lastDepth = soil.layer(soil.count).depth;
  v.inRangeCount = 0;
  for (int i = 1; i <= model.tzDepths.count; ++i) {
    const double d = model.tzDepths.depth(i);
    v.inRange(i) = d >= 0.0 && d <= lastDepth;
    TransferCurve& curve = v.curves(i);
    curve = TransferCurve{};
    if (!v.inRange(i)) continue;
    ++v.inRangeCount;
    // The class of the first layer (records at least 0.11 apart) reaching the depth.
    curve.cohesive = true;
    for (int k = 1; k < soil.count; ++k) {
      if (soil.layer(k + 1).depth - soil.layer(k).depth < ThinnestLayer) continue;
      if (soil.layer(k + 1).depth >= d) {
        curve.cohesive = !(isSand(soil.layer(k)) && isSand(soil.layer(k + 1)));
        break;
      }
    }
    curve.depth = d;
    curve.depthBelowGround = d;
    curve.tmax = sideFrictionAtDepth(model, d);
    curve.frictionAngle = frictionAngleAtDepth(model, d);
    buildSideCurve(model, curve, d, D);
  }
}

}  // namespace zirpo::internal
