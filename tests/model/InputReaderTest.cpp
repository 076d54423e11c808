/*
 * Feeds small text decks to the input reader and checks the model it fills. Most tests copy the
 * English example deck, overwrite one or more of its lines by record index, and read the result
 * back through an in-memory stream. What is compared is the state after reading, so unit
 * conversion, defaulting and record boundaries are checked together with the parsing. Bad decks go
 * through a helper that turns the exception into its message. The last tests do the same for the
 * cone sounding reader and for the unit labels.
 */
#include "model/InputReader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/InputError.h"
#include "support/TestSupport.h"

namespace zirpo::internal {
namespace {

using test::InputText;

// Line numbers (0-based) of the records in englishPipeInput().
enum Rec { R4 = 3, R5, R6, R7, R8, R9, R10a1, R10b1, R10a2, R10b2, R10a3, R10b3, R10a4, R10b4,
           // The values index the deck's line vector, for example R10a2 = 11 and R10b2 = 12. A
           // test may put several physical lines into one element with embedded newlines; the
           // indices of later records do not move.
           R11, R12, R13, R14, R15 };

// Starts from a fresh model each time, so a test that needs a value preset before reading has to
// call readInputData itself. An InputError passes through to the caller.
AnalysisModel read(const InputText& input) {
  AnalysisModel model;
  std::istringstream in(input.text());
  readInputData(model, in, "input.dat");
  return model;
}

// Returns the text of the InputError, or "no error" when the deck was accepted, so a caller
// searching for part of a message fails with a readable result. Another exception type is not
// caught here and fails the test by itself.
std::string readError(const InputText& input) {
  try {
    read(input);
  } catch (const InputError& error) {
    return error.what();
  }
  return "no error";
}

TEST(InputReader, ReadsEveryRecordOfTheEnglishExample) {
  const AnalysisModel m = read(test::englishPipeInput());
  // The title is held at a fixed width: 11 characters of text and 61 blanks make 72.
  EXPECT_EQ(m.titles.title, "TEST PILE 1" + std::string(61, ' '));
  EXPECT_EQ(m.units.code, 1);
  EXPECT_EQ(m.options.printInterval, 5);
  EXPECT_EQ(m.soil.count, 4);
  EXPECT_EQ(m.pile.outsideDiameter, 24.0);
  EXPECT_EQ(m.pile.insideDiameter, 23.0);
  EXPECT_EQ(m.pile.modulus, 29000000.0);
  EXPECT_EQ(m.pile.totalLength, 60.0);
  EXPECT_EQ(m.pile.incrementLength, 1.0);
  EXPECT_EQ(m.pile.pileType, 1);
  EXPECT_EQ(m.options.loadTransferMethod, 4);
  EXPECT_EQ(m.options.methodSwitch(4), 1);
  EXPECT_EQ(m.options.methodSwitch(1), 0);
  EXPECT_EQ(m.soil.deepestDepth, 100.0);
  // Layers, like method switches, are numbered from 1 here, so layer(4) is the last of the four
  // soil records.
  EXPECT_EQ(m.soil.layer(4).depth, 100.0);
  EXPECT_EQ(m.soil.layer(4).property(SoilType), 2.0);
  EXPECT_EQ(m.soil.layer(4).property(LrfdFactorBearing), 1.0);
  EXPECT_EQ(m.options.loadingType, 2);
  EXPECT_EQ(m.section.areaOption, 1);
}

TEST(InputReader, ConvertsTheEnglishValuesThatBelongToReading) {
  InputText input = test::englishPipeInput();
  input.lines[R5] = "0 144 24 23 29000000 60 2";
  // Fourteen numbers in record order. The checks below pin the positions: 1 and 2 are the unit
  // limits, 3 and 4 the strengths, 7 the cone resistance, 8 and 9 the user values, 12 the tip
  // movement.
  input.lines[R10b3] = "3000 40000 1500 800 1 20 7000 500 9000 1 1 0.4 0.1 0.9";
  const AnalysisModel m = read(input);
  EXPECT_EQ(m.pile.tipAreaAsRead, 144.0);
  EXPECT_EQ(m.pile.tipArea, 1.0);  // in2 to ft2
  // No enhanced end section: the whole pile, with the pile's own inside diameter.
  EXPECT_EQ(m.pile.enhancedEndLength, 60.0 - 1e-7);
  // The deck gives no end section, so the 23 in of record 5 is expected here.
  EXPECT_EQ(m.pile.enhancedEndInsideDiameter, 23.0);
  const auto& p = m.soil.layer(3).property;
  // 3000 psf / 1000 = 3 ksf. The first four numbers are scaled like this while the cone and user
  // values keep their psf, so code using both has to mind the factor of 1000.
  EXPECT_DOUBLE_EQ(p(MaxUnitFriction), 3.0);   // psf to ksf
  EXPECT_DOUBLE_EQ(p(MaxUnitBearing), 40.0);
  EXPECT_DOUBLE_EQ(p(UndisturbedShearStrength), 1.5);
  EXPECT_DOUBLE_EQ(p(RemoldedShearStrength), 0.8);
  EXPECT_EQ(p(ConeResistance), 7000.0);        // kept in psf
  EXPECT_EQ(p(UserUnitFriction), 500.0);
  EXPECT_EQ(p(UserUnitBearing), 9000.0);
  EXPECT_EQ(p(TipReferenceMovement), 0.4);     // inches stay inches
}

TEST(InputReader, ConvertsSiMillimetresAndKeepsStresses) {
  InputText input = test::englishPipeInput();
  // The first number of record 4 is the unit code; 2 selects SI for the records that follow. The
  // soil count stays 4, so the rest of the deck still fits.
  input.lines[R4] = "2 5 4 0";
  input.lines[R5] = "0 0.5 610 584 200000000 20 0";
  // Stresses are already in kPa and stay as typed. Movements are divided by 1000, so 10 mm becomes
  // 0.01 m and 2.5 mm becomes 0.0025 m; the residual ratio 0.9 has no unit and is left alone.
  input.lines[R10b3] = "30 4000 50 40 1 20 700 0 0 1 1 10 2.5 0.9";
  const AnalysisModel m = read(input);
  EXPECT_EQ(m.pile.tipArea, 0.5);  // m2 as read
  const auto& p = m.soil.layer(3).property;
  EXPECT_EQ(p(MaxUnitFriction), 30.0);
  EXPECT_EQ(p(UndisturbedShearStrength), 50.0);
  EXPECT_DOUBLE_EQ(p(TipReferenceMovement), 0.01);  // mm to m
  EXPECT_DOUBLE_EQ(p(SidePeakMovement), 0.0025);
  EXPECT_EQ(p(ResidualRatio), 0.9);
}

TEST(InputReader, NonCircularPileTakesItsDiameterFromThePerimeter) {
  InputText input = test::englishPipeInput();
  // A perimeter above zero in the first position takes precedence: the 12 and 6 typed as diameters
  // are dropped.
  input.lines[R5] = "37.70 100 12 6 4000000 60 0";
  const AnalysisModel m = read(input);
  // Compared exactly, so the divisor has to be 3.1416; a longer value of pi would give a slightly
  // different diameter and fail.
  EXPECT_EQ(m.pile.outsideDiameter, 37.70 / 3.1416);
  EXPECT_EQ(m.pile.insideDiameter, 0.0);
}

TEST(InputReader, SandBlowCountMovesFromTheNinthPosition) {
  InputText input = test::englishPipeInput();
  // In a sand record the fourth number, 25, is the blow count. It replaces the 99 in the fifth
  // position, and the fourth property is then cleared so that 25 is not taken for a remolded
  // strength.
  input.lines[R10b1] = "2000 100000 0 25 99 0 0 0 0 1 1 0 0 0";
  const AnalysisModel m = read(input);
  EXPECT_EQ(m.soil.layer(1).property(BlowCountOrYieldStressRatio), 25.0);
  EXPECT_EQ(m.soil.layer(1).property(RemoldedShearStrength), 0.0);
  // A clay record keeps both.
  EXPECT_DOUBLE_EQ(m.soil.layer(3).property(RemoldedShearStrength), 0.8);
  EXPECT_EQ(m.soil.layer(3).property(BlowCountOrYieldStressRatio), 1.0);
}

TEST(InputReader, SubmergedSoilDepthIsTheFirstLightRecord) {
  struct Case {
    int units;
    double weights[4];
    double expected;
  };
  const Case cases[] = {
      {1, {110, 120, 62.4, 60}, 40.0},   // third record (at 40 ft) is the first below 75 pcf
      {1, {110, 120, 75, 80}, 99999.0},  // 75 is not below 75
      {2, {18, 11.9, 9, 9}, 40.0},       // SI threshold 12 kN/m3
      {2, {18, 19, 12, 20}, 99999.0},
  };
  for (const Case& c : cases) {
    InputText input = test::englishPipeInput();
    input.lines[R4] = std::to_string(c.units) + " 5 4 0";
    const int rows[4] = {R10a1, R10a2, R10a3, R10a4};
    // Depth, soil type and one more number of each 10a record; the unit weight under test becomes
    // the fourth. Records 2 and 3 both lie at 40 ft, where one layer meets the next.
    const char* const heads[4] = {"0 1 0.8 ", "40 1 0.8 ", "40 2 0.8 ", "100 2 0.8 "};
    for (int k = 0; k < 4; ++k) {
      std::ostringstream line;
      line << heads[k] << c.weights[k] << " 30 20";
      input.lines[rows[k]] = line.str();
    }
    AnalysisModel m;
    // The depth is preset before reading, which read() cannot do with its own fresh model. A deck
    // without a light record is expected to end at 99999.
    m.soil.submergedDepth = NoSubmergedSoil;
    std::istringstream in(input.text());
    readInputData(m, in, "input.dat");
    EXPECT_EQ(m.soil.submergedDepth, c.expected) << c.units << " " << c.weights[2];
  }
}

TEST(InputReader, ZeroLimitsMeanNoLimitAndAreMarked) {
  InputText input = test::englishPipeInput();
  input.lines[R10b3] = "0 0.00001 1000 800 1 20 0 0 0 1 1 0 0 0";  // 0.00001 psf is 1e-8 ksf: a limit
  input.lines[R10b4] = "2000 0 2500 2000 1 20 0 0 0 1 1 0 0 0";
  const AnalysisModel m = read(input);
  const SoilLayer& clay = m.soil.layer(3);
  EXPECT_EQ(clay.property(MaxUnitFriction), 9999999.0);
  EXPECT_TRUE(clay.frictionLimitReplaced);
  // The test for zero has to be exact. A tolerance that swallowed 1e-8 would turn a real, very
  // small limit into no limit.
  EXPECT_DOUBLE_EQ(clay.property(MaxUnitBearing), 1e-8);
  EXPECT_FALSE(clay.bearingLimitReplaced);
  const SoilLayer& deep = m.soil.layer(4);
  EXPECT_FALSE(deep.frictionLimitReplaced);
  EXPECT_TRUE(deep.bearingLimitReplaced);
  EXPECT_EQ(deep.property(MaxUnitBearing), 9999999.0);
}

TEST(InputReader, RecordLayoutRules) {
  // Record 12 ended by a slash keeps the preset reduction factor.
  InputText slash = test::englishPipeInput();
  // The slash ends the record after its first value, so later values keep what the model held
  // before. The reader must therefore not reset the factor itself.
  slash.lines[R12] = "1/";
  AnalysisModel m;
  m.options.tensionReductionFactor = 1.0;
  std::istringstream in(slash.text());
  readInputData(m, in, "input.dat");
  EXPECT_EQ(m.options.loadingType, 1);
  EXPECT_EQ(m.options.tensionReductionFactor, 1.0);

  // Record 10b over two lines reads like one line.
  InputText split = test::englishPipeInput();
  // Seven numbers on each line add up to the fourteen of the record; reading goes on until the
  // record is full.
  split.lines[R10b2] = "2000 100000 0 30 0 0 0\n0 0 1 1 0 0 0";
  const AnalysisModel splitModel = read(split);
  EXPECT_EQ(splitModel.soil.layer(2).property(BlowCountOrYieldStressRatio), 30.0);
  EXPECT_EQ(splitModel.soil.layer(2).property(LrfdFactorFriction), 1.0);
  // Shows that the reader stood at the right line afterwards and did not take the rest of record
  // 10b for the next 10a.
  EXPECT_EQ(splitModel.soil.layer(3).depth, 40.0);

  // An eighth number on record 5 is ignored; record 6 starts on the next line.
  InputText eight = test::englishPipeInput();
  eight.lines[R5] = "0 0 24 23 29000000 60 0 777";
  // Had 777 been carried over, the enhanced end length would read 777 and the batter 20 instead of
  // 5 and 3.
  eight.lines[R6] = "5 20 3";
  const AnalysisModel eightModel = read(eight);
  EXPECT_EQ(eightModel.pile.stickupLength, 0.0);
  EXPECT_EQ(eightModel.pile.enhancedEndLength, 5.0);
  EXPECT_EQ(eightModel.pile.batter, 3.0);
}

TEST(InputReader, TzDepthRecordsOnlyWhenSwitchedOn) {
  InputText on = test::englishPipeInput();
  // Switch 1, then the count 2, then one depth per line. The loading type checked below comes from
  // record 12 and shows that exactly these lines were used up.
  on.lines[R11] = "1\n2\n10.5\n20";
  const AnalysisModel m = read(on);
  EXPECT_EQ(m.tzDepths.count, 2);
  EXPECT_EQ(m.tzDepths.depth(1), 10.5);
  EXPECT_EQ(m.tzDepths.depth(2), 20.0);
  EXPECT_EQ(m.options.loadingType, 2);

  InputText none = test::englishPipeInput();
  none.lines[R11] = "1\n0";  // NP of 0: no 11b records
  EXPECT_EQ(read(none).options.loadingType, 2);

  // Record 11 holding 0: the next line is record 12.
  EXPECT_EQ(read(test::englishPipeInput()).tzDepths.count, 0);
}

TEST(InputReader, SectionTableHasItsPointRecords) {
  InputText input = test::englishPipeInput();
  // The heading line announces two points, and two lines of distance and area follow. Record 15 is
  // checked as well, since a miscounted point would shift it.
  input.lines[R14] = "2 2\n0 30.5\n60 20";
  input.lines[R15] = "2 30";
  const AnalysisModel m = read(input);
  EXPECT_EQ(m.section.pointCount, 2);
  EXPECT_EQ(m.section.areaAt(1), 30.5);
  EXPECT_EQ(m.section.distance(2), 60.0);
  EXPECT_EQ(m.options.criticalDepthMethod, 2);
  EXPECT_EQ(m.options.criticalDepth, 30.0);
}

TEST(InputReader, UnreadableInputNamesFileRecordAndValue) {
  struct Case {
    int line;
    const char* text;
    const char* expected;  // part of the message
  };
  // The expected text is a fragment, so wording around it may change. The 8x0 deck appears twice:
  // once for the place named in the message, once for the offending value.
  const Case cases[] = {
      {R10b3, "0 0 1000 8x0 1 20 0 0 0 1 1 0 0 0", "record 10b of soil record 3"},
      {R10b3, "0 0 1000 8x0 1 20 0 0 0 1 1 0 0 0", "8x0"},
      {R4, "1 5.0 4 0", "record 4"},               // an integer with a decimal point
      {R5, "0 0 24 23 nan 60 0", "record 5"},
      {R5, "0 0 24 23 1e999 60 0", "record 5"},
      {R4, "1 5 81 0", "81"},                      // N over the capacity of 80
      {R14, "101 2", "record 14"},                 // M over 100
      {R11, "1\n101", "record 11a"},               // NP over 100
  };
  for (const Case& c : cases) {
    InputText input = test::englishPipeInput();
    input.lines[static_cast<std::size_t>(c.line)] = c.text;
    const std::string message = readError(input);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    // The name passed to readInputData has to appear in the message whichever record failed.
    EXPECT_NE(message.find("input.dat"), std::string::npos) << message;
  }
}

TEST(InputReader, FileEndingEarlyCannotBeRead) {
  InputText input = test::englishPipeInput();
  // Keeps indices 0 to 11, so the 10a of record 2 is the last line and the reader runs out while
  // looking for its 10b.
  input.lines.resize(R10b2);  // ends after soil record 1 and the 10a of record 2
  const std::string message = readError(input);
  EXPECT_NE(message.find("record 10b of soil record 2"), std::string::npos) << message;
  EXPECT_NE(message.find("ends"), std::string::npos) << message;
}

TEST(CptReader, ReadsPointsOrNone) {
  CptProfile none;
  std::istringstream zeros("0 0\n");
  readCptData(none, zeros, "cpt.dat");
  EXPECT_EQ(none.count, 0);

  CptProfile two;
  // The second number of the first line is the point count. A comma separates values as well as a
  // blank does, and what follows the second point is not read.
  std::istringstream points("1 2\n1.5 20000\n3.0, 45000.5\nignored\n");
  readCptData(two, points, "cpt.dat");
  EXPECT_EQ(two.count, 2);
  EXPECT_EQ(two.depth(2), 3.0);
  EXPECT_EQ(two.qc(2), 45000.5);

  CptProfile tooMany;
  std::istringstream over("0 1001\n");
  EXPECT_THROW(readCptData(tooMany, over, "cpt.dat"), InputError);
  CptProfile empty;
  std::istringstream nothing("");
  EXPECT_THROW(readCptData(empty, nothing, "cpt.dat"), InputError);
}

TEST(UnitLabels, EnglishForCodeOneSiOtherwise) {
  UnitSystem english{1};
  // Labels are compared as one joined string, which also fixes their padding: "M. " and "M2 "
  // carry a trailing blank to fill three characters.
  setUnitLabels(english);
  EXPECT_EQ(english.length + english.smallLength + english.force + english.stress +
                english.unitWeight + english.area,
            "FT.IN.KIPKSFLB/CFIN2");
  UnitSystem si{2};
  setUnitLabels(si);
  EXPECT_EQ(si.length + si.smallLength + si.force + si.stress + si.unitWeight + si.area,
            "M. MM.KN.KPAKN/CMM2 ");
}

}  // namespace
}  // namespace zirpo::internal
