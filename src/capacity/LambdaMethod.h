#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Revised Lambda method (Kraft 1991): the side resistance of the pile down to
// every node as a whole, Qt = lambda (sm + 2 cm) P z, with lambda from the
// strength ratio cm / sm and the pile-soil compressibility; the unit friction
// of each node interval from the difference of consecutive totals, limited by
// the maximum unit friction. Writes Lambda's retained side resistance and its
// result columns of side resistance (factored, per node) and node friction.
// Stores back K = 1.0 in sand increments that give K = 0, for the rest of the
// pass.
void runLambdaMethod(AnalysisModel& model);

// lambda from the compressibility number PI and the means cm and sm:
// 0.232 - 0.032 ln(PI) when cm / sm >= 0.4, else 0.178 - 0.016 ln(PI), at
// least 0.14; 0 where PI is 0 (the ground surface).
double lambdaFactor(double PI, double cm, double sm);

}  // namespace zirpo::internal
