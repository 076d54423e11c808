// The plot data file reader of the pictures: a whole golden file, a small
// file written here field by field, the files that end after a complete group
// of records, and malformed or truncated files with the message each gives.
#include "pictures/PlotFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace zirpo::internal::pictures {
namespace {

// A plot data file of one table of two rows, English, unit load transfers by
// API RP-2A (switch 4), with every group of records: one t-z curve of two
// points, the tip curve, two tip movements (two segments each), their
// load-settlement points and one verification curve of two points. Fields
// laid out by hand: 2X F7.2 2X F8.1 2X F8.1 2X F9.1 2X F9.3 for the rows,
// 8X I5 I11 E16.4 for a curve heading, 40X E17.4 E16.4 for a curve point,
// E18.4 E19.4 for the tip curve, 3X E10.3 (three times) for the load
// distribution, E17.4 E16.4 E16.4 E16.4 for the load-settlement curve.
const std::vector<std::string> SmallFile = {
    " 1 2 1 4",                                                  // 1 header
    "     0.00       0.0       1.3        1.3      0.000",       // 2 table row 1
    "    10.00      20.5      30.0       50.5      1.250",       // 3 table row 2
    " 1",                                                        // 4 t-z curves
    "            1          2      0.5000E+01",                  // 5 curve heading
    "                                               0.0000E+00      0.0000E+00",  // 6
    "                                               0.2500E+01      0.1000E+00",  // 7
    "        0.0000E+00         0.0000E+00",                     // 8 tip curve
    "        0.1000E+01         0.1000E-03",                     // 9
    "        0.2000E+01         0.5000E-02",                     // 10
    "        0.3000E+01         0.1000E-01",                     // 11
    "        0.4000E+01         0.5000E-01",                     // 12
    "        0.5000E+01         0.1000E+00",                     // 13
    "        0.6000E+01         0.2000E+00",                     // 14
    "        0.7000E+01         0.5000E+00",                     // 15
    "        0.8000E+01         0.1000E+01",                     // 16
    "        0.9000E+01         0.2000E+01",                     // 17
    " 2",                                                        // 18 tip movements
    "    0.750E+01    0.400E+01    0.100E-02",                   // 19 movement 1, tip segment
    "    0.250E+01    0.450E+01    0.150E-02",                   // 20 movement 1, head segment
    "    0.750E+01    0.800E+01    0.200E-01",                   // 21 movement 2
    "    0.250E+01    0.900E+01    0.250E-01",                   // 22
    "       0.4800E+01      0.1800E-02      0.1000E+01      0.1000E-03",  // 23 load-settlement
    "       0.9500E+01      0.2700E-01      0.2000E+01      0.5000E-02",  // 24
    " 1",                                                        // 25 verification curves
    "            1          2      0.7500E+01",                  // 26
    "                                               0.0000E+00      0.0000E+00",  // 27
    "                                               0.3250E+01      0.1000E+00",  // 28
};

// Gives the first count lines, with a line feed after each. A count beyond the end of the vector
// is cut to its size, so the result is then the whole text. joined(SmallFile, 3) is the header and
// both table rows, which is how the cases below make a file that stops early.
std::string joined(const std::vector<std::string>& lines, std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count && k < lines.size(); ++k) text += lines[k] + "\n";
  return text;
}

// The name passed here is what the reader puts before the line number in its messages, so the
// expected texts below begin with "small.plt:". The golden file goes through this function too and
// is read under the same name.
PlotData readText(const std::string& text) {
  std::istringstream in(text);
  return readPlotFile(in, "small.plt");
}

// Turns the outcome into a string that can be compared. Text that reads without trouble gives "no
// error", which matches none of the expected messages, so a malformed file that is accepted shows
// up as a mismatch. An exception of another type is not caught here and fails the test.
std::string errorOf(const std::string& text) {
  try {
    readText(text);
  } catch (const PlotFileError& error) {
    return error.what();
  }
  return "no error";
}

TEST(PlotFile, ReadsAGoldenFileWhole) {
  // tests/golden/settlement/english: USACE and API tables of 11 rows, nine
  // t-z curves, three verification curves.
  const PlotData plot =
      readText(test::readFile(test::testDataDir() / "golden" / "settlement" / "english" / "expected.plt"));
  EXPECT_EQ(plot.tableCount, 2);
  EXPECT_EQ(plot.rowCount, 11);
  EXPECT_EQ(plot.unitCode, 1);
  EXPECT_EQ(plot.loadTransferMethod, 2);
  // The size checks are ASSERTs because the lines after them index into these vectors; going on
  // with a short vector would read past its end.
  ASSERT_EQ(plot.tables.size(), 2u);
  ASSERT_EQ(plot.tables[0].size(), 11u);
  // Index 10 is the last of the 11 rows, the longest pile of the table. Its ultimate capacity is
  // the sum of the two parts: 79.7 + 76.4 = 156.1.
  const CapacityRow& tip = plot.tables[0][10];
  EXPECT_DOUBLE_EQ(tip.length, 30.0);
  EXPECT_DOUBLE_EQ(tip.skinFriction, 79.7);
  EXPECT_DOUBLE_EQ(tip.endBearing, 76.4);
  EXPECT_DOUBLE_EQ(tip.ultimate, 156.1);
  EXPECT_DOUBLE_EQ(tip.unitFriction, 1.054);
  EXPECT_DOUBLE_EQ(plot.tables[1][10].ultimate, 173.2);
  EXPECT_DOUBLE_EQ(plot.tables[1][4].unitFriction, 0.752);

  ASSERT_EQ(plot.layerCurves.size(), 9u);
  // The number comes from the curve's heading line and counts from 1, so index 2 holds curve 3.
  EXPECT_EQ(plot.layerCurves[2].number, 3);
  EXPECT_DOUBLE_EQ(plot.layerCurves[2].depth, 11.96);
  ASSERT_EQ(plot.layerCurves[2].points.size(), 10u);
  EXPECT_DOUBLE_EQ(plot.layerCurves[2].points[1].load, 0.7469);
  EXPECT_DOUBLE_EQ(plot.layerCurves[2].points[1].movement, 0.01);

  ASSERT_EQ(plot.tipCurve.size(), 10u);
  EXPECT_DOUBLE_EQ(plot.tipCurve[9].load, 169.2);
  EXPECT_DOUBLE_EQ(plot.tipCurve[9].movement, 2.0);

  // One entry for each tip movement, each with 11 segments. The file gives the count of movements
  // but no count of segments ahead of these rows; here the segments equal the rows per table in
  // the header.
  ASSERT_EQ(plot.distribution.size(), 13u);
  ASSERT_EQ(plot.distribution[0].size(), 11u);
  EXPECT_DOUBLE_EQ(plot.distribution[0][0].distance, 30.5);
  EXPECT_DOUBLE_EQ(plot.distribution[0][0].load, 6.27);
  EXPECT_DOUBLE_EQ(plot.distribution[0][0].movement, 0.000278);
  // The last row of a movement is the head segment, so its load agrees with the top load of the
  // same movement below. It is 242.0 here and 241.9 there because E10.3 keeps three significant
  // digits and E16.4 keeps four.
  EXPECT_DOUBLE_EQ(plot.distribution[12][10].load, 242.0);

  ASSERT_EQ(plot.settlement.size(), 13u);
  EXPECT_DOUBLE_EQ(plot.settlement[12].topLoad, 241.9);
  EXPECT_DOUBLE_EQ(plot.settlement[12].topMovement, 2.135);
  // The last movement reaches the end of the tip curve: 169.2 at 2.0 is also the tenth point of
  // tipCurve above.
  EXPECT_DOUBLE_EQ(plot.settlement[12].tipLoad, 169.2);
  EXPECT_DOUBLE_EQ(plot.settlement[12].tipMovement, 2.0);

  ASSERT_TRUE(plot.hasVerification);
  ASSERT_EQ(plot.verification.size(), 3u);
  EXPECT_DOUBLE_EQ(plot.verification[1].depth, 15.37);
  EXPECT_DOUBLE_EQ(plot.verification[2].points[9].load, 7.263);
}

TEST(PlotFile, ReadsEveryGroupOfASmallFile) {
  // The values checked below are mostly from the last record of a group, and differ between
  // neighbouring fields, so a skipped record or two swapped fields would show.
  const PlotData plot = readText(joined(SmallFile, SmallFile.size()));
  EXPECT_EQ(plot.tableCount, 1);
  EXPECT_EQ(plot.rowCount, 2);
  EXPECT_TRUE(plot.english());
  EXPECT_EQ(plot.loadTransferMethod, 4);
  ASSERT_EQ(plot.tables.size(), 1u);
  ASSERT_EQ(plot.tables[0].size(), 2u);
  EXPECT_DOUBLE_EQ(plot.tables[0][1].length, 10.0);
  EXPECT_DOUBLE_EQ(plot.tables[0][1].skinFriction, 20.5);
  EXPECT_DOUBLE_EQ(plot.tables[0][1].endBearing, 30.0);
  EXPECT_DOUBLE_EQ(plot.tables[0][1].ultimate, 50.5);
  EXPECT_DOUBLE_EQ(plot.tables[0][1].unitFriction, 1.25);

  ASSERT_EQ(plot.layerCurves.size(), 1u);
  EXPECT_EQ(plot.layerCurves[0].number, 1);
  EXPECT_DOUBLE_EQ(plot.layerCurves[0].depth, 5.0);
  ASSERT_EQ(plot.layerCurves[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(plot.layerCurves[0].points[1].load, 2.5);
  EXPECT_DOUBLE_EQ(plot.layerCurves[0].points[1].movement, 0.1);

  ASSERT_EQ(plot.tipCurve.size(), 10u);
  EXPECT_DOUBLE_EQ(plot.tipCurve[3].load, 3.0);
  EXPECT_DOUBLE_EQ(plot.tipCurve[3].movement, 0.01);

  ASSERT_EQ(plot.distribution.size(), 2u);
  EXPECT_DOUBLE_EQ(plot.distribution[1][0].distance, 7.5);
  EXPECT_DOUBLE_EQ(plot.distribution[1][1].load, 9.0);
  EXPECT_DOUBLE_EQ(plot.distribution[1][1].movement, 0.025);

  ASSERT_EQ(plot.settlement.size(), 2u);
  EXPECT_DOUBLE_EQ(plot.settlement[1].topLoad, 9.5);
  EXPECT_DOUBLE_EQ(plot.settlement[1].topMovement, 0.027);
  EXPECT_DOUBLE_EQ(plot.settlement[1].tipLoad, 2.0);
  EXPECT_DOUBLE_EQ(plot.settlement[1].tipMovement, 0.005);

  ASSERT_EQ(plot.verification.size(), 1u);
  EXPECT_DOUBLE_EQ(plot.verification[0].depth, 7.5);
  EXPECT_DOUBLE_EQ(plot.verification[0].points[1].load, 3.25);
}

// A file that ends after a complete group of records holds what it has.
struct EndCase {
  std::size_t lines;  // of SmallFile
  // Which groups the reader should report as present, in file order. A group can't be there
  // without those before it, so in each row the true values come first.
  bool curves, tip, distribution, settlement, verification;
};

// The line counts add up the groups of SmallFile: 3 for header and table, then 4 for the t-z
// curve, 10 for the tip curve, 5 for the load distribution, 2 for load-settlement and 4 for
// verification, giving 3, 7, 17, 22, 24 and 28. Adding or removing a line in SmallFile shifts
// these, and also the line numbers in the truncated and malformed cases.
const EndCase EndCases[] = {
    {3, false, false, false, false, false},  // after the tables
    {7, true, false, false, false, false},   // after the t-z curves
    {17, true, true, false, false, false},   // after the tip curve
    {22, true, true, true, false, false},    // after the load distribution
    {24, true, true, true, true, false},     // after the load-settlement curve
    {28, true, true, true, true, true},      // the whole file
};

TEST(PlotFile, EndsAfterACompleteGroup) {
  for (const EndCase& c : EndCases) {
    // Stopping at the end of a group must not throw; an exception here would end the whole loop,
    // not just this case.
    const PlotData plot = readText(joined(SmallFile, c.lines));
    EXPECT_EQ(plot.tables.size(), 1u) << c.lines;
    EXPECT_EQ(plot.hasLayerCurves, c.curves) << c.lines;
    EXPECT_EQ(plot.hasTipCurve, c.tip) << c.lines;
    EXPECT_EQ(plot.hasDistribution, c.distribution) << c.lines;
    EXPECT_EQ(plot.hasSettlement, c.settlement) << c.lines;
    EXPECT_EQ(plot.hasVerification, c.verification) << c.lines;
  }
}

TEST(PlotFile, TakesCrLfTrailingBlankLinesAndOverflowedFields) {
  std::string crlf;
  for (const std::string& line : SmallFile) crlf += line + "\r\n";
  // After the 28 records come an empty line and one of two spaces. Neither counts as text after
  // the last curve, and the carriage returns are not taken as part of a record.
  EXPECT_EQ(readText(crlf + "\r\n  \n").verification.size(), 1u);

  // Header and table alone are a complete file, so the changed row can be the last line without
  // causing a truncation error.
  std::vector<std::string> lines(SmallFile.begin(), SmallFile.begin() + 3);
  lines[2] = "    10.00  ********      30.0  *********      1.250";  // too wide for F8.1, F9.1
  const PlotData plot = readText(joined(lines, lines.size()));
  // A field full of asterisks reads as NaN instead of failing the file. NaN is unequal to every
  // value, itself included, hence isnan. The end bearing between the two starred fields still
  // reads as 30.0, because the fields are found by column.
  EXPECT_TRUE(std::isnan(plot.tables[0][1].skinFriction));
  EXPECT_TRUE(std::isnan(plot.tables[0][1].ultimate));
  EXPECT_DOUBLE_EQ(plot.tables[0][1].endBearing, 30.0);
}

// A file truncated inside a group: the message names the line after the
// last one and what it should have held.
struct TruncationCase {
  std::size_t lines;
  const char* message;
};

const TruncationCase TruncationCases[] = {
    {2, "small.plt:3: the file ends here; expected row 2 of 2 of capacity table 1 of 1 "
        "(2X, F7.2, 2X, F8.1, 2X, F8.1, 2X, F9.1, 2X, F9.3)"},
    {4, "small.plt:5: the file ends here; expected the heading line of t-z curve 1 of 1 "
        "(8X, I5, I11, E16.4)"},
    {6, "small.plt:7: the file ends here; expected point 2 of 2 of t-z curve 1 of 1 "
        "(40X, E17.4, E16.4)"},
    {12, "small.plt:13: the file ends here; expected point 6 of 10 of the tip curve (E18.4, E19.4)"},
    {18, "small.plt:19: the file ends here; expected load distribution row 1 of 2 for tip "
         "movement 1 of 2 (3X, E10.3, 3X, E10.3, 3X, E10.3)"},
    {21, "small.plt:22: the file ends here; expected load distribution row 2 of 2 for tip "
         "movement 2 of 2 (3X, E10.3, 3X, E10.3, 3X, E10.3)"},
    {23, "small.plt:24: the file ends here; expected point 2 of 2 of the load-settlement curve "
         "(E17.4, E16.4, E16.4, E16.4)"},
    {25, "small.plt:26: the file ends here; expected the heading line of verification curve 1 of 1 "
         "(8X, I5, I11, E16.4)"},
    {27, "small.plt:28: the file ends here; expected point 2 of 2 of verification curve 1 of 1 "
         "(40X, E17.4, E16.4)"},
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; otherwise
// it would print the bytes of the struct.
void PrintTo(const TruncationCase& c, std::ostream* out) { *out << "the first " << c.lines << " lines"; }

class PlotFileTruncated : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(PlotFileTruncated, SaysWhereAndWhat) {
  EXPECT_EQ(errorOf(joined(SmallFile, GetParam().lines)), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotFileTruncated, ::testing::ValuesIn(TruncationCases),
                         [](const ::testing::TestParamInfo<TruncationCase>& param) {
                           // Test names must be unique within the suite, so no two cases may keep
                           // the same number of lines.
                           return "after_line_" + std::to_string(param.param.lines);
                         });

// A malformed line: SmallFile with one line replaced (or the text cut).
struct MalformedCase {
  // Also becomes the test name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::size_t line;          // 1-based line replaced; 0 for none
  std::string replacement;   // the new line
  const char* message;
  bool keepRest = true;      // false: the file ends after the replaced line, without a line feed
};

// One entry is built from SmallFile, which works because SmallFile is defined earlier in this same
// source file and so is initialised first. That entry blanks columns 12-19 by keeping 11
// characters, adding 8 spaces and resuming at index 19. Asterisks are accepted as NaN, but the
// word "nan" is refused. In the last case the quoted line is cut to 60 characters followed by
// three dots.
const MalformedCase MalformedCases[] = {
    {"empty_file", 0, "", "small.plt:1: the file is empty; expected the header record (the run that "
                          "wrote it may have stopped before its results)", false},
    {"header_of_three_integers", 1, " 1 2 1",
     "small.plt:1: expected the header record: four integers (result tables, rows per table, unit "
     "code, method for unit load transfers), found \" 1 2 1\""},
    {"header_with_a_real", 1, " 1 2.0 1 4",
     "small.plt:1: expected the header record: four integers (result tables, rows per table, unit "
     "code, method for unit load transfers), found \" 1 2.0 1 4\""},
    {"unit_code_3", 1, " 1 2 3 4", "small.plt:1: header record: unit code 3; expected 1 (English) or 2 (SI)"},
    {"ten_tables", 1, " 10 2 1 4", "small.plt:1: header record: 10 result tables; expected 0 to 9"},
    {"no_rows", 1, " 1 0 1 4", "small.plt:1: header record: 0 rows per table; expected at least 1"},
    {"method_10", 1, " 1 2 1 10",
     "small.plt:1: header record: method for unit load transfers 10; expected 0 to 9"},
    {"letter_in_a_capacity", 3, "    10.00      20.5      30.0       5x.5      1.250",
     "small.plt:3: row 2 of 2 of capacity table 1 of 1: columns 32-40 (ultimate capacity, F9.1) "
     "should hold a number, found \"     5x.5\""},
    {"text_in_the_blank_columns", 3, "x   10.00      20.5      30.0       50.5      1.250",
     "small.plt:3: row 2 of 2 of capacity table 1 of 1: columns 1-2 should be blank, found \"x \""},
    {"blank_field", 2, SmallFile[1].substr(0, 11) + std::string(8, ' ') + SmallFile[1].substr(19),
     "small.plt:2: row 1 of 2 of capacity table 1 of 1: columns 12-19 (total skin friction, F8.1) "
     "should hold a number, found \"        \""},
    {"text_after_the_last_field", 2, "     0.00       0.0       1.3        1.3      0.000  x",
     "small.plt:2: row 1 of 2 of capacity table 1 of 1: unexpected text after column 51: \"  x\""},
    {"row_cut_in_the_middle", 3, "    10.00      20.5      30.0",
     "small.plt:3: row 2 of 2 of capacity table 1 of 1: the line has 29 columns, the record needs "
     "51 (2X, F7.2, 2X, F8.1, 2X, F8.1, 2X, F9.1, 2X, F9.3)", false},
    {"curve_count_not_a_number", 4, " x",
     "small.plt:4: expected one integer, the number of t-z curves, found \" x\""},
    {"negative_curve_count", 4, " -1", "small.plt:4: the number of t-z curves is negative: -1"},
    {"curve_of_no_points", 5, "            1          0      0.5000E+01",
     "small.plt:5: the heading line of t-z curve 1 of 1: expected from 1 to 1000 points, found 0"},
    {"not_a_number_spelled_nan", 6, std::string(54, ' ') + "nan      0.0000E+00",
     "small.plt:6: point 1 of 2 of t-z curve 1 of 1: columns 41-57 (unit load transfer, E17.4) "
     "should hold a number, found \"              nan\""},
    {"tip_line_too_short", 9, "        0.1000E+01",
     "small.plt:9: point 2 of 10 of the tip curve: the line has 18 columns, the record needs 37 "
     "(E18.4, E19.4)"},
    {"no_tip_movements", 18, " 0", "small.plt:18: the number of tip movements is 0; expected at least 1"},
    {"distribution_row_shifted", 20, "   0.250E+01    0.450E+01    0.150E-02",
     "small.plt:20: load distribution row 2 of 2 for tip movement 1 of 2: the line has 38 columns, "
     "the record needs 39 (3X, E10.3, 3X, E10.3, 3X, E10.3)"},
    {"settlement_line_in_place_of_a_count", 25,
     "       0.9500E+01      0.2700E-01      0.2000E+01      0.5000E-02",
     "small.plt:25: expected one integer, the number of verification curves, found \"       "
     "0.9500E+01      0.2700E-01      0.2000E+01      0.500...\""},
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class PlotFileMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PlotFileMalformed, SaysWhereAndWhat) {
  const MalformedCase& c = GetParam();
  std::vector<std::string> lines = SmallFile;
  std::string text;
  // With no line to replace, the replacement is the entire file; the empty-file case uses this
  // with an empty text.
  if (c.line == 0) {
    text = c.replacement;
  } else {
    lines[c.line - 1] = c.replacement;
    text = c.keepRest ? joined(lines, lines.size()) : joined(lines, c.line - 1) + c.replacement;
  }
  EXPECT_EQ(errorOf(text), c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotFileMalformed, ::testing::ValuesIn(MalformedCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(PlotFile, TextAfterTheVerificationCurvesIsAnError) {
  EXPECT_EQ(errorOf(joined(SmallFile, SmallFile.size()) + "\n \njunk\n"),
            "small.plt:31: unexpected text after the verification curves");
}

// The engine writes a value of magnitude 1e99 or more, or below 1e-99, with
// a three-digit exponent and no E; a leading byte-order mark is no text.
TEST(PlotFile, ReadsThreeDigitExponentsWithoutTheLetterAndSkipsAByteOrderMark) {
  std::vector<std::string> lines = SmallFile;
  // The three bytes of the UTF-8 mark stand before the header record, which must still read as
  // four integers.
  lines[0] = "\xEF\xBB\xBF" + lines[0];
  lines[8] = "        0.1000+100         0.5000-123";  // E18.4, E19.4
  lines[18] = "   -0.750-101    0.400E+01    0.100E-02";  // E10.3
  const PlotData plot = readText(joined(lines, lines.size()));
  ASSERT_EQ(plot.tipCurve.size(), 10u);
  EXPECT_DOUBLE_EQ(plot.tipCurve[1].load, 0.1e100);
  EXPECT_DOUBLE_EQ(plot.tipCurve[1].movement, 0.5e-123);
  ASSERT_FALSE(plot.distribution.empty());
  EXPECT_DOUBLE_EQ(plot.distribution[0][0].distance, -0.75e-101);

  // All three lines have the full 37 columns, so their length is not what is wrong. The first has
  // a two-digit exponent without E, and the third an x where the sign belongs. In the second, the
  // fourth exponent digit falls in column 19, so it lands at the start of the next field and
  // spoils that one.
  for (const char* bad : {"        0.1000+10          0.5000-123", "        0.1000+1000        0.5000-123",
                          "        0.1000x100         0.5000-123"}) {
    lines[8] = bad;
    EXPECT_NE(errorOf(joined(lines, lines.size())), "no error") << bad;
  }
}

}  // namespace
}  // namespace zirpo::internal::pictures
