/*
 * Copies what the report prints out of the model into the plain result structures of the library.
 * The run core calls these functions step by step during a run, because they read the model as it
 * stands at that moment: capacity tables after factoring, cone messages before the next cone
 * method, settlement results after the solution. Loads and lengths of the settlement tables pass
 * through the report's own unit conversion, so data and report agree. If the run does not
 * complete, the run core empties these results again.
 */
#include "entry/Results.h"

#include <cmath>
#include <string>
#include <string_view>

#include "output/CapacityTables.h"
#include "output/SettlementTables.h"

namespace zirpo::internal {
namespace {

// The cast works only while the public enumeration's values equal the switch positions in the
// method table; change both together.
Method publicMethod(MethodId id) { return static_cast<Method>(methodRow(id).switchPosition); }

// Report lines are indented with blanks; as data the text starts at its first word. A line of
// blanks gives an empty string.
std::string trimmedLeft(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// A title line without its frame of asterisks and blanks.
std::string unframed(std::string_view title) {
  // Strips both characters in any mix from the two ends only, so "** A * B **" becomes "A * B".
  const std::size_t start = title.find_first_not_of("* ");
  if (start == std::string_view::npos) return std::string();
  const std::size_t end = title.find_last_not_of("* ");
  return std::string(title.substr(start, end - start + 1));
}

// A curve's points with its loads as printed (printLoad).
template <class PrintLoad>
std::vector<CurvePoint> curvePoints(const TransferCurve& curve, PrintLoad printLoad) {
  // Only the loads go through printLoad; movements are passed on as the curve holds them.
  std::vector<CurvePoint> points(CurvePointCount);
  for (int k = 0; k < CurvePointCount; ++k) {
    points[static_cast<std::size_t>(k)] = {curve.movement[k], printLoad(curve.load[k])};
  }
  return points;
}

// Unit load transfers print as the analysis holds them (psi or kPa).
double asHeld(double load) { return load; }

// A soil record gives a cone resistance from this value on, as the cone
// methods read it; below it they take the sounding.
constexpr double RecordConeGiven = 0.00001;

// Tabs and carriage returns go too, so a title from a file with Windows line ends does not keep a
// stray character.
std::string withoutBlanksAround(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return std::string();
  const std::size_t end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(start, end - start + 1));
}

}  // namespace

// The names are fixed here and carry no padding, unlike the model's labels, which the warnings
// trim before use.
QuantityUnits quantityUnits(const UnitSystem& units) {
  QuantityUnits q;
  q.system = static_cast<zirpo::UnitSystem>(units.code);  // the library's code, not the model's labels
  const bool english = units.english();
  q.length = english ? "ft" : "m";
  q.force = english ? "kip" : "kN";
  q.stress = english ? "ksf" : "kPa";
  q.movement = english ? "in" : "m";
  // Not the same unit as stress in the English system: load transfer is in psi, the capacity
  // tables' stress in ksf.
  q.loadTransfer = english ? "psi" : "kPa";
  q.tipCurveLoad = english ? "kip" : "kN";
  return q;
}

// Reads whatever the model holds now, so it must come after the method's nodes are factored.
CapacityResult capacityResult(const AnalysisModel& model, MethodId id) {
  const MethodRow& method = methodRow(id);
  const CapacityTableVariant variant = capacityTableVariant(model, id);
  CapacityResult table;
  table.method = publicMethod(id);
  table.name = std::string(method.shortName);
  table.title = unframed(method.title);
  table.tension = variant.tension;
  table.twoLengths = variant.twoLengths;
  table.coreColumns = variant.coreLength;

  const MethodResult& result = model.results(id);
  const RunArray1<std::int32_t, MaxNodes>& mark = model.table.tipControlMark(id);
  const double cosBatter = std::cos(model.pile.batterRadians);
  const int nodeCount = model.increments.nodeCount;
  // A negative count cast to size_t would ask for an enormous reservation, so it is taken as 0.
  table.rows.reserve(static_cast<std::size_t>(nodeCount > 0 ? nodeCount : 0));
  // Every node gets a row, in order down to the tip. The penetration study takes the last row as
  // the tip, so rows must not be left out or sorted otherwise.
  for (int j = 1; j <= nodeCount; ++j) {
    CapacityRow row;
    row.depth = model.side.nodeDepth(j - 1);
    row.length = row.depth / cosBatter;
    row.sideResistance = result.sideResistance(j);
    row.endBearing = result.endBearing(j);
    row.capacity = result.total(j);
    row.plugControlsTip = mark(j) == 2;
    row.coreLength = result.coreLength(j);
    row.unitSideFriction = result.nodeFriction(j);
    // printedLengths picks the default lengths of a penetration study by this flag.
    row.printed = isPrintedNode(j, nodeCount, model.options.printInterval);
    table.rows.push_back(row);
  }
  return table;
}

// The model's notes do not say which method made them; id only labels the messages. Call this
// before the next cone method runs.
void addConeMessages(const AnalysisModel& model, MethodId id, std::vector<RunMessage>& messages) {
  for (int i = 1; i <= model.increments.count; ++i) {
    const std::uint8_t noted = model.coneMessages.atIncrement(i);
    RunMessage message;
    message.method = publicMethod(id);
    message.increment = i;
    // The notes are bits, so one increment can give two messages, the plasticity index first.
    if (noted & ConeMessages::NoPlasticityIndex) {
      message.kind = MessageKind::NoPlasticityIndex;
      message.text = trimmedLeft(ConeMessages::NoPlasticityIndexText);
      // push_back stores a copy, so the same message can be given a new kind and text below while
      // keeping its method and increment.
      messages.push_back(message);
    }
    if (noted & ConeMessages::ShortDistanceToTip) {
      message.kind = MessageKind::ShortDistanceToTip;
      message.text = trimmedLeft(ConeMessages::ShortDistanceToTipText);
      messages.push_back(message);
    }
  }
}

// Needs a solved load settlement and the method handed over for it.
void addLoadSettlement(const AnalysisModel& model, Outcome& outcome) {
  const SettlementPrintUnits p{model.units.english()};
  const LoadSettlementRecords& ls = model.loadSettlement;
  outcome.loadTransferMethod = publicMethod(model.handover.method);

  for (int c = ls.stickupCurveCount + 1; c <= ls.layerCurveCount; ++c) {
    const TransferCurve& curve = ls.layerCurves(c);
    outcome.tzCurves.push_back({curve.depthBelowGround, curvePoints(curve, asHeld)});
  }
  // The tip curve holds forces and is converted for print, while the t-z curves above hold unit
  // transfers and stay as they are.
  outcome.tipCurve = curvePoints(ls.tipCurve, [&p](double load) { return p.force(load); });

  for (int j = 1; j <= TipMovementCount; ++j) {
    const LoadSettlementPoint& point = ls.points(j);
    outcome.loadSettlement.push_back({p.force(point.topLoad), point.topMovement,
                                      p.force(point.tipLoad), point.tipMovement});
    LoadDistribution distribution;
    distribution.tipMovement = point.tipMovement;
    distribution.segments.reserve(static_cast<std::size_t>(ls.nodeCount > 0 ? ls.nodeCount : 0));
    for (int s = 1; s <= ls.nodeCount; ++s) {
      const SegmentResult& segment = ls.segments(j)(s);
      distribution.segments.push_back(
          {p.length(segment.distance), p.force(segment.load), segment.movement, segment.settled});
      // An unsettled segment keeps its row in the distribution and gets a message as well.
      if (!segment.settled) {
        RunMessage message;
        message.kind = MessageKind::SegmentNotConverged;
        message.text = trimmedLeft(unsettledSegmentLine(model, j, s));
        // This is the number of the tip movement, counted from 1, not its size; the size is in the
        // distribution.
        message.tipMovement = j;
        message.segment = s;
        outcome.messages.push_back(message);
      }
    }
    // One distribution is added per settlement point, so both lists share the same index.
    outcome.loadDistribution.push_back(std::move(distribution));
  }
}

void addVerificationCurves(const AnalysisModel& model, Outcome& outcome) {
  const VerificationRecords& v = model.verification;
  for (int i = 1; i <= model.tzDepths.count; ++i) {
    VerificationCurve curve;
    curve.depth = model.tzDepths.depth(i);
    curve.inRange = v.inRange(i);
    // A depth out of range still gets an entry, with no points, so the list matches the requested
    // depths one to one.
    if (curve.inRange) curve.points = curvePoints(v.curves(i), asHeld);
    outcome.verificationCurves.push_back(std::move(curve));
  }
}

void addPictureInputs(const AnalysisModel& model, Outcome& outcome) {
  outcome.title = withoutBlanksAround(model.titles.title);
  outcome.tension = model.options.loadingType == 1;
  for (int k = 1; k <= model.cpt.count; ++k) outcome.sounding.push_back({model.cpt.depth(k), model.cpt.qc(k)});
  for (int k = 1; k <= model.soil.count; ++k) {
    const SoilLayer& record = model.soil.layer(k);
    // A record with 0 is left out, one with 25 is kept, and one exactly at the limit counts as
    // given.
    if (record.property(ConeResistance) >= RecordConeGiven) {
      outcome.soilRecordCones.push_back({record.depth, record.property(ConeResistance)});
    }
  }
}

}  // namespace zirpo::internal
