#pragma once

#include "capacity/EndBearing.h"
#include "model/AnalysisModel.h"

namespace zirpo::internal {

// Capacity table of one method, after the method has left its unit side
// friction in model.side: computes the unit end bearing, the tip force on the
// annulus (or the given tip area), the friction of the soil plug inside an
// open-ended pile, the full-section tip resistance averaged over 1.5 diameters
// above and below each node, and per node the end-bearing column (self weight
// with buoyancy in tension), the mark of a tip controlled by the plug
// friction, the core friction and the core length. Keeps the column and the
// core length for the methods whose row retains them. Forces in kips / kN.
// A cone method hands in its end-bearing rules.
void buildCapacityTable(AnalysisModel& model, MethodId id, const ConeEndBearing& cone = {});

// Per-node factoring and totals of one method: its end-bearing column (its
// retained copy, or the shared column as its table step left it) times the
// LRFD factor on unit bearing of the increment whose top is the node, and its
// result columns: cumulative side resistance from the source of its row, end
// bearing, total and core length. The column itself stays unfactored: the
// factored values are the method's result alone.
void factorMethodNodes(AnalysisModel& model, MethodId id);

// The factoring of the pass-1 methods, FHWA, USACE and revised Lambda, run
// after the revised Lambda table step (pass 1) and before API RP-2A (pass 2).
void factorPassNodes(AnalysisModel& model);

// Self weight of the pile down to a node, for tension loading (kips / kN).
struct PileSelfWeight {
  double basic = 0.0;    // Wb: material area, buoyant below the water table
  double section = 0.0;  // Ws: full section displacing water (closed or tapered piles)
  double stickup = 0.0;  // Wp: stickup above ground, dry
};

// Self weight at pile depth z (ft / m) below ground with the water table at
// waterTable (ft / m, already raised to 0.1 when shallower than 1.0).
PileSelfWeight pileSelfWeight(const AnalysisModel& model, double z, double waterTable);

// The parts of the self weight that are the same at every node, found once
// per table: weights per length of the pile (kips/ft / kN/m) and the stickup.
struct PileWeightRates {
  double dry = 0.0;        // gp Am: material area in air
  double buoyant = 0.0;    // (gp - gw) Am: material area below the water table
  double displaced = 0.0;  // gw Af: water the full section displaces
  bool fullSectionBuoyancy = false;  // a pile type displacing its full section, section area given
  double stickup = 0.0;    // Wp
};
PileWeightRates pileWeightRates(const AnalysisModel& model);
PileSelfWeight pileSelfWeight(const PileWeightRates& rates, double z, double waterTable);

// Unit weight of the pile material: timber (type 2) 0.05 kcf / 7.854351 kN/m3,
// precast concrete (type 3) 0.15 kcf / 23.563051 kN/m3, steel otherwise
// 0.49 kcf / 76.972633 kN/m3.
double pileUnitWeight(int pileType, bool english);

}  // namespace zirpo::internal
