// The penetration study: the capacity at the tip of a pile driven to each
// length is that of a separate analysis of the input with its total length
// typed in, exactly, for every method; lengths the input checks refuse are
// reported with the engine's message; the printed nodes are the default list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "zirpo/analysis.hpp"
#include "zirpo/penetration.hpp"

namespace zirpo {
namespace {

Sources caseSources(const std::string& name) {
  const test::fs::path dir = test::testDataDir() / "golden" / name;
  Sources sources;
  sources.input = test::readFile(dir / "input.dat");
  sources.cpt = test::readFile(dir / "cpt.dat");
  sources.cptFile = "cpt.dat";
  sources.time = ReportTime{};
  return sources;
}

// The input text with the total pile length of record 5 (its sixth value,
// the fifth line of the file) replaced by `total`, as a user would type it.
std::string withTotalLength(const std::string& input, const std::string& total) {
  std::vector<std::string> lines = test::splitLines(input);
  std::istringstream record(lines.at(4));
  std::vector<std::string> values;
  for (std::string value; record >> value;) values.push_back(value);
  values.at(5) = total;
  std::string line;
  for (const std::string& value : values) line += (line.empty() ? "" : " ") + value;
  lines[4] = line;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

Outcome separateRun(const Sources& sources, const std::string& total) {
  Sources run = sources;
  run.input = withTotalLength(sources.input, total);
  return analyse(run);
}

void expectSameTip(const CapacityRow& study, const CapacityRow& separate, const std::string& where) {
  EXPECT_EQ(study.length, separate.length) << where;
  EXPECT_EQ(study.depth, separate.depth) << where;
  EXPECT_EQ(study.sideResistance, separate.sideResistance) << where;
  EXPECT_EQ(study.endBearing, separate.endBearing) << where;
  EXPECT_EQ(study.capacity, separate.capacity) << where;
  EXPECT_EQ(study.plugControlsTip, separate.plugControlsTip) << where;
  EXPECT_EQ(study.coreLength, separate.coreLength) << where;
  EXPECT_EQ(study.unitSideFriction, separate.unitSideFriction) << where;
}

struct DrivenLength {
  double length;      // asked of the study
  const char* total;  // the total length typed for the separate run (stickup + length)
};

struct StudyCase {
  const char* name;
  std::vector<DrivenLength> lengths;
  std::size_t tables;  // result tables of every analysis
};

// Nine methods with a stickup of 5 ft; the cone methods on a battered pile in
// SI; tension; a battered pile in SI with API alone. A length between nodes
// (20.5 ft at 1 ft increments) ends at the node above it, as a typed one does.
const StudyCase StudyCases[] = {
    {"echo/a_open_pipe_all_methods", {{55.0, "60"}, {20.0, "25"}, {20.5, "25.5"}, {37.0, "42"}}, 9},
    {"cone/si-closed", {{4.0, "4"}, {6.5, "6.5"}, {10.0, "10"}}, 5},
    {"cone/english-tension", {{8.0, "8"}, {13.0, "13"}, {20.0, "20"}}, 5},
    {"settlement/si", {{6.75, "6.75"}, {12.0, "12"}}, 1},
};

TEST(PenetrationStudy, EachLengthEqualsASeparateRunWithThatLengthTypedIn) {
  for (const StudyCase& c : StudyCases) {
    const Sources sources = caseSources(c.name);
    std::vector<double> lengths;
    for (const DrivenLength& d : c.lengths) lengths.push_back(d.length);
    const PenetrationStudy study = penetrationStudy(sources, lengths);
    ASSERT_EQ(study.status, Status::Completed) << c.name << study.message;
    ASSERT_EQ(study.points.size(), lengths.size()) << c.name;
    for (std::size_t k = 0; k < lengths.size(); ++k) {
      const PenetrationPoint& point = study.points[k];
      const Outcome separate = separateRun(sources, c.lengths[k].total);
      const std::string where = std::string(c.name) + " at " + c.lengths[k].total;
      EXPECT_EQ(point.length, lengths[k]) << where;
      ASSERT_EQ(point.status, Status::Completed) << where << point.message;
      ASSERT_EQ(separate.status, Status::Completed) << where << separate.message;
      ASSERT_EQ(point.tips.size(), c.tables) << where;
      ASSERT_EQ(separate.tables.size(), c.tables) << where;
      for (std::size_t t = 0; t < c.tables; ++t) {
        EXPECT_EQ(point.tips[t].method, separate.tables[t].method) << where;
        EXPECT_EQ(point.tips[t].name, separate.tables[t].name) << where;
        EXPECT_EQ(point.tips[t].tension, separate.tables[t].tension) << where;
        expectSameTip(point.tips[t].tip, separate.tables[t].rows.back(), where + " " + point.tips[t].name);
      }
      EXPECT_EQ(point.warnings, separate.warnings) << where;
    }
  }
}

// The study is about the pile's own length: at the full length it gives the
// run of the input as given, and a shorter cone-method pile is not the row of
// the longer pile's table at that node (its friction depends on the distance
// to the tip).
TEST(PenetrationStudy, ShorterConePileIsNotTheLongerPilesRowAtThatNode) {
  const Sources sources = caseSources("echo/a_open_pipe_all_methods");
  const Outcome full = analyse(sources);
  ASSERT_EQ(full.status, Status::Completed) << full.message;
  const PenetrationStudy study = penetrationStudy(sources, {55.0, 20.0});
  ASSERT_EQ(study.status, Status::Completed) << study.message;
  bool someConeMethodDiffers = false;
  for (std::size_t t = 0; t < full.tables.size(); ++t) {
    expectSameTip(study.points[0].tips[t].tip, full.tables[t].rows.back(), full.tables[t].name);
    const CapacityRow& row = full.tables[t].rows[20];  // node 21: 20 ft below the ground
    ASSERT_EQ(row.length, 20.0);
    const bool cone = full.tables[t].method >= Method::Ngi;
    if (cone && row.capacity != study.points[1].tips[t].tip.capacity) someConeMethodDiffers = true;
  }
  EXPECT_TRUE(someConeMethodDiffers);
}

// Lengths the input checks refuse stay in the study, in their place, with the
// message a separate run gives; the lengths around them are analysed.
TEST(PenetrationStudy, RefusedLengthsAreReportedWithTheEnginesMessage) {
  const Sources sources = caseSources("cone/si-closed");  // 12 m of soil, 0.5 m increments
  struct Refused {
    double length;
    const char* total;
    const char* says;
  };
  const Refused refused[] = {
      {0.0, "0", "NO LENGTH BELOW THE GROUND SURFACE"},
      {-2.0, "-2", "NO LENGTH BELOW THE GROUND SURFACE"},
      {0.25, "0.25", "LONGER THAN THE EMBEDDED PILE LENGTH"},
      {30.0, "30", ""},  // deeper than the soil profile
  };
  std::vector<double> lengths = {5.0};
  for (const Refused& r : refused) lengths.push_back(r.length);
  lengths.push_back(std::numeric_limits<double>::quiet_NaN());
  lengths.push_back(8.0);
  const PenetrationStudy study = penetrationStudy(sources, lengths);
  ASSERT_EQ(study.status, Status::Completed) << study.message;
  ASSERT_EQ(study.points.size(), lengths.size());
  EXPECT_EQ(study.points.front().status, Status::Completed);
  EXPECT_EQ(study.points.back().status, Status::Completed);
  for (std::size_t k = 0; k < std::size(refused); ++k) {
    const PenetrationPoint& point = study.points[k + 1];
    const Outcome separate = separateRun(sources, refused[k].total);
    EXPECT_EQ(point.status, Status::StoppedByCheck) << refused[k].total;
    EXPECT_EQ(separate.status, Status::StoppedByCheck) << refused[k].total;
    EXPECT_EQ(point.message, separate.message) << refused[k].total;
    EXPECT_NE(point.message.find(refused[k].says), std::string::npos) << point.message;
    EXPECT_TRUE(point.tips.empty());
  }
  // Not a number: the input with it cannot be read, and the message says where.
  const PenetrationPoint& notANumber = study.points[lengths.size() - 2];
  EXPECT_EQ(notANumber.status, Status::Unreadable) << notANumber.message;
  EXPECT_NE(notANumber.message.find("record 5, value 6"), std::string::npos) << notANumber.message;
}

TEST(PenetrationStudy, DefaultLengthsAreThePrintedNodesBelowTheGround) {
  const Sources sources = caseSources("echo/a_open_pipe_all_methods");  // every 5th node of 1 ft
  const Outcome full = analyse(sources);
  ASSERT_EQ(full.status, Status::Completed) << full.message;
  const std::vector<double> printed = printedLengths(full);
  const std::vector<double> expected = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
  EXPECT_EQ(printed, expected);
  const PenetrationStudy study = penetrationStudy(sources);
  ASSERT_EQ(study.status, Status::Completed) << study.message;
  ASSERT_EQ(study.points.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(study.points[k].length, expected[k]);
    EXPECT_EQ(study.points[k].status, Status::Completed) << study.points[k].message;
  }
  EXPECT_EQ(study.units.length, "ft");
  EXPECT_EQ(study.units.force, "kip");
}

// An input that cannot be read, or (for the printed nodes) is refused as
// given: the study says so and has no points.
TEST(PenetrationStudy, InputThatCannotBeAnalysedGivesNoPoints) {
  Sources unreadable = caseSources("cone/si-closed");
  unreadable.input = "A TITLE\nDESIGNER\nJOB\n2 3 six 1\n";
  unreadable.inputFile = "pile.inp";
  const PenetrationStudy study = penetrationStudy(unreadable, {5.0});
  EXPECT_EQ(study.status, Status::Unreadable);
  EXPECT_NE(study.message.find("pile.inp"), std::string::npos) << study.message;
  EXPECT_TRUE(study.points.empty());

  Sources tooDeep = caseSources("cone/si-closed");
  tooDeep.input = withTotalLength(tooDeep.input, "30");
  const PenetrationStudy atNodes = penetrationStudy(tooDeep);
  EXPECT_EQ(atNodes.status, Status::StoppedByCheck);
  EXPECT_EQ(atNodes.message, analyse(tooDeep).message);
  EXPECT_TRUE(atNodes.points.empty());
  // Given lengths do not depend on the length as given.
  const PenetrationStudy atLengths = penetrationStudy(tooDeep, {6.0});
  ASSERT_EQ(atLengths.status, Status::Completed) << atLengths.message;
  EXPECT_EQ(atLengths.points.at(0).status, Status::Completed) << atLengths.points[0].message;
}

}  // namespace
}  // namespace zirpo
