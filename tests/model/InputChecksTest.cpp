/*
 * Checks the input checks themselves: each test takes one valid model, changes the values that
 * matter, runs a check on it and looks at the stop flag and the message lines. A refusal must
 * appear alike on the console and in the report, and texts are compared character by character,
 * with padding and leading blank lines. Some checks only judge the model, while the increment
 * count and the depth adjustment are also tested for the values they write back. Since limits are
 * inclusive, several tests place a value exactly on the limit and another just past it.
 */
#include "model/InputChecks.h"

#include <gtest/gtest.h>

#include "model/InputReader.h"

namespace zirpo::internal {
namespace {

// A valid English model: 24 in pipe, 60 ft embedded, soil to 100 ft in 1 ft increments.
AnalysisModel englishModel() {
  // The values leave slack for every check: 64 ft of soil is needed and 100 ft is given, and 100
  // ft in 1 ft steps makes 100 increments of the 500 allowed. A test that changes one value
  // therefore trips only the check it is about.
  AnalysisModel m;
  m.units.code = 1;
  // The unit code must be set first. A test that switches units and looks at labels has to call
  // this again.
  setUnitLabels(m.units);
  m.pile.pileType = 1;
  m.pile.outsideDiameter = 24.0;
  m.pile.insideDiameter = 23.0;
  m.pile.modulus = 29000000.0;
  m.pile.totalLength = 60.0;
  m.pile.incrementLength = 1.0;
  m.options.printInterval = 5;
  m.soil.count = 3;
  m.soil.layer(1).depth = 0.0;
  m.soil.layer(2).depth = 30.0;
  m.soil.layer(3).depth = 100.0;
  // Held apart from the record depths, so a test that moves the last record must set this as well,
  // unless it wants the two to disagree.
  m.soil.deepestDepth = 100.0;
  return m;
}

TEST(SoilDepthChecks, RequiredDepthIsEmbeddedLengthPlusTwoDiameters) {
  AnalysisModel m = englishModel();
  EXPECT_DOUBLE_EQ(requiredSoilDepth(m), 64.0);  // 60 ft + 2 x 24 in
  m.pile.stickupLength = 10.0;
  m.pile.batter = 60.0;
  // The stickup comes off before the batter is applied: (60 - 10) x cos 60 = 25 ft. The two
  // diameters are added in full, 2 x 24 / 12 = 4 ft, not reduced by the batter.
  EXPECT_NEAR(requiredSoilDepth(m), 50.0 * 0.5 + 4.0, 1e-6);
  m.units.code = 2;
  m.pile.outsideDiameter = 610.0;
  // In metric units the diameter is in millimetres and the lengths are in metres: 2 x 610 / 1000 =
  // 1.22 m.
  EXPECT_NEAR(requiredSoilDepth(m), 25.0 + 1.22, 1e-6);
  m.units.code = 3;
  // An unknown unit code gives zero, a depth that any soil satisfies, so such a code has to be
  // caught by refuseUnsoundInput.
  EXPECT_EQ(requiredSoilDepth(m), 0.0);
}

TEST(SoilDepthChecks, SixtyFourFeetPassesAndSixtyThreePointNineNineStops) {
  AnalysisModel m = englishModel();
  m.soil.layer(3).depth = 64.0;
  m.soil.deepestDepth = 64.0;
  EXPECT_FALSE(checkSoilDepth(m).stop);

  // Both depths fall short by 0.01, the smallest difference the two decimals of the message can
  // show, so both checks stop.
  m.soil.layer(3).depth = 63.99;
  m.soil.deepestDepth = 63.99;
  const CheckOutcome outcome = checkSoilDepth(m);
  EXPECT_TRUE(outcome.stop);
  const std::vector<std::string> soilRecordMessage = {
      "", "", "",
      "          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION",
      "          WAS PROVIDED AT THE DEPTH      64.00 FT.",
      "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ",
      "           PILE LENGTH PLUS TWO PILE DIAMETERS",
      "          THE LAST SOIL RECORD (SOIL RECORD   3, RECORD 10A, DEPTH Z) IS AT     63.99 FT."};
  const std::vector<std::string> deepestProfileMessage = {
      "", "",
      "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   63.99 FT.",
      "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      64.00 FT."};
  // Both messages, on the console and in the report alike.
  std::vector<std::string> both = soilRecordMessage;
  both.insert(both.end(), deepestProfileMessage.begin(), deepestProfileMessage.end());
  EXPECT_EQ(outcome.consoleLines, both);
  EXPECT_EQ(outcome.reportLines, both);
}

TEST(SoilDepthChecks, EachCheckStopsOnItsOwn) {
  AnalysisModel recordsShort = englishModel();
  recordsShort.soil.layer(3).depth = 63.0;  // the soil-record check only
  const CheckOutcome a = checkSoilDepth(recordsShort);
  EXPECT_TRUE(a.stop);
  // Three blank lines and five lines of text: the soil-record message alone.
  EXPECT_EQ(a.consoleLines.size(), 8u);
  EXPECT_EQ(a.reportLines, a.consoleLines);  // a refusal says why on both

  AnalysisModel profileShort = englishModel();
  profileShort.soil.deepestDepth = 50.0;  // the deepest-soil-profile check only
  const CheckOutcome b = checkSoilDepth(profileShort);
  EXPECT_TRUE(b.stop);
  // Two blank lines and two lines of text: the deepest-profile message alone.
  EXPECT_EQ(b.reportLines.size(), 4u);
  EXPECT_EQ(b.consoleLines, b.reportLines);
}

TEST(SoilDepthAdjustment, RecordsCloserThanOneIncrementMoveOntoTheGrid) {
  struct Case {
    double second;
    double expected;
  };
  // Increment 1 ft, first record at 10 ft.
  for (const Case& c : {Case{10.3, 10.0}, Case{10.7, 11.0}, Case{10.0, 10.0}, Case{11.0, 11.0},
                        Case{12.5, 12.5}}) {
    Array1<double, MaxSoilRecords> depth;
    depth(1) = 10.0;
    depth(2) = c.second;
    adjustSoilDepths(depth, 2, 1.0);
    // A gap under half an increment closes (0.3 gives 10.0), and one between half and a whole
    // increment widens to a whole one (0.7 gives 11.0). A gap of 2.5 stays, although 12.5 is off
    // the 1 ft grid.
    EXPECT_DOUBLE_EQ(depth(2), c.expected) << c.second;
  }
  // Each gap is measured from the record above as already adjusted.
  Array1<double, MaxSoilRecords> chain;
  chain(1) = 0.0;
  chain(2) = 0.7;   // to 1.0
  // Measured from the given 0.7 instead, the gap would be 0.7 and the record would not merge.
  chain(3) = 1.4;   // 0.4 below 1.0: merges at 1.0
  chain(4) = 1.8;   // 0.8 below 1.0: to 2.0
  adjustSoilDepths(chain, 4, 1.0);
  EXPECT_DOUBLE_EQ(chain(2), 1.0);
  EXPECT_DOUBLE_EQ(chain(3), 1.0);
  EXPECT_DOUBLE_EQ(chain(4), 2.0);
}

TEST(IncrementCount, FiveHundredPassesAndFiveHundredOneStops) {
  AnalysisModel m = englishModel();
  m.pile.incrementLength = 0.1;
  m.soil.deepestDepth = 50.0;  // 500 increments
  const CheckOutcome pass = prepareIncrementCount(m);
  EXPECT_FALSE(pass.stop);
  EXPECT_EQ(m.incrementCount, 500);
  EXPECT_DOUBLE_EQ(m.pile.verticalIncrement, 0.1);

  AnalysisModel over = englishModel();
  over.pile.incrementLength = 0.1;
  // 50.11 / 0.1 is about 501.1 and counts as 501. The extra 0.01 keeps the quotient away from a
  // whole number, where rounding error could tip the count.
  over.soil.deepestDepth = 50.11;  // 501 increments
  const CheckOutcome stop = prepareIncrementCount(over);
  EXPECT_TRUE(stop.stop);
  const std::vector<std::string> tooManyIncrementsMessage = {
      "", "",
      " YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN",
      " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
      " SEGMENT OR CONSULT VASKOR, INC. FOR CHANGING THE DEFAULT VALUE"};
  EXPECT_EQ(stop.consoleLines, tooManyIncrementsMessage);
  EXPECT_EQ(stop.reportLines, tooManyIncrementsMessage);
}

TEST(IncrementCount, AdjustsTheModelDepthsAndTheVerticalIncrement) {
  AnalysisModel m = englishModel();
  m.soil.layer(2).depth = 30.4;
  // Only the radians are set here and the batter in degrees stays as it was, so the vertical
  // increment must come from the radians. They have to be derived before prepareIncrementCount
  // runs.
  m.pile.batterRadians = 3.1415927 * 60.0 / 180.0;  // as derived before the echo
  // A leftover value, to show that the work array is cleared.
  m.incrementWorkA(7) = 3.0;
  EXPECT_FALSE(prepareIncrementCount(m).stop);
  EXPECT_DOUBLE_EQ(m.soil.layer(2).depth, 30.4);  // 30.4 ft apart: untouched
  EXPECT_NEAR(m.pile.verticalIncrement, 0.5, 1e-7);
  EXPECT_EQ(m.incrementWorkA(7), 0.0);
  // The count is the deepest depth over the increment along the pile, 100 / 1. Dividing by the
  // vertical increment of 0.5 would give 200.
  EXPECT_EQ(m.incrementCount, 100);
}

TEST(IncrementReach, IncrementsMustStayWithinTheRecordsAndBelowTheTip) {
  AnalysisModel exact = englishModel();
  exact.units.code = 2;
  setUnitLabels(exact.units);
  exact.pile.outsideDiameter = 300.0;
  exact.pile.totalLength = 20.0;
  exact.pile.incrementLength = 0.2;
  exact.soil.layer(3).depth = 30.2;
  exact.soil.deepestDepth = 30.2;  // 151 increments end at 30.200000000000003
  // The computed end lies a rounding error below the last record at 30.2, so a bare comparison
  // would refuse this model. The check has to allow a small tolerance.
  EXPECT_FALSE(checkIncrementReach(exact).stop);

  AnalysisModel recordsAbove = englishModel();
  recordsAbove.soil.layer(3).depth = 90.0;  // increments reach 100 ft
  const CheckOutcome below = checkIncrementReach(recordsAbove);
  EXPECT_TRUE(below.stop);
  EXPECT_EQ(below.consoleLines, below.reportLines);
  EXPECT_EQ(below.reportLines[2],
            "          COMPUTATION DOES NOT PROCEED BECAUSE THE COMPUTATION INCREMENTS REACH"
            "    100.00 FT.");

  // A pile battered at 60 degrees: the increments end at 100 cos 60 = 50 ft.
  // A 98 ft pile has its tip at 49 ft and needs soil to 49 + 1.5 x 2 = 52 ft:
  // stopped, although the deepest-soil-profile check passes (49 + 4 = 53 ft <= 100 ft).
  AnalysisModel battered = englishModel();
  // Here the degrees alone are set, so checkIncrementReach works from them and does not need the
  // radians derived first.
  battered.pile.batter = 60.0;
  battered.pile.totalLength = 98.0;
  EXPECT_FALSE(checkSoilDepth(battered).stop);
  const CheckOutcome shallow = checkIncrementReach(battered);
  EXPECT_TRUE(shallow.stop);
  EXPECT_EQ(shallow.reportLines[3],
            "          LESS THAN 1.5 PILE DIAMETERS BELOW THE PILE TIP AT     49.00 FT.");
  battered.pile.totalLength = 94.0;  // tip at 47 ft, needs 50 ft: passes exactly
  EXPECT_FALSE(checkIncrementReach(battered).stop);

  // The records are judged as they will be adjusted: a last record 0.3 ft below
  // the one above it merges up and no longer reaches the deepest soil profile.
  AnalysisModel merged = englishModel();
  merged.soil.layer(2).depth = 99.7;
  const CheckOutcome mergedUp = checkIncrementReach(merged);
  ASSERT_TRUE(mergedUp.stop);
  // Asserted before the lines are indexed, since reading past the end of the vector is undefined.
  ASSERT_EQ(mergedUp.reportLines.size(), 6u);
  EXPECT_EQ(mergedUp.reportLines[3], "          BELOW THE LAST SOIL RECORD AT     99.70 FT.");
  EXPECT_EQ(mergedUp.reportLines[4],
            "          (GIVEN AT    100.00 FT.: RECORDS CLOSER THAN HALF AN INCREMENT ARE MERGED)");

  // Over the increment limit: left to the increment count and its message.
  AnalysisModel many = englishModel();
  many.pile.incrementLength = 0.1;
  many.soil.layer(3).depth = 40.0;
  // 100 / 0.1 is 1000 increments, so the check passes despite records ending at 40 ft. A pass here
  // means little until prepareIncrementCount has passed too.
  EXPECT_FALSE(checkIncrementReach(many).stop);
}

TEST(Refusals, InputTheComputationCannotSurviveIsRefused) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(AnalysisModel&);
    const char* firstLine;
  };
  // The messages have fixed-width numbers, and the modulus has a mantissa below one: -29000000 is
  // shown as -0.2900E+08, where printf's %E would give -2.9000E+07.
  const Case cases[] = {
      {"unit code 3", [](AnalysisModel& m) { m.units.code = 3; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE UNIT SYSTEM CODE IS     3"},
      {"pile type 8", [](AnalysisModel& m) { m.pile.pileType = 8; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE PILE TYPE IS     8"},
      {"pile type 0", [](AnalysisModel& m) { m.pile.pileType = 0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE PILE TYPE IS     0"},
      {"outside diameter 0", [](AnalysisModel& m) { m.pile.outsideDiameter = 0.0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE OUTSIDE DIAMETER IS      0.00 IN."},
      {"increment 0", [](AnalysisModel& m) { m.pile.incrementLength = 0.0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE INCREMENT OF PILE LENGTH IS    0.0000 FT."},
      {"batter 90", [](AnalysisModel& m) { m.pile.batter = 90.0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE BATTER ANGLE IS     90.00 DEG"},
      {"print interval 0", [](AnalysisModel& m) { m.options.printInterval = 0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE PRINT INTERVAL IS     0"},
      {"one soil record", [](AnalysisModel& m) { m.soil.count = 1; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE NUMBER OF SOIL RECORDS IS     1"},
      {"records out of order", [](AnalysisModel& m) { m.soil.layer(2).depth = -0.01; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE SOIL RECORD   2 AT DEPTH     -0.01 FT."},
      // Values that ran and printed asterisks, negative settlements or a
      // negative cross-section area.
      {"modulus 0", [](AnalysisModel& m) { m.pile.modulus = 0.0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE MODULUS OF ELASTICITY (RECORD 5) IS  0.0000E+00 PSI"},
      {"modulus negative", [](AnalysisModel& m) { m.pile.modulus = -29000000.0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE MODULUS OF ELASTICITY (RECORD 5) IS -0.2900E+08 PSI"},
      {"inside diameter above the outside one", [](AnalysisModel& m) { m.pile.insideDiameter = 30.0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE INSIDE DIAMETER (RECORD 5) IS     30.00 IN."},
      {"inside diameter equal to the outside one", [](AnalysisModel& m) { m.pile.insideDiameter = 24.0; },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE INSIDE DIAMETER (RECORD 5) IS     24.00 IN."},
      {"increment longer than the embedded length",
       [](AnalysisModel& m) {
         // With 5 ft of stickup the embedded length is 55 ft. An increment of 56 ft is longer than
         // that but shorter than the 60 ft pile, so the case fails if the total length is used by
         // mistake.
         m.pile.stickupLength = 5.0;
         m.pile.incrementLength = 56.0;
       },
       "          COMPUTATION DOES NOT PROCEED BECAUSE THE INCREMENT OF PILE LENGTH (RECORD 7) IS   56.0000 FT."},
  };
  for (const Case& c : cases) {
    // A fresh model for each case, so that no earlier change can cause the refusal.
    AnalysisModel m = englishModel();
    c.change(m);
    const CheckOutcome outcome = refuseUnsoundInput(m);
    ASSERT_TRUE(outcome.stop) << c.what;
    ASSERT_GE(outcome.reportLines.size(), 3u);
    EXPECT_EQ(outcome.reportLines[0], "");
    EXPECT_EQ(outcome.reportLines[1], "");
    EXPECT_EQ(outcome.reportLines[2], c.firstLine) << c.what;
    EXPECT_EQ(outcome.consoleLines, outcome.reportLines);
  }
}

TEST(Refusals, SoundInputPasses) {
  AnalysisModel m = englishModel();
  EXPECT_FALSE(refuseUnsoundInput(m).stop);
  m.soil.layer(2).depth = 0.0;  // equal depths: a change of soil
  m.soil.layer(3).depth = 100.0 - 0.0000005;
  m.soil.count = 3;
  EXPECT_FALSE(refuseUnsoundInput(m).stop);
  // The batter may lean either way; its size must stay below 90 degrees.
  m.pile.batter = -89.9;
  EXPECT_FALSE(refuseUnsoundInput(m).stop);
  m.pile.incrementLength = 60.0;  // one increment: the whole embedded length
  EXPECT_FALSE(refuseUnsoundInput(m).stop);
}

TEST(Refusals, IncrementRefusalNamesBothLengths) {
  AnalysisModel m = englishModel();
  m.pile.incrementLength = 61.0;
  const CheckOutcome outcome = refuseUnsoundInput(m);
  // Two blank lines, then the refused increment, the embedded length it exceeds and one closing
  // line.
  ASSERT_EQ(outcome.reportLines.size(), 5u);
  EXPECT_EQ(outcome.reportLines[3], "          LONGER THAN THE EMBEDDED PILE LENGTH OF     60.00 FT.");
}

}  // namespace
}  // namespace zirpo::internal
