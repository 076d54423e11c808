#include "model/DerivedValues.h"

namespace zirpo::internal {
namespace {

// Pi / 4 of the derived cross-section area, and pi of the batter in radians.
constexpr double QuarterPiForSectionArea = 0.7854;
constexpr double PiForBatter = 3.1415927;

}  // namespace

double derivedSectionArea(const PileData& pile, const UnitSystem& units) {
  const double od = pile.outsideDiameter;
  const double id = pile.insideDiameter;
  // A non-circular pile: the tip area as read, in both unit systems.
  if (pile.pileType == 6 || (pile.pileType == 3 && pile.perimeter > 0.0)) {
    return pile.tipAreaAsRead;
  }
  double area = 0.0;
  if (pile.pileType == 1 || (pile.pileType == 3 && pile.perimeter == 0.0)) {
    area = QuarterPiForSectionArea * (od * od - id * id);
  } else {
    area = QuarterPiForSectionArea * od * od;
  }
  if (units.si()) area = area / 1000.0 / 1000.0;  // mm2 to m2, by 1000 twice
  return area;
}

void deriveEchoedValues(AnalysisModel& model) {
  PileData& pile = model.pile;
  if (model.section.areaOption == 0) model.section.area = derivedSectionArea(pile, model.units);
  pile.embeddedLength = pile.totalLength - pile.stickupLength;
  pile.batterRadians = PiForBatter * pile.batter / 180.0;
}

}  // namespace zirpo::internal
