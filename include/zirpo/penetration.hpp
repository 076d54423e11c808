// Capacity against penetration: the capacity of a pile driven to each of a
// list of lengths, each length its own analysis.
//
//   zirpo::Sources sources;
//   sources.input = text_of_the_input_data_file;
//   zirpo::PenetrationStudy study = zirpo::penetrationStudy(sources, {20.0, 25.0, 30.0});
//   for (const zirpo::PenetrationPoint& point : study.points)
//     if (point.status == zirpo::Status::Completed)
//       for (const zirpo::TipCapacity& method : point.tips) ... method.tip.capacity ...
//
// Why a study and not the rows of one run's capacity table: a row above the
// tip holds the side friction of the final pile down to that node plus the
// end bearing there. Where the unit side friction depends on the distance to
// the tip (the cone methods in sand), that is not the capacity of a pile
// driven only to that node; the study analyses that pile.
//
// A length is the embedded length of the pile: measured along the pile from
// the ground surface to the tip, as the capacity table's "length" column.
// For a battered pile the tip lies at length x cos(batter) below the ground
// (the tip row's depth). Each analysis is the input exactly as given with
// the total pile length set to the stickup (as given) plus the length, the
// input written through the engine's own input writer; the engine computes
// at whole increments, so the tip lies at the last node at or above the
// length (the tip row's length says where).
//
// The analyses run on threads (at most as many as the machine has), each on
// its own: the results are those of separate analyses, in the order of the
// lengths. Like analyse, the study never throws for bad input and opens no
// file.
#ifndef ZIRPO_PENETRATION_HPP
#define ZIRPO_PENETRATION_HPP

#include <string>
#include <vector>

#include "zirpo/analysis.hpp"

namespace zirpo {
inline namespace v1 {  // the ABI version: see input.hpp

// The capacity at the pile tip by one method.
struct TipCapacity {
  Method method = Method::Api;
  std::string name;      // short name, as CapacityResult::name ("API", "Fugro", ...)
  bool tension = false;  // tip.endBearing then holds the pile's self weight
  CapacityRow tip;       // the last row of the method's capacity table
};

// The analysis of the pile driven to one length.
struct PenetrationPoint {
  double length = 0.0;  // the embedded length asked for, along the pile [length]
  Status status = Status::Failed;
  // Why the analysis did not complete, as Outcome::message gives it (an
  // input check that refuses this length says so here); empty when completed.
  std::string message;
  std::vector<std::string> warnings;  // the analysis' console warnings
  std::vector<TipCapacity> tips;      // one per result table, in report order; completed only
};

struct PenetrationStudy {
  // Completed: every length was analysed, each point with its own status.
  // Otherwise the input as given could not be read (Unreadable), or, asked
  // for the printed nodes, its analysis did not complete (no nodes to take);
  // message says why and there are no points.
  Status status = Status::Failed;
  std::string message;
  // Warnings of the analysis of the input as given.
  std::vector<std::string> warnings;
  QuantityUnits units;  // the units of every point's numbers, as Outcome::units
  std::vector<PenetrationPoint> points;  // in the order of the lengths
};

// Analyses the input of sources with the pile driven to each of the lengths
// (along the pile, in the input's length unit, QuantityUnits::length). A
// length that the input checks refuse (no length below the ground, deeper
// than the soil profile reaches, ...) is a point with that status and the
// engine's message.
PenetrationStudy penetrationStudy(const Sources& sources, const std::vector<double>& lengths);

// The same at every printed node of the analysis of the input as given (the
// rows the report prints), below the ground surface.
PenetrationStudy penetrationStudy(const Sources& sources);

// The lengths of the printed nodes of a completed analysis below the ground
// surface, from the top down; empty when it has no capacity table.
std::vector<double> printedLengths(const Outcome& outcome);

}  // namespace v1
}  // namespace zirpo

#endif
