#pragma once

#include <string>
#include <vector>

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// What a check decided: stop or go on, and the lines it has to say.
struct CheckOutcome {
  bool stop = false;
  std::vector<std::string> consoleLines;
  std::vector<std::string> reportLines;
};

// Soil depth the pile needs: its embedded length (vertical) plus two diameters.
// 0 for a unit code other than 1 or 2.
double requiredSoilDepth(const AnalysisModel& model);

// Input the computation cannot survive: a bad unit code or pile type, a pile
// without length below ground, a bad outside diameter, increment length,
// batter or print interval, fewer than two soil records or records out of
// depth order. Runs before the soil-depth checks.
CheckOutcome refuseUnsoundInput(const AnalysisModel& model);

// The soil-depth checks: the soil records and the deepest soil profile must
// reach the embedded length plus two pile diameters. Each message goes to the
// console and the report.
CheckOutcome checkSoilDepth(const AnalysisModel& model);

// The increments must stay within the soil records and reach 1.5 pile
// diameters below the tip, where the tip resistance is averaged. Judged on the
// depths as they will be adjusted to the increment length. A profile with more
// than the increment limit is left to the increment-count step.
CheckOutcome checkIncrementReach(const AnalysisModel& model);

// Moves soil records closer than one increment onto the increment grid: closer
// than half an increment they merge with the record above (a change of soil),
// otherwise they move one increment below it.
void adjustSoilDepths(Array1<double, MaxSoilRecords>& depth, int count, double increment);

// The record depths as adjustSoilDepths will leave them, the model untouched.
Array1<double, MaxSoilRecords> adjustedSoilDepths(const SoilProfile& soil, double increment);

// Number of computation increments over the deepest soil profile.
double incrementCountOf(double deepestDepth, double increment);

// Before the passes, after the echo (the batter in radians is derived): clears the
// work arrays, adjusts the soil record depths, counts the increments (the
// too-many-increments stop when over the limit) and sets the vertical increment length.
CheckOutcome prepareIncrementCount(AnalysisModel& model);

// The method chosen for the unit load transfers must be one the run
// computes: a cone method needs the CPT switch at 1, the user-specified
// method needs a user unit load transfer in the soil records
// (userTransfersGiven: the test that decides whether its table is written).
// A method number outside 1 to 9 is not refused here.
CheckOutcome refuseUncomputedTransferMethod(const AnalysisModel& model, bool userTransfersGiven);

}  // namespace zirpo::internal
