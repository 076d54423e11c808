// What a row of a capacity table above the pile tip means, per method: the
// row at a node against the tip of a separate run whose embedded length ends
// at that node, everything else the same. The README and the input guide say
// what these tests show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zirpo/analysis.hpp"

namespace zirpo {
namespace {

// A 24 in open pipe in loose sand over clay, every method switched on, user
// unit load transfers and cone resistances in every record and a sounding.
// The sand is light and its friction angle low, so that the FHWA end bearing
// stays below its limiting resistance and shows its length dependence.
std::string inputOf(double totalLength, double taperDegrees) {
  return "ROWS ABOVE THE TIP\nD\nJ\n"
         "1 1 4 0\n"
         "0 0 24 23 29000000 " + std::to_string(totalLength) + " 0\n"
         "0 0 0\n"
         "0 1 1 " + std::to_string(taperDegrees) + " 4 1 0\n"
         "1 1 1 1 1 1 1 1 1\n"
         "100 0\n"
         "0 1 0.8 60 30 0\n"
         "0 0 0 10 0 0 40000 500 1500 1 1 0 0 0\n"
         "20 1 0.8 60 30 0\n"
         "0 0 0 15 0 0 60000 600 2000 1 1 0 0 0\n"
         "20 2 0.8 50 0 0\n"
         "0 0 1000 500 1.5 20 30000 800 4000 1 1 0 0 0.9\n"
         "100 2 0.8 55 0 0\n"
         "0 0 3000 1500 1.5 20 60000 900 5000 1 1 0 0 0.9\n"
         "0\n2 1.0\n0 0 0\n0 0\n0 0\n";
}

Outcome runOf(double totalLength, double taperDegrees = 0.0) {
  Sources sources;
  sources.input = inputOf(totalLength, taperDegrees);
  sources.cpt = "0 3\n0 20000\n20 80000\n100 120000\n";
  sources.time = ReportTime{};
  return analyse(sources);
}

const CapacityResult& tableOf(const Outcome& outcome, Method method) {
  for (const CapacityResult& table : outcome.tables) {
    if (table.method == method) return table;
  }
  throw std::runtime_error("no table");
}

// The row at `depth` (1 ft increments: node depth + 1) of the 60 ft pile
// against the tip of a pile driven to `depth`.
bool rowEqualsSeparateRun(const Outcome& full, const Outcome& cut, Method method, int depth) {
  const CapacityRow& row = tableOf(full, method).rows.at(static_cast<std::size_t>(depth));
  const CapacityRow& tip = tableOf(cut, method).rows.back();
  EXPECT_DOUBLE_EQ(row.length, tip.length);
  return row.capacity == tip.capacity && row.sideResistance == tip.sideResistance &&
         row.endBearing == tip.endBearing;
}

// API RP-2A, revised Lambda, USACE and the user's unit load transfers read
// nothing of the pile's length below a node: each row is the capacity of a
// pile driven to it, to the last bit. FHWA (Nordlund's tip factor and the
// clay penetration ratio use the pile length) and the four cone methods
// (their friction depends on the distance to the tip) give a row that is the
// final pile's friction down to the node plus the end bearing there.
TEST(CapacityRows, AboveTheTipEqualSeparateRunsForApiLambdaUsaceAndUserOnly) {
  const Outcome full = runOf(60.0);
  ASSERT_EQ(full.status, Status::Completed) << full.message;
  ASSERT_EQ(full.tables.size(), 9u);
  const struct {
    Method method;
    bool equal;
  } methods[] = {{Method::Api, true},     {Method::Lambda, true}, {Method::Usace, true},
                 {Method::User, true},    {Method::Fhwa, false},  {Method::Ngi, false},
                 {Method::Icp, false},    {Method::Fugro, false}, {Method::Uwa, false}};
  for (int depth : {10, 30, 45}) {
    const Outcome cut = runOf(depth);
    ASSERT_EQ(cut.status, Status::Completed) << cut.message;
    for (const auto& m : methods) {
      const bool equal = rowEqualsSeparateRun(full, cut, m.method, depth);
      // FHWA's sand tip factor differs at 10 ft; at 30 ft, in clay above the
      // next record, its penetration ratio happens to agree.
      if (m.method == Method::Fhwa && depth == 30) continue;
      EXPECT_EQ(equal, m.equal) << tableOf(full, m.method).name << " at " << depth << " ft";
    }
  }
}

// A tapered pile narrows to its tip: the tip area of every row is that of
// the final pile's tip, so no row above it is a separate run's tip, for any
// method that takes an end bearing from the section.
TEST(CapacityRows, TaperMakesEveryRowTheFinalPilesTip) {
  const Outcome full = runOf(60.0, 0.2);
  const Outcome cut = runOf(30.0, 0.2);
  ASSERT_EQ(full.status, Status::Completed) << full.message;
  ASSERT_EQ(cut.status, Status::Completed) << cut.message;
  for (Method method : {Method::Api, Method::Lambda, Method::Usace}) {
    EXPECT_FALSE(rowEqualsSeparateRun(full, cut, method, 30)) << static_cast<int>(method);
  }
}

}  // namespace
}  // namespace zirpo
