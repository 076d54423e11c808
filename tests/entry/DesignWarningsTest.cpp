// Input that would quietly zero or shift a design number gets a console
// warning naming the file, the line, the record and the value; input the
// format documents, and the examples and golden cases, get none.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "zirpo/analysis.hpp"

namespace zirpo {
namespace {

// Lines of test::englishPipeInput (0-based; the file's line is one more).
enum Line { R4 = 3, R5, R6, R7, R8, R9, R10a1, R10b1, R10a2, R10b2, R10a3, R10b3, R10a4, R10b4,
            R11, R12, R13, R14, R15 };

// The file names are set because warnings and stop messages begin with or quote them, and the
// expected texts are written with these two names. A caller that reads a real file overwrites
// inputFile afterwards.
Sources sourcesOf(const std::string& input, const std::string& cpt = "0 0\n") {
  Sources sources;
  sources.input = input;
  sources.cpt = cpt;
  sources.inputFile = "pile.inp";
  sources.cptFile = "pile.cpt";
  sources.time = ReportTime{};
  return sources;
}

// Matches a part of a text, so an expected warning may leave off its end. An empty list gives
// false.
bool anyContains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

// Feeds the failure messages only: it lists each warning that a run gave on its own line.
std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text + "\n";
  return all;
}

// Replaces one whole line of the input. The text is a bare pointer, so it must point to a literal
// or to one of the strings below at namespace scope, which live as long as the tests.
struct Change {
  int line;
  const char* text;
};

// The changes are applied in order to a new copy of the pipe input. The status is the number of
// the expected Status, as a warning may come with a run that completes or with one that a check
// stops.
struct WarningCase {
  const char* what;
  std::vector<Change> changes;
  const char* cpt;
  int status;
  std::string warning;  // the whole text of one of the run's warnings
};

// Follows the quoted first unread word, hence the leading blank. Where more lines have the same
// trouble, a case appends the count of the others: two such lines give "; 1 MORE LINE LIKE IT".
const std::string LeftUnreadTail =
    " LEFT UNREAD AFTER THE RECORD'S LAST VALUE: THE ENGINE TAKES THE VALUES BEFORE IT AND IGNORES "
    "THE REST OF THE LINE (A NUMBER SPLIT BY A BLANK OR A DECIMAL COMMA SHIFTS THE VALUES AFTER IT)";
const std::string FrictionFactorTail =
    ": THE ENGINE MULTIPLIES THE SIDE FRICTION BY IT (LINEAR BETWEEN RECORDS), WHICH TAKES THE FRICTION "
    "AT THIS RECORD'S DEPTH TO 0 OR BELOW; WRITE 1 FOR UNFACTORED";
// Ends open on purpose: each case appends the ninth property, which is the blow count that is
// taken, such as "0" or "20". Record 10B starts at property 6, so a value's property number is its
// position plus 5.
const std::string SandTenthTail =
    ": NOT READ IN A SAND, WHOSE BLOW COUNT IS ITS NINTH PROPERTY (THE FOURTH VALUE OF RECORD 10B); "
    "THE ENGINE TAKES THE BLOW COUNT AS ";
const std::string BearingFactorTail =
    ": THE ENGINE MULTIPLIES THE END BEARING (IN TENSION THE SELF WEIGHT) BY IT (LINEAR BETWEEN RECORDS), "
    "WHICH TAKES THE END BEARING AT THIS RECORD'S DEPTH TO 0 OR BELOW; WRITE 1 FOR UNFACTORED";

// Title records run on past column 72: inside a word (cut there), or after
// a blank (a note beside the record, as the examples write them).
const std::string TitleCutInAWord = std::string(71, 'T') + "WORD GOES ON";
// The sevens fill columns 1 to 72 and the 8 stands in column 73, so one digit is cut off and the
// warning quotes "8".
const std::string JobNumberCutInAWord = std::string(72, '7') + "8";
// Blanks stand between the last T in column 60 and the note, so the cut at column 72 splits no
// word.
const std::string TitleWithANote = std::string(60, 'T') + "            record 1: title (columns 1-72)";
// The word ends exactly in column 72 and column 73 is blank: the longest title that loses nothing.
const std::string TitleOfAWholeWordAt72 = std::string(72, 'T') + " and a note after it";
// The counterpart of the cut title: the blank in column 72 ends the word, so NOTE starts whole in
// column 73. A cut needs text on both sides of the limit.
const std::string TitleWithAWordFromColumn73 = std::string(71, 'T') + " NOTE";
// The closing parenthesis belongs to the one each case opens before the quoted rest of the title.
const std::string CutTitleTail = " IS NOT READ): THE ENGINE CUTS IT AT 72 CHARACTERS";

TEST(DesignWarnings, EachNamesFileLineRecordValueAndWhatTheEngineDoes) {
  // In the decimal comma cases "1,0" reads as two values, so the line holds 15 values instead of
  // 14. The last 0 is left unread, and the eleventh value, property 16, becomes the 0 after the
  // comma. One line thus gives two warnings, each checked by its own case. The lengths in inches
  // are twelve times the feet: 60 gives 720 and 100 gives 1200.
  const WarningCase cases[] = {
      {"a title cut inside a word at column 72 (record 1)", {{0, TitleCutInAWord.c_str()}}, "0 0\n", 0,
       "pile.inp, LINE 1, RECORD 1 (TITLE): THE TEXT RUNS ON PAST COLUMN 72 INSIDE A WORD (\"ORD GOES ON\"" +
           CutTitleTail},
      {"a job number cut inside a number at column 72 (record 3)", {{2, JobNumberCutInAWord.c_str()}}, "0 0\n", 0,
       "pile.inp, LINE 3, RECORD 3 (JOB NUMBER): THE TEXT RUNS ON PAST COLUMN 72 INSIDE A WORD (\"8\"" +
           CutTitleTail},
      {"friction angle typed 3 5 (record 10a)", {{R10a1, "0 1 0.8 120 3 0 20"}}, "0 0\n", 0,
       "pile.inp, LINE 10, RECORD 10A OF SOIL RECORD 1: \"20\"" + LeftUnreadTail},
      {"decimal comma in the LRFD factor (record 10b)", {{R10b2, "2000 100000 0 30 0 0 0 0 0 1,0 1 0 0 0"}},
       "0 0\n", 0, "pile.inp, LINE 13, RECORD 10B OF SOIL RECORD 2: \"0\"" + LeftUnreadTail},
      {"the decimal comma's shifted LRFD factor on bearing (record 10b)",
       {{R10b2, "2000 100000 0 30 0 0 0 0 0 1,0 1 0 0 0"}}, "0 0\n", 0,
       "pile.inp, LINE 13, SOIL RECORD 2 (RECORD 10B), LRFD FACTOR ON UNIT BEARING (PROPERTY 16) IS 0" +
           BearingFactorTail},
      {"numbers left on two lines (records 5 and 12)", {{R5, "0 0 24 23 29000000 60 0 5"}, {R12, "2 1.0 0.9"}},
       "0 0\n", 0, "pile.inp, LINE 5, RECORD 5: \"5\"" + LeftUnreadTail + "; 1 MORE LINE LIKE IT"},
      {"a third column in the sounding (CPT data file record 2)", {}, "0 2\n0 100000 500\n10 200000 600\n", 0,
       "pile.cpt, LINE 2, RECORD 2 OF CPT POINT 1: \"500\"" + LeftUnreadTail + "; 1 MORE LINE LIKE IT"},
      {"LRFD factor on friction 0 (record 10b)", {{R10b3, "0 0 1000 800 1 20 0 0 0 0 1 0 0 0"}}, "0 0\n", 0,
       "pile.inp, LINE 15, SOIL RECORD 3 (RECORD 10B), LRFD FACTOR ON UNIT FRICTION (PROPERTY 15) IS 0" +
           FrictionFactorTail},
      {"LRFD factor on bearing below 0 in every record (records 10b)",
       {{R10b1, "2000 100000 0 20 0 0 0 0 0 1 -1 0 0 0"}, {R10b2, "2000 100000 0 30 0 0 0 0 0 1 -1 0 0 0"},
        {R10b3, "0 0 1000 800 1 20 0 0 0 1 -1 0 0 0"}, {R10b4, "0 0 2500 2000 1 20 0 0 0 1 -1 0 0 0"}},
       "0 0\n", 0,
       "pile.inp, LINE 11, SOIL RECORD 1 (RECORD 10B), LRFD FACTOR ON UNIT BEARING (PROPERTY 16) IS -1" +
           BearingFactorTail + "; 3 MORE RECORDS LIKE IT"},
      {"a sand's blow count in the tenth position, 0 in the ninth (record 10b)",
       {{R10b1, "2000 100000 0 0 20 0 0 0 0 1 1 0 0 0"}}, "0 0\n", 0,
       "pile.inp, LINE 11, SOIL RECORD 1 (RECORD 10B), SAND, PROPERTY 10 (THE FIFTH VALUE) IS 20" +
           SandTenthTail + "0"},
      {"both sands with values in the ninth and the tenth position (records 10b, English)",
       {{R10b1, "2000 100000 0 20 1 0 0 0 0 1 1 0 0 0"}, {R10b2, "2000 100000 0 30 25 0 0 0 0 1 1 0 0 0"}},
       "0 0\n", 0,
       "pile.inp, LINE 11, SOIL RECORD 1 (RECORD 10B), SAND, PROPERTY 10 (THE FIFTH VALUE) IS 1" +
           SandTenthTail + "20; 1 MORE RECORD LIKE IT"},
      {"every LRFD factor 0: no capacity at the tip (record 8)",
       {{R10b1, "2000 100000 0 20 0 0 0 0 0 0 0 0 0 0"}, {R10b2, "2000 100000 0 30 0 0 0 0 0 0 0 0 0 0"},
        {R10b3, "0 0 1000 800 1 20 0 0 0 0 0 0 0 0"}, {R10b4, "0 0 2500 2000 1 20 0 0 0 0 0 0 0 0"}},
       "0 0\n", 0,
       "pile.inp, RECORD 8, METHOD SWITCH 4 (API): THE ULTIMATE CAPACITY IN COMPRESSION AT THE PILE TIP "
       "(60 FT.) IS 0 KIP: THE REPORT GIVES IT AS COMPUTED; CHECK THE LRFD FACTORS (SOIL PROPERTIES 15 AND 16) "
       "AND WHAT THE METHOD READS FROM THE SOIL RECORDS"},
      {"embedded length typed in inches (record 5)", {{R5, "0 0 24 23 29000000 720 0"}}, "0 0\n", 1,
       "pile.inp, LINE 5, RECORD 5, EMBEDDED LENGTH (TOTAL LENGTH - STICKUP) IS 720 FT.: FAR OUTSIDE 3 TO "
       "650 FT. (IS IT GIVEN IN FT.?) - TAKEN AS GIVEN: THE SOIL RECORDS MUST REACH IT PLUS TWO DIAMETERS"},
      {"deepest soil profile typed in inches (record 9)", {{R9, "1200 0"}}, "0 0\n", 1,
       "pile.inp, LINE 9, RECORD 9, DEPTH OF THE DEEPEST SOIL PROFILE IS 1200 FT.: FAR OUTSIDE 0 TO 1000 FT. "
       "(IS IT GIVEN IN FT.?) - TAKEN AS GIVEN: IT SETS THE NUMBER OF INCREMENTS"},
      {"soil record depth typed in inches (record 10a)", {{R10a4, "1200 2 0.8 55 0 0"}}, "0 0\n", 0,
       "pile.inp, LINE 16, SOIL RECORD 4 (RECORD 10A), DEPTH Z IS 1200 FT.: FAR OUTSIDE 0 TO 1000 FT. "
       "(IS IT GIVEN IN FT.?) - TAKEN AS GIVEN"},
  };
  for (const WarningCase& c : cases) {
    // A new copy for each case keeps one case's changes out of the next.
    test::InputText input = test::englishPipeInput();
    for (const Change& change : c.changes) input.lines[static_cast<std::size_t>(change.line)] = change.text;
    const Outcome outcome = analyse(sourcesOf(input.text(), c.cpt));
    EXPECT_EQ(static_cast<int>(outcome.status), c.status) << c.what << "\n" << outcome.console;
    // Other warnings may stand beside the wanted one, since a single slip can cause several.
    EXPECT_TRUE(anyContains(outcome.warnings, c.warning))
        << c.what << "\nwanted: " << c.warning << "\ngot:\n" << joined(outcome.warnings);
    // The console must give the same text directly after its prefix, while the report, checked
    // next, must not mention a warning at all.
    EXPECT_NE(outcome.console.find("WARNING: " + c.warning), std::string::npos) << c.what;
    EXPECT_EQ(outcome.report.find("WARNING"), std::string::npos) << c.what;
  }
}

// An SI file with the embedded length typed in millimetres: the warning
// says which unit the file is read in, before the refusal about the soil.
TEST(DesignWarnings, EmbeddedLengthInMillimetresInAnSiFile) {
  std::string input = test::readFile(test::testDataDir() / "golden" / "api" / "si-small" / "input.dat");
  const std::string record5 = "0 0 610 580 200000000 9 1";
  // Without this stop a changed golden file would make the replace below throw on a position that
  // was not found, instead of failing with a clear cause.
  ASSERT_NE(input.find(record5), std::string::npos);
  // The embedded length is the total less the stickup: 30001 - 1 = 30000, the number in the
  // warning.
  input.replace(input.find(record5), record5.size(), "0 0 610 580 200000000 30001 1");
  const Outcome outcome = analyse(sourcesOf(input));
  EXPECT_EQ(outcome.status, Status::StoppedByCheck);
  EXPECT_TRUE(anyContains(outcome.warnings,
                          "pile.inp, LINE 5, RECORD 5, EMBEDDED LENGTH (TOTAL LENGTH - STICKUP) IS 30000 M.: "
                          "FAR OUTSIDE 1 TO 200 M. (IS IT GIVEN IN M.?)"))
      << joined(outcome.warnings);
}

// Values the format documents ("1 = ..., otherwise ..."), text after a
// record's values and notes beside a title record are no cause for a warning.
TEST(DesignWarnings, DocumentedValuesAndCommentsStaySilent) {
  // Each case changes one line only, so a warning that appears points straight at that line.
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"type of loading 0: compression (record 12)", {R12, "0 1.0"}},
      {"type of loading 3: compression (record 12)", {R12, "3 1.0"}},
      {"factored side friction switch 2: unfactored (record 7)", {R7, "0 1 1 0 4 0 2"}},
      {"t-z curve depth switch 2: no depths follow (record 11)", {R11, "2"}},
      {"clay condition for ICP 5: undrained (record 13)", {R13, "5 0 0"}},
      {"a comment after the values (record 10a)", {R10a1, "0 1 0.8 120 30 20   top of the sand, 30 deg"}},
      {"a comment after a comma (record 9)", {R9, "100 0, deepest soil profile 100 ft"}},
      {"a slash ends the record (record 12)", {R12, "2 / 5 6"}},
      {"a sand's blow count in the ninth position, 0 in the tenth (record 10b)",
       {R10b1, "2000 100000 0 25 0 0 0 0 0 1 1 0 0 0"}},
      {"a clay's yield stress ratio in the tenth position (record 10b)", {R10b3, "0 0 1000 800 2 20 0 0 0 1 1 0 0 0"}},
      {"a silt keeps its tenth property (record 10a of a record whose 10b has 1 there)", {R10a3, "40 3 0.8 50 0 0"}},
      {"a note beside the title after blanks (record 1)", {0, TitleWithANote.c_str()}},
      {"a note after a title of 72 characters (record 1)", {0, TitleOfAWholeWordAt72.c_str()}},
      {"a word from column 73 after a blank in column 72 (record 2)", {1, TitleWithAWordFromColumn73.c_str()}},
  };
  for (const auto& c : cases) {
    test::InputText input = test::englishPipeInput();
    input.lines[static_cast<std::size_t>(c.change.line)] = c.change.text;
    const Outcome outcome = analyse(sourcesOf(input.text()));
    EXPECT_EQ(outcome.status, Status::Completed) << c.what << "\n" << outcome.console;
    // Stricter than looking for one text: no warning of any kind may appear, which also shows that
    // the unchanged lines of the pipe input cause none.
    EXPECT_TRUE(outcome.warnings.empty()) << c.what << "\n" << joined(outcome.warnings);
  }
}

// A refused value is the refusal's to name: no plausibility warning guesses
// at its unit (an inside diameter above the outside one is no wall of -0.5 in).
TEST(DesignWarnings, RefusalsComeWithoutAWarningThatContradictsThem) {
  // Only record 5 differs between the cases. In the last one the total length equals the stickup,
  // 10 - 10 = 0, so nothing is embedded.
  const struct {
    const char* what;
    const char* record5;
  } cases[] = {
      {"inside diameter above the outside one", "0 0 24 25 29000000 60 0"},
      {"inside diameter equal to the outside one", "0 0 24 24 29000000 60 0"},
      {"negative outside diameter", "0 0 -24 0 29000000 60 0"},
      {"negative modulus", "0 0 24 23 -29000000 60 0"},
      {"no embedded length", "0 0 24 23 29000000 10 10"},
  };
  for (const auto& c : cases) {
    test::InputText input = test::englishPipeInput();
    input.lines[R5] = c.record5;
    const Outcome outcome = analyse(sourcesOf(input.text()));
    EXPECT_EQ(outcome.status, Status::StoppedByCheck) << c.what;
    EXPECT_TRUE(outcome.warnings.empty()) << c.what << "\n" << joined(outcome.warnings);
  }
}

// A run stopped by a check names the input data file, in its message and on
// the console, as unreadable input does.
TEST(DesignWarnings, StopsNameTheInputFile) {
  test::InputText input = test::englishPipeInput();
  // The deepest soil profile at 50 ft ends above the tip of the 60 ft pile, which makes a check
  // stop the run.
  input.lines[R9] = "50 0";
  const Outcome outcome = analyse(sourcesOf(input.text()));
  ASSERT_EQ(outcome.status, Status::StoppedByCheck);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the message.
  EXPECT_EQ(outcome.message.rfind("COMPUTATION DOES NOT PROCEED BECAUSE ", 0), 0u) << outcome.message;
  const std::string lastLine = "\nINPUT DATA FILE: pile.inp";
  // Keeps the subtraction below from wrapping around when the message is shorter than the expected
  // last line.
  ASSERT_GT(outcome.message.size(), lastLine.size());
  EXPECT_EQ(outcome.message.substr(outcome.message.size() - lastLine.size()), lastLine) << outcome.message;
  EXPECT_NE(outcome.console.find("          INPUT DATA FILE: pile.inp\n"), std::string::npos) << outcome.console;
  EXPECT_EQ(outcome.report.find("INPUT DATA FILE:"), std::string::npos);
}

// The examples and the golden cases are sound input: not one warning, but
// for the golden inputs that keep on purpose what the engine warns about
// (their expected reports show what the engine makes of it).
TEST(DesignWarnings, NoneFiresOnTheExamplesOrTheGoldenCases) {
  // The key is the group and case folder, as caseName is built below. The value is the full text
  // of the only warning allowed: a warning names the first record and counts the rest, so "3 MORE"
  // means four records in all.
  const std::map<std::string, std::string> warnedOnPurpose = {
      // Blow counts written in the sands' tenth position: the report's blow
      // count column reads 0.
      {"cone/si-open",
       "input.dat, LINE 11, SOIL RECORD 1 (RECORD 10B), SAND, PROPERTY 10 (THE FIFTH VALUE) IS 15" + SandTenthTail +
           "0; 3 MORE RECORDS LIKE IT"},
      {"cone/si-closed",
       "input.dat, LINE 19, SOIL RECORD 5 (RECORD 10B), SAND, PROPERTY 10 (THE FIFTH VALUE) IS 40" + SandTenthTail +
           "0; 1 MORE RECORD LIKE IT"},
  };
  const test::fs::path root = test::testDataDir().parent_path();
  std::vector<std::pair<test::fs::path, test::fs::path>> runs;  // input, sounding
  for (const auto& group : test::fs::directory_iterator(root / "tests" / "golden")) {
    // ranges/ holds inputs made to take formulas to their edges, warned on purpose.
    if (!group.is_directory() || group.path().filename() == "ranges") continue;
    for (const auto& folder : test::fs::directory_iterator(group.path())) {
      // The sounding's path is stored whether or not the file exists; the loop over the runs
      // settles that.
      if (test::fs::exists(folder.path() / "input.dat")) {
        runs.push_back({folder.path() / "input.dat", folder.path() / "cpt.dat"});
      }
    }
  }
  for (const auto& folder : test::fs::directory_iterator(root / "examples")) {
    // Every entry directly under examples must be a folder, because opening a plain file as a
    // directory throws.
    for (const auto& file : test::fs::directory_iterator(folder.path())) {
      if (file.path().extension() != ".inp") continue;
      // A copy, because replace_extension changes the path it is called on and the input's own
      // path is still needed.
      test::fs::path cpt = file.path();
      runs.push_back({file.path(), cpt.replace_extension(".cpt")});
    }
  }
  // Guards against an empty pass: with a wrong root or moved folders, the loop below would check
  // little or nothing.
  ASSERT_GE(runs.size(), 15u);
  for (const auto& [input, cpt] : runs) {
    // A case without a sounding runs with the same empty one that sourcesOf uses by default.
    const std::string sounding = test::fs::exists(cpt) ? test::readFile(cpt) : "0 0\n";
    Sources sources = sourcesOf(test::readFile(input), sounding);
    // The expected warnings start with the real file name, "input.dat", not with the name that
    // sourcesOf sets.
    sources.inputFile = input.filename().string();
    const Outcome outcome = analyse(sources);
    // Takes the two folders above the file: golden/cone/si-open/input.dat gives "cone/si-open". An
    // example gives "examples/" and its folder.
    const std::string caseName =
        input.parent_path().parent_path().filename().string() + "/" + input.parent_path().filename().string();
    const auto expected = warnedOnPurpose.find(caseName);
    if (expected != warnedOnPurpose.end()) {
      // Compares the whole list, so a second warning or any change in the wording fails, unlike
      // the partial match in the tests above.
      EXPECT_EQ(outcome.warnings, std::vector<std::string>{expected->second}) << input;
    } else {
      EXPECT_TRUE(outcome.warnings.empty()) << input << "\n" << joined(outcome.warnings);
    }
  }
}

}  // namespace
}  // namespace zirpo
