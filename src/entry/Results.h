#pragma once

#include "model/AnalysisModel.h"
#include "zirpo/analysis.hpp"

namespace zirpo::internal {

// The results as data, taken from the model at the moment the report writes
// the same values, in the units the report prints them in.

// The quantity units of the unit system read from the input.
QuantityUnits quantityUnits(const UnitSystem& units);

// A method's result table, every node (the printed ones marked).
CapacityResult capacityResult(const AnalysisModel& model, MethodId id);

// The messages a cone method's clay rule noted, increment by increment.
void addConeMessages(const AnalysisModel& model, MethodId id, std::vector<RunMessage>& messages);

// The load-settlement analysis: method handed over, curve, distribution,
// t-z curves, tip curve and the warnings of segments stopped at the cap.
void addLoadSettlement(const AnalysisModel& model, Outcome& outcome);

// The verification curves, one per requested depth.
void addVerificationCurves(const AnalysisModel& model, Outcome& outcome);

// What the picture page takes from the input: the title, the type of
// loading, the sounding and the soil records' cone resistances.
void addPictureInputs(const AnalysisModel& model, Outcome& outcome);

}  // namespace zirpo::internal
