// Inputs that are readable but take a formula outside the range where it
// holds: the run either refuses them, naming the record and the value, or
// gives numbers (never a value that is not one, a negative compression
// capacity or a runaway one) and says where it stepped in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "entry/ResultChecks.h"
#include "model/MethodTable.h"
#include "support/TestSupport.h"
#include "zirpo/analysis.hpp"
#include "zirpo/input.hpp"

namespace zirpo::internal {
namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string allWarnings(const Outcome& outcome) {
  std::string text;
  for (const std::string& warning : outcome.warnings) text += warning + "\n";
  return text;
}

Sources sourcesOf(const std::string& input, const std::string& cpt = "0 0\n") {
  Sources sources;
  sources.input = input;
  sources.cpt = cpt;
  sources.time = ReportTime{2016, 3, 5, 14, 7, 9};
  return sources;
}

// Every value of every table a number, and no compression capacity below 0.
void expectNumbersOnly(const Outcome& outcome, const std::string& name) {
  ASSERT_FALSE(outcome.tables.empty()) << name << ": no result table to check";
  for (const CapacityResult& table : outcome.tables) {
    for (const CapacityRow& row : table.rows) {
      ASSERT_TRUE(std::isfinite(row.sideResistance) && std::isfinite(row.endBearing) &&
                  std::isfinite(row.capacity) && std::isfinite(row.unitSideFriction))
          << name << " " << table.name << " at " << row.length;
      if (!table.tension) {
        EXPECT_GE(row.capacity, 0.0) << name << " " << table.name << " at " << row.length;
      }
    }
  }
  for (const SettlementPoint& point : outcome.loadSettlement) {
    ASSERT_TRUE(std::isfinite(point.headLoad) && std::isfinite(point.headMovement)) << name;
  }
  EXPECT_FALSE(contains(allWarnings(outcome), "NOT A NUMBER")) << name << "\n" << allWarnings(outcome);
}

// Runs whose numbers the independent calculation (tools/reference/) gives
// with the same rules: the result part of the report (after the input echo)
// and the whole plot data file.
//   ysr-battered        a clay's yield stress ratio falling from 10 to 1.47
//                       within 1.4 ft, the record inside an increment of a
//                       battered pile: the value extrapolated past it keeps
//                       the records' sign (no power of a negative number).
//   ysr-thin-layer      the same with a vertical pile and the record at 2.3 ft
//                       inside a 2 ft increment.
//   icp-dense-sand      dense sand at the ground surface: ICP's modulus ratio
//                       held at the turning point of its modulus correlation.
//   clay-sensitivity    su / remolded su of 2500: the cone methods' clay
//                       friction held at 0, never negative.
//   sand-without-angle  sand with neither friction angle nor blow count: no
//                       sand friction where the interface angle is 0 or less.
class RangeGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(RangeGolden, ResultsAreTheReferenceNumbers) {
  const test::fs::path dir = test::testDataDir() / "golden" / "ranges" / GetParam();
  const Outcome outcome =
      analyse(sourcesOf(test::readFile(dir / "input.dat"), test::readFile(dir / "cpt.dat")));
  ASSERT_EQ(outcome.status, Status::Completed) << outcome.message;
  expectNumbersOnly(outcome, GetParam());

  const std::string tail = test::readFile(dir / "expected.tail");
  ASSERT_GE(outcome.report.size(), tail.size());
  const std::string reportTail = outcome.report.substr(outcome.report.size() - tail.size());
  const std::string before = outcome.report.substr(0, outcome.report.size() - tail.size());
  EXPECT_TRUE(contains(before.substr(before.size() > 400 ? before.size() - 400 : 0), "COMPUTATION RESULT"))
      << "the expected part starts right after the input echo";
  EXPECT_EQ(test::compareWithExpectedFile(dir / "expected.tail", reportTail, dir), "") << GetParam();
  EXPECT_EQ(test::compareWithExpectedFile(dir / "expected.plt", outcome.plotData, dir), "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeGolden,
                         ::testing::Values("ysr-battered", "ysr-thin-layer", "icp-dense-sand",
                                           "clay-sensitivity", "sand-without-angle"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// A small English open pipe in sand over clay with the cone methods on.
InputData conePipe() {
  InputData input = readInput(test::englishPipeInput().text());
  input.options.cptSwitch = 1;
  input.options.methodSwitches = {0, 0, 1, 1, 0, 1, 1, 1, 1};
  for (SoilRecord& record : input.soil) {
    record.coneResistance = 60000.0;
    if (record.soilType != 1.0) {
      record.blowCountOrYieldStressRatio = 1.5;
      record.plasticityIndex = 20.0;
    }
  }
  return input;
}

struct Refusal {
  const char* what;
  std::function<void(InputData&)> change;
  std::vector<const char*> message;  // parts the stop message holds
  const char* cpt = "0 0\n";
};

TEST(MethodRange, UnsoundValuesAreRefusedNamingRecordAndValue) {
  const Refusal cases[] = {
      {"a negative yield stress ratio in clay with the cone methods",
       [](InputData& in) { in.soil[3].blowCountOrYieldStressRatio = -0.5; },
       {"SOIL RECORD   4 (RECORD 10B)", "YIELD STRESS RATIO OF    -0.500"}},
      {"a reduction factor for tension above 1",
       [](InputData& in) {
         in.options.loadingType = 1;
         in.options.tensionReductionFactor = 1.5;
       },
       {"REDUCTION FACTOR FOR TENSION LOADING (RECORD 12)", "1.5000", "NOT BE GREATER THAN 1"}},
      {"a taper that closes the pile above its tip",
       [](InputData& in) {
         in.pile.pileType = PileType::Timber;
         in.pile.outsideDiameter = 12.0;
         in.pile.insideDiameter = 0.0;
         in.pile.taperAngle = 1.0;
       },
       {"TAPER ANGLE (RECORD 7)", "1.0000 DEG", "DIAMETER TO 0 AT     28.64 FT.", "PILE TIP AT     60.00"}},
      {"an enhanced end wider than the pile",
       [](InputData& in) {
         in.pile.enhancedEndLength = 5.0;
         in.pile.enhancedEndInsideDiameter = 25.0;
       },
       {"INSIDE DIAMETER OF THE ENHANCED END (RECORD 6)", "25.00 IN.", "NOT LESS THAN THE OUTSIDE DIAMETER"}},
      {"a negative effective unit weight",
       [](InputData& in) { in.soil[1].effectiveUnitWeight = -5.0; },
       {"SOIL RECORD   2 (RECORD 10A) HAS AN EFFECTIVE UNIT WEIGHT OF    -5.000 LB/CF"}},
      {"a negative cone resistance in a soil record",
       [](InputData& in) { in.soil[2].coneResistance = -100.0; },
       {"SOIL RECORD   3 (RECORD 10B) HAS A CONE RESISTANCE OF       -100.00"}},
      {"a negative cone resistance in the sounding", [](InputData&) {},
       {"CPT POINT    2 OF THE CPT DATA FILE HAS A CONE RESISTANCE OF      -2000.00"},
       "0 3\n0 1000\n10 -2000\n20 3000\n"},
      {"a cross-section point of no area",
       [](InputData& in) {
         in.sectionAreaOption = 2;
         in.section = {{0.0, 30.0}, {30.0, 0.0}, {60.0, 30.0}};
       },
       {"CROSS-SECTION POINT   2 (RECORD 14A)", "AN AREA OF      0.0000 IN2"}},
  };
  for (const Refusal& c : cases) {
    InputData input = conePipe();
    c.change(input);
    const Outcome outcome = analyse(sourcesOf(writeInput(input), c.cpt));
    EXPECT_EQ(outcome.status, Status::StoppedByCheck) << c.what << "\n" << outcome.message;
    for (const char* part : c.message) EXPECT_TRUE(contains(outcome.message, part)) << c.what << ": " << part << "\n" << outcome.message;
    EXPECT_TRUE(contains(outcome.report, c.message.front())) << c.what;
    EXPECT_EQ(outcome.plotData, "") << c.what;
  }
  // The edges of each: a ratio of 0, a factor of 1, a taper closing below the
  // tip and a section of some area everywhere all run.
  InputData edge = conePipe();
  edge.soil[3].blowCountOrYieldStressRatio = 0.0;
  edge.options.tensionReductionFactor = 1.0;
  edge.pile.taperAngle = 0.3;  // 24 in close at 190 ft
  edge.pile.pileType = PileType::TaperedMonotube;
  const Outcome runs = analyse(sourcesOf(writeInput(edge)));
  EXPECT_EQ(runs.status, Status::Completed) << runs.message;
  expectNumbersOnly(runs, "edges");
}

TEST(MethodRange, SteppingInIsWarnedNamingTheRecord) {
  struct Case {
    const char* what;
    std::function<void(InputData&)> change;
    const char* warning;  // a part of the one warning expected
  };
  const Case cases[] = {
      {"a sensitivity beyond what soils show",
       [](InputData& in) { in.soil[2].remoldedShearStrength = 0.5; },
       "SOIL RECORD 3 (RECORD 10B), SENSITIVITY SU / REMOLDED SU IS 2000.0"},
      {"sand without friction angle or blow count, API on",
       [](InputData& in) {
         in.soil[0].frictionAngle = 0.0;
         in.soil[0].remoldedShearStrength = 0.0;  // a sand's blow count is read from here
       },
       "SOIL RECORD 1 (RECORD 10A), SAND WITH NEITHER A FRICTION ANGLE NOR A BLOW COUNT: REVISED LAMBDA, "
       "API RP-2A, ICP, UWA TAKE"},
      {"records not written as layer pairs",
       [](InputData& in) {
         in.soil[1].depth = 30.0;  // sand 0-30, clay 40-100: records 2 and 3 leave a gap
         in.soil[1].sidePeakMovement = 0.5;
       },
       "SOIL RECORDS 2 AND 3 (RECORD 10B) ARE NOT A LAYER PAIR"},
  };
  for (const Case& c : cases) {
    InputData input = conePipe();
    c.change(input);
    const Outcome outcome = analyse(sourcesOf(writeInput(input)));
    EXPECT_EQ(outcome.status, Status::Completed) << c.what << "\n" << outcome.message;
    EXPECT_TRUE(contains(allWarnings(outcome), c.warning)) << c.what << "\n" << allWarnings(outcome);
  }
  // None of them on the unchanged input.
  const Outcome plain = analyse(sourcesOf(writeInput(conePipe())));
  EXPECT_EQ(plain.status, Status::Completed);
  EXPECT_EQ(allWarnings(plain), "");
}

// The net under every table: a value that is not a number is named with its
// table or column and the first node or tip movement that holds it.
TEST(MethodRange, ValuesThatAreNotNumbersAreNamed) {
  AnalysisModel model;
  model.units.code = 1;
  model.units.length = "FT.";
  model.pile.incrementLength = 1.0;
  model.pile.verticalIncrement = 1.0;
  model.increments.nodeCount = 5;
  for (int k = 0; k <= 5; ++k) model.side.nodeDepth(k) = k;
  EXPECT_TRUE(capacityTableWarnings(model, MethodId::Icp).empty());
  EXPECT_TRUE(nonFiniteSettlementWarnings(model).empty());

  model.results(MethodId::Icp).total(3) = std::numeric_limits<double>::quiet_NaN();
  model.results(MethodId::Icp).sideResistance(4) = std::numeric_limits<double>::infinity();
  const std::vector<std::string> capacity = capacityTableWarnings(model, MethodId::Icp);
  ASSERT_EQ(capacity.size(), 1u);
  EXPECT_EQ(capacity[0],
            "ICP TABLE: ULTIMATE CAPACITY IS NOT A NUMBER FROM NODE   3 (PILE LENGTH      2.00 FT.) DOWN: "
            "THESE RESULTS CANNOT BE USED (CHECK THE SOIL RECORDS NEAR THAT DEPTH)");
  EXPECT_TRUE(capacityTableWarnings(model, MethodId::Api).empty());

  model.loadSettlement.points(2).topMovement = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::string> settlement = nonFiniteSettlementWarnings(model);
  ASSERT_EQ(settlement.size(), 1u);
  EXPECT_TRUE(contains(settlement[0], "LOAD SETTLEMENT: TOP MOVEMENT IS NOT A NUMBER FROM TIP MOVEMENT  2 OF 13"))
      << settlement[0];
}

}  // namespace
}  // namespace zirpo::internal
