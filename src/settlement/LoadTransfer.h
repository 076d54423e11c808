#pragma once

#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Hands the unit load transfers of the method chosen for them (its node
// friction and its end bearing, unfactored, at every node) to the
// load-settlement analysis. Without a method chosen, the last method the run
// computed (UWA with the cone methods, otherwise API RP-2A) is handed over.
void handOverLoadTransfers(AnalysisModel& model);

// Number of load-transfer nodes: the rows of a result table, at least 2.
int loadTransferNodeCount(const AnalysisModel& model);

// The load-settlement analysis by the load-transfer (t-z) method: the t-z
// curves of the soil layers (for the report), the node curves and the tip
// curve, and for thirteen imposed tip movements the pile integrated segment
// by segment from the tip to the head, each segment by a fixed-point
// iteration on its mid-point movement (at most 1000 passes). Writes
// model.loadSettlement.
void solveLoadSettlement(AnalysisModel& model);

// The verification t-z curves at the listed depths. Writes model.verification.
void makeVerificationCurves(AnalysisModel& model);

}  // namespace zirpo::internal
