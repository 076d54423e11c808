/*
 * Turns oddities of the records as read into console-style warning texts: titles cut inside a
 * word, text left over after a record's last value, resistance factors of 0 or below, and sand
 * blow counts written in the wrong place. Each check appends to one shared list, and apart from
 * the cut titles each kind gives a single text that names the first case and counts the others.
 * The records are never changed.
 */
#include "model/RecordWarnings.h"

#include <cctype>

#include "model/AnalysisModel.h"
#include "model/Field.h"
#include "model/Limits.h"
#include "model/PlausibilityWarnings.h"

namespace zirpo::internal {
namespace {

std::string upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 can have where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The rest of a line as a message shows it: at most 40 characters.
std::string shown(const std::string& text) {
  constexpr std::size_t MaxShown = 40;
  // The dots come on top of the 40 characters: a rest of 45 characters shows its first 40 followed
  // by "...", while one of exactly 40 is shown whole.
  return "\"" + (text.size() > MaxShown ? text.substr(0, MaxShown) + "..." : text) + "\"";
}

// "; 2 MORE LINES LIKE IT" after the first one named.
std::string andMore(int more, const std::string& what) {
  // The number passed in excludes the case already named, so 0 adds nothing, 1 gives "; 1 MORE
  // LINE LIKE IT" and 2 gives "LINES". The noun must be one that takes a plain S.
  if (more == 0) return {};
  return "; " + std::to_string(more) + " MORE " + what + (more == 1 ? "" : "S") + " LIKE IT";
}

// Shared by the input file and the CPT file; the file name passed in tells the user which one is
// meant.
void addLeftUnread(const std::vector<LeftUnread>& unread, const std::string& file,
                   std::vector<std::string>& warnings) {
  // Must come before front(), which is undefined on an empty list, and before the size less one is
  // counted below.
  if (unread.empty()) return;
  const LeftUnread& first = unread.front();
  warnings.push_back(file + ", LINE " + std::to_string(first.line) + ", " + upper(first.record) + ": " +
                     shown(first.text) +
                     " LEFT UNREAD AFTER THE RECORD'S LAST VALUE: THE ENGINE TAKES THE VALUES BEFORE IT "
                     "AND IGNORES THE REST OF THE LINE (A NUMBER SPLIT BY A BLANK OR A DECIMAL COMMA "
                     "SHIFTS THE VALUES AFTER IT)" +
                     andMore(static_cast<int>(unread.size()) - 1, "LINE"));
}

// An LRFD factor multiplies the friction or the end bearing of the
// increments around its record (interpolated between records).
struct FactorKind {
  int property;
  const char* field;
  const char* effect;
};

// A further factor needs only a row here: the loop below reads the property number and both texts
// from it.
constexpr FactorKind LrfdFactors[] = {
    {LrfdFactorFriction, "LRFD FACTOR ON UNIT FRICTION (PROPERTY 15)",
     "THE ENGINE MULTIPLIES THE SIDE FRICTION BY IT (LINEAR BETWEEN RECORDS), WHICH TAKES THE "
     "FRICTION AT THIS RECORD'S DEPTH TO 0 OR BELOW; WRITE 1 FOR UNFACTORED"},
    {LrfdFactorBearing, "LRFD FACTOR ON UNIT BEARING (PROPERTY 16)",
     "THE ENGINE MULTIPLIES THE END BEARING (IN TENSION THE SELF WEIGHT) BY IT (LINEAR BETWEEN "
     "RECORDS), WHICH TAKES THE END BEARING AT THIS RECORD'S DEPTH TO 0 OR BELOW; WRITE 1 FOR "
     "UNFACTORED"},
};

void addLrfdFactors(const InputRecords& records, const std::string& file,
                    std::vector<std::string>& warnings) {
  // The count and first text start afresh for each factor, so a file with both factors at 0 gets
  // two warnings.
  for (const FactorKind& kind : LrfdFactors) {
    int found = 0;
    std::string first;
    for (std::size_t i = 0; i < records.soil.size(); ++i) {
      const SoilRecordValues& soil = records.soil[i];
      const double factor = soil.property(kind.property);
      // Unlike the plausibility checks, 0 is not passed over as "not given": the factor multiplies
      // the resistance, so 0 wipes it out just as surely as a negative value reverses it.
      if (factor > 0.0) continue;
      if (found++ == 0) {
        first = Line().t(file).t(", LINE ").t(std::to_string(soil.lineB)).t(", SOIL RECORD ")
                    .t(std::to_string(i + 1)).t(" (RECORD 10B), ").t(kind.field).t(" IS ")
                    .t(plainNumber(factor)).t(": ").t(kind.effect).str();
      }
    }
    // With three records found, the text names the first and ends in "; 2 MORE RECORDS LIKE IT".
    if (found > 0) warnings.push_back(first + andMore(found - 1, "RECORD"));
  }
}

// A sand's blow count is read from its ninth property; its tenth is replaced
// by it, so a blow count written there is lost and the sand has none.
void addSandTenthProperties(const InputRecords& records, const std::string& file,
                            std::vector<std::string>& warnings) {
  int found = 0;
  std::string first;
  for (std::size_t i = 0; i < records.soil.size(); ++i) {
    const SoilRecordValues& soil = records.soil[i];
    const double tenth = soil.property(BlowCountOrYieldStressRatio);
    // Only sand, soil type exactly 1, is concerned; in other soils the tenth property has its own
    // use. A tenth value of 0 loses nothing and is passed over.
    if (soil.property(SoilType) != 1.0 || tenth == 0.0) continue;
    if (found++ == 0) {
      // The blow count in use is printed from the ninth property, which goes by the name of the
      // remolded strength because the two share that place in the record.
      first = Line().t(file).t(", LINE ").t(std::to_string(soil.lineB)).t(", SOIL RECORD ")
                  .t(std::to_string(i + 1)).t(" (RECORD 10B), SAND, PROPERTY 10 (THE FIFTH VALUE) IS ")
                  .t(plainNumber(tenth))
                  .t(": NOT READ IN A SAND, WHOSE BLOW COUNT IS ITS NINTH PROPERTY (THE FOURTH VALUE OF "
                     "RECORD 10B); THE ENGINE TAKES THE BLOW COUNT AS ")
                  .t(plainNumber(soil.property(RemoldedShearStrength))).str();
    }
  }
  if (found > 0) warnings.push_back(first + andMore(found - 1, "RECORD"));
}

}  // namespace

// Gives one warning per cut title rather than one for the kind, since each title is a different
// text to shorten.
std::vector<std::string> cutTitleWarnings(const InputRecords& records, const std::string& inputFile) {
  std::vector<std::string> warnings;
  for (const CutText& title : records.cutTitles) {
    warnings.push_back(inputFile + ", LINE " + std::to_string(title.line) + ", " + upper(title.record) +
                       ": THE TEXT RUNS ON PAST COLUMN " + std::to_string(TitleWidth) + " INSIDE A WORD (" +
                       shown(title.rest) + " IS NOT READ): THE ENGINE CUTS IT AT " + std::to_string(TitleWidth) +
                       " CHARACTERS");
  }
  return warnings;
}

std::vector<std::string> recordWarnings(const InputRecords& records, const std::string& inputFile) {
  // The cut titles are already included here, so a caller that also adds cutTitleWarnings would
  // show them twice. The order of the calls is the order in which the user sees the warnings.
  std::vector<std::string> warnings = cutTitleWarnings(records, inputFile);
  addLeftUnread(records.leftUnread, inputFile, warnings);
  addLrfdFactors(records, inputFile, warnings);
  addSandTenthProperties(records, inputFile, warnings);
  return warnings;
}

// Only leftover text is checked for a CPT file, as the other checks work on titles and soil
// records.
std::vector<std::string> cptRecordWarnings(const CptRecords& records, const std::string& cptFile) {
  std::vector<std::string> warnings;
  addLeftUnread(records.leftUnread, cptFile, warnings);
  return warnings;
}

}  // namespace zirpo::internal
