#pragma once

#include "model/AnalysisModel.h"

namespace zirpo {

// Capacity table of one method (MethodId 1..9), after the method has left its
// unit side friction in model.side: sets model.table.currentMethod, computes
// the unit end bearing, the tip force on the annulus (or the given tip area),
// the friction of the soil plug inside an open-ended pile, the full-section tip
// resistance averaged over 1.5 diameters above and below each node, and per
// node the end-bearing column (self weight with buoyancy in tension), the mark
// of a tip controlled by the plug friction, the core friction and the core
// length. Keeps the column for MethodId 1, 2 and 9 and the core length for 1
// and 2. Forces in kips / kN.
void buildCapacityTable(AnalysisModel& model, int methodId);

// Per-node factoring of the pass: EndBearingColumn, the FHWA and the USACE
// copies times the LRFD factor on unit bearing of increment j, and the report
// columns and totals of FHWA, USACE and revised Lambda. The factored column is
// kept as the revised Lambda end bearing.
void factorPassNodes(AnalysisModel& model);

// Per-node factoring after the table step of API RP-2A or a cone method:
// EndBearingColumn times the LRFD factor on unit bearing, and the method's
// report columns (cumulative side resistance, end bearing, total).
void factorMethodNodes(AnalysisModel& model, int methodId);

// Per-node factoring of the user-specified method: its retained end bearing
// times the LRFD factor on unit bearing, and its report columns.
void factorUserMethodNodes(AnalysisModel& model);

// Self weight of the pile down to a node, for tension loading (kips / kN).
struct PileSelfWeight {
  double basic = 0.0;    // Wb: material area, buoyant below the water table
  double section = 0.0;  // Ws: full section displacing water (closed or tapered piles)
  double stickup = 0.0;  // Wp: stickup above ground, dry
};

// Self weight at pile depth z (ft / m) below ground with the water table at
// waterTable (ft / m, already raised to 0.1 when shallower than 1.0).
PileSelfWeight pileSelfWeight(const AnalysisModel& model, double z, double waterTable);

// Unit weight of the pile material: timber (type 2) 0.05 kcf / 7.854351 kN/m3,
// precast concrete (type 3) 0.15 kcf / 23.563051 kN/m3, steel otherwise
// 0.49 kcf / 76.972633 kN/m3.
double pileUnitWeight(int pileType, bool english);

}  // namespace zirpo
