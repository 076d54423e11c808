/*
 * Gives the arrays of an analysis model their lengths, all derived from three counts: increments,
 * layer curves and t-z depths. A default-constructed model is sized at once for the program's
 * maxima, while the tagged constructor leaves sizing to a separate call of the same function,
 * which must come before the records are indexed.
 */
#include "model/AnalysisModel.h"

namespace zirpo::internal {

AnalysisModel::AnalysisModel() {
  sizeRecords(*this, {MaxIncrements, MaxLayerCurves, MaxTzDepths});
}

// Does no sizing: sizeRecords has to run on the model, with the counts of the run, before anything
// is stored in its records.
AnalysisModel::AnalysisModel(SizedByRun) {}

void sizeRecords(AnalysisModel& model, const RecordSizes& sizes) {
  // With n = 3 the two work arrays get 3 entries, records per increment or node get 4, nodeDepth
  // gets 5 and records per point get 8, two for each node entry.
  const int n = sizes.increments;
  const int perIncrement = n + 1;
  const int perNode = n + 1;
  const int perPoint = 2 * n + 2;

  model.incrementWorkA.resize(n);
  model.incrementWorkB.resize(n);
  model.increments.at.resize(perIncrement);

  SideResistanceRecords& side = model.side;
  side.incrementUnitFriction.resize(perIncrement);
  side.nodeUnitFriction.resize(perNode);
  // One entry longer than the other node records, so a loop over depths may go one past their last
  // index.
  side.nodeDepth.resize(perNode + 1);
  side.sideForceIncrement.resize(perNode);
  side.cumulativeSideResistance.resize(perNode);
  side.factoredSideResistance.resize(perNode);
  side.loadTransferFriction.resize(perNode);

  FhwaRecords& fhwa = model.fhwa;
  fhwa.incrementUnitFriction.resize(perIncrement);
  fhwa.nodeUnitFriction.resize(perNode);
  fhwa.nodeFrictionLimit.resize(perNode);
  fhwa.sideForceIncrement.resize(perNode);
  fhwa.sideForceLimit.resize(perNode);
  fhwa.cumulativeSideResistance.resize(perNode);

  model.coneMessages.atIncrement.resize(perIncrement);

  CapacityTableRecords& table = model.table;
  table.unitEndBearing.resize(perPoint);
  table.endBearingForce.resize(perPoint);
  table.plugUnitFriction.resize(perPoint);
  table.plugFrictionProfile.resize(perPoint);
  table.enhancedEndFriction.resize(perNode);
  table.enhancedEndStep.resize(perNode);
  table.nodeAnnulusBearing.resize(perNode);
  table.tipResistance.resize(perNode);
  table.endBearingColumn.resize(perNode);
  table.coreFriction.resize(perNode);
  table.coreLength.resize(perNode);
  table.fullSectionForce.resize(perPoint);
  table.capForce.resize(perIncrement);
  table.forceIntegralAbove.resize(perIncrement);
  table.capIntegralAbove.resize(perIncrement);

  // Method ids count from 1 and the last one is included; starting at 0 would leave the last
  // method's records unsized.
  for (int id = 1; id <= MethodCount; ++id) {
    side.methodUnitFriction.byId(id).resize(perIncrement);
    side.methodSideResistance.byId(id).resize(perNode);
    table.tipControlMark.byId(id).resize(perNode);
    table.retainedEndBearing.byId(id).resize(perNode);
    table.retainedCoreLength.byId(id).resize(perNode);
    MethodResult& result = model.results.byId(id);
    result.sideResistance.resize(perNode);
    result.endBearing.resize(perNode);
    result.unfactoredEndBearing.resize(perNode);
    result.total.resize(perNode);
    result.coreLength.resize(perNode);
    result.nodeFriction.resize(perNode);
  }

  model.handover.nodeFriction.resize(perNode);
  model.handover.endBearing.resize(perNode);

  LoadSettlementRecords& loadSettlement = model.loadSettlement;
  loadSettlement.layerCurves.resize(sizes.layerCurves);
  loadSettlement.nodeCurves.resize(perNode);
  // Tip movements are also numbered from 1, each with its own segment record per node.
  for (int j = 1; j <= TipMovementCount; ++j) loadSettlement.segments(j).resize(perNode);

  model.verification.curves.resize(sizes.tzDepths);
}

}  // namespace zirpo::internal
