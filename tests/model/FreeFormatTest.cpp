#include "model/FreeFormat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/InputError.h"

using namespace std::string_literals;

namespace zirpo::internal {
namespace {

// Every target starts at U; a target still at U was left unchanged.
constexpr double U = -7.0;

// The reader's two ways in: a stream it reads whole, or the text itself.
enum class Entry { Stream, Text };
constexpr Entry Entries[] = {Entry::Stream, Entry::Text};

const char* nameOf(Entry entry) { return entry == Entry::Stream ? "from a stream" : "from a text"; }

// Runs `read` on a reader of `text` entering the way `entry` says.
template <class Read>
void withReader(Entry entry, const std::string& text, Read read) {
  if (entry == Entry::Stream) {
    std::istringstream in(text);
    FreeFormatReader reader(in, "input.dat");
    read(reader);
  } else {
    FreeFormatReader reader(std::string_view(text), "input.dat");
    read(reader);
  }
}

// Targets for a record of `kinds` ('i' an integer, 'r' a real), in the
// matching element of ints or reals.
std::vector<FreeValue> targetsFor(const std::string& kinds, std::vector<std::int32_t>& ints,
                                  std::vector<double>& reals) {
  std::vector<FreeValue> targets;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == 'i') {
      targets.emplace_back(&ints[i]);
    } else {
      targets.emplace_back(&reals[i]);
    }
  }
  return targets;
}

// Reads `text` as free-form records laid out by `shape`: 'i' an integer target,
// 'r' a real one, '|' the end of a record. Records are named "record 1", ...
// Returns all target values in order.
std::vector<double> readShape(const std::string& text, const std::string& shape,
                              int* lastLine = nullptr, Entry entry = Entry::Stream) {
  std::vector<double> out;
  withReader(entry, text, [&](FreeFormatReader& reader) {
    int record = 0;
    std::size_t start = 0;
    for (;;) {
      std::size_t bar = shape.find('|', start);
      if (bar == std::string::npos) bar = shape.size();
      const std::string kinds = shape.substr(start, bar - start);
      std::vector<std::int32_t> ints(kinds.size(), static_cast<std::int32_t>(U));
      std::vector<double> reals(kinds.size(), U);
      reader.readRecord(targetsFor(kinds, ints, reals), "record " + std::to_string(++record));
      for (std::size_t i = 0; i < kinds.size(); ++i) {
        out.push_back(kinds[i] == 'i' ? ints[i] : reals[i]);
      }
      if (bar == shape.size()) break;
      start = bar + 1;
    }
    if (lastLine != nullptr) *lastLine = reader.lineNumber();
  });
  return out;
}

// A test name from a case's input text: letters and digits as they are, the
// other characters spelled out (a name holds only letters, digits and '_').
std::string nameOfText(const std::string& text) {
  std::string name;
  auto add = [&name](const char* part) {
    if (!name.empty() && name.back() != '_') name += '_';
    name += part;
    name += '_';
  };
  for (const char ch : text.substr(0, 24)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      name += ch;
      continue;
    }
    switch (ch) {
      case '+': add("plus"); break;
      case '-': add("minus"); break;
      case '.': add("point"); break;
      case ',': add("comma"); break;
      case '*': add("star"); break;
      case '/': add("slash"); break;
      case '\n': add("LF"); break;
      case '\r': add("CR"); break;
      case '\t': add("tab"); break;
      case '|': add("bar"); break;
      case '\0': add("NUL"); break;
      case ' ': if (!name.empty() && name.back() != '_') name += '_'; break;
      default: add("byte"); break;
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

// A case's text in test output, with its line ends and control bytes visible.
std::string shownText(const std::string& text) {
  std::string shown;
  for (const char ch : text) {
    if (ch == '\n') shown += "\\n";
    else if (ch == '\r') shown += "\\r";
    else if (std::isprint(static_cast<unsigned char>(ch))) shown += ch;
    else {
      constexpr char Hex[] = "0123456789ABCDEF";
      const unsigned char byte = static_cast<unsigned char>(ch);
      shown += "\\x";
      shown += Hex[byte / 16];
      shown += Hex[byte % 16];
    }
  }
  return "\"" + shown + "\"";
}

std::string errorOf(const std::string& text, const std::string& shape,
                    Entry entry = Entry::Stream) {
  try {
    readShape(text, shape, nullptr, entry);
  } catch (const InputError& e) {
    return e.what();
  }
  return "(no error)";
}

struct ReadCase {
  const char* name;
  std::string text;
  const char* shape;
  std::vector<double> expected;
};

const ReadCase ReadCases[] = {
    // Separators.
    {"blanks", "1 2   3\n", "iii", {1, 2, 3}},
    {"tabs", "1\t2 \t 3\n", "iii", {1, 2, 3}},
    {"commas", "1,2,3\n", "iii", {1, 2, 3}},
    {"commas with blanks", "1 , 2 ,3\n", "iii", {1, 2, 3}},
    // Spread over lines.
    {"over lines", "1\n2\n3\n", "iii", {1, 2, 3}},
    {"blank lines inside", "1\n\n \t \n2 3\n", "iii", {1, 2, 3}},
    {"comma ending a line only separates", "1,2,\n3\n", "iii", {1, 2, 3}},
    {"comma opening a later line only separates", "1\n,2\n", "ii", {1, 2}},
    {"commas around a line end leave one empty", "1,\n,3\n", "iii", {1, U, 3}},
    // The rest of the line after the last value is ignored; the next record starts on the next line.
    {"rest of line ignored", "1 2 3 4 junk\n5\n", "ii|i", {1, 2, 5}},
    {"rest of line ignored after a comma", "1,2,\n3\n", "ii|i", {1, 2, 3}},
    {"rest of line ignored, even a NUL", "1 2 \0junk\n3\n"s, "ii|i", {1, 2, 3}},
    // Slash.
    {"slash leaves later values", "1 2 / 9\n", "iii", {1, 2, U}},
    {"slash right after a value", "1/ 7\n8\n", "ii|i", {1, U, 8}},
    {"slash first", "/\n5\n", "ii|i", {U, U, 5}},
    {"slash on a later line", "1\n /junk\n4\n", "iii|i", {1, U, U, 4}},
    {"slash after a comma", "1,/\n", "ii", {1, U}},
    // Repeats.
    {"r*v", "3*4\n", "iii", {4, 4, 4}},
    {"r*v reals", "2*1.5 3\n", "rrr", {1.5, 1.5, 3}},
    {"r*v into mixed targets", "2*7\n", "ir", {7, 7}},
    {"r* empties", "2* 5\n", "iii", {U, U, 5}},
    {"r* between commas", "1,2*,4\n", "iiii", {1, U, U, 4}},
    {"r* before a slash", "1 2*/\n", "iiii", {1, U, U, U}},
    {"r*v then slash", "2*3/\n", "iii", {3, 3, U}},
    {"repeat past the end is cut", "2 5*3\n9\n", "iii|i", {2, 3, 3, 9}},
    {"largest repeat count", "2147483647*1\n", "iii", {1, 1, 1}},
    // Empty values.
    {"empty between commas", "1,,3\n", "iii", {1, U, 3}},
    {"blank between commas is empty", "1, ,3\n", "iii", {1, U, 3}},
    {"comma first", ",2,3\n", "iii", {U, 2, 3}},
    {"blanks then comma first", "  ,2,3\n", "iii", {U, 2, 3}},
    {"only commas", ",,,\n5\n", "iii|i", {U, U, U, 5}},
    // Numbers.
    {"leading plus", "+5 -6 +0\n", "iii", {5, -6, 0}},
    {"int32 limits", "2147483647 -2147483648\n", "ii", {2147483647.0, -2147483648.0}},
    {"real forms", "1. .5 -2.25 1e5 1.5E-3 2.5e+2 7\n", "rrrrrrr",
     {1.0, 0.5, -2.25, 1e5, 1.5e-3, 250.0, 7.0}},
    {"real with plus", "+2.5 +.5 +1e2 -0.\n", "rrrr", {2.5, 0.5, 100.0, -0.0}},
    {"a comma is never a decimal mark", "1,5\n", "rr", {1.0, 5.0}},
    {"D exponent", "1.5D3 2d-1 1.D+1\n", "rrr", {1500.0, 0.2, 10.0}},
    // Line ends.
    {"CRLF", "1 2\r\n3\r\n", "ii|i", {1, 2, 3}},
    {"CR on a last line without LF", "1\r\n2\r", "i|i", {1, 2}},
    {"last line without LF", "1\n2", "i|i", {1, 2}},
    {"blank lines before a record", "\n\n4\n", "i", {4}},
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name << ": " << shownText(c.text); }

class FreeFormatRead : public testing::TestWithParam<ReadCase> {};

TEST_P(FreeFormatRead, Values) {
  const ReadCase& c = GetParam();
  for (const Entry entry : Entries) {
    const std::vector<double> values = readShape(c.text, c.shape, nullptr, entry);
    ASSERT_EQ(values.size(), c.expected.size()) << nameOf(entry);
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(values[i], c.expected[i]) << "value " << i + 1 << ", " << nameOf(entry);
      EXPECT_EQ(std::signbit(values[i]), std::signbit(c.expected[i]))
          << "value " << i + 1 << ", " << nameOf(entry);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeFormatRead, testing::ValuesIn(ReadCases),
                         [](const testing::TestParamInfo<ReadCase>& param) {
                           std::string name;
                           for (const char ch : std::string(param.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

struct ErrorCase {
  std::string text;
  const char* shape;
  const char* message;
};

const ErrorCase ErrorCases[] = {
    // Integers.
    {"1 2.0\n", "ii",
     "input.dat, line 1, record 1, value 2: \"2.0\" is not an integer (write integers without a "
     "decimal point or exponent)"},
    {"1e3\n", "i",
     "input.dat, line 1, record 1, value 1: \"1e3\" is not an integer (write integers without a "
     "decimal point or exponent)"},
    {"4.\n", "i",
     "input.dat, line 1, record 1, value 1: \"4.\" is not an integer (write integers without a "
     "decimal point or exponent)"},
    {"abc\n", "i", "input.dat, line 1, record 1, value 1: \"abc\" is not an integer"},
    {"+-5\n", "i", "input.dat, line 1, record 1, value 1: \"+-5\" is not an integer"},
    {"2147483648\n", "i", "input.dat, line 1, record 1, value 1: \"2147483648\" is out of range"},
    {"-2147483649\n", "i", "input.dat, line 1, record 1, value 1: \"-2147483649\" is out of range"},
    // Reals.
    {"1.5x\n", "r", "input.dat, line 1, record 1, value 1: \"1.5x\" is not a real number"},
    {"nan\n", "r", "input.dat, line 1, record 1, value 1: \"nan\" is not a real number"},
    {"inf\n", "r", "input.dat, line 1, record 1, value 1: \"inf\" is not a real number"},
    {"-Infinity\n", "r", "input.dat, line 1, record 1, value 1: \"-Infinity\" is not a real number"},
    {"1e999\n", "r", "input.dat, line 1, record 1, value 1: \"1e999\" is out of range"},
    {"-1D999\n", "r", "input.dat, line 1, record 1, value 1: \"-1D999\" is out of range"},
    {"1e-999\n", "r", "input.dat, line 1, record 1, value 1: \"1e-999\" is out of range"},
    {"1e\n", "r", "input.dat, line 1, record 1, value 1: \"1e\" is not a real number"},
    {".\n", "r", "input.dat, line 1, record 1, value 1: \".\" is not a real number"},
    {"e5\n", "r", "input.dat, line 1, record 1, value 1: \"e5\" is not a real number"},
    {"1.5+3\n", "r", "input.dat, line 1, record 1, value 1: \"1.5+3\" is not a real number"},
    {"0x10\n", "r", "input.dat, line 1, record 1, value 1: \"0x10\" is not a real number"},
    // Repeats.
    {"1 0*5\n", "iii", "input.dat, line 1, record 1, value 2: \"0*5\" has a repeat count of zero"},
    {"99999999999*1\n", "i",
     "input.dat, line 1, record 1, value 1: \"99999999999*1\" has a repeat count that is out of "
     "range"},
    {"*5\n", "i",
     "input.dat, line 1, record 1, value 1: \"*5\" is not a valid repeat (write r*v or r* with r "
     "a positive whole number)"},
    {"+2*5\n", "ii",
     "input.dat, line 1, record 1, value 1: \"+2*5\" is not a valid repeat (write r*v or r* with "
     "r a positive whole number)"},
    {"2*abc\n", "ii", "input.dat, line 1, record 1, value 1: \"abc\" is not an integer"},
    {"2*1.5\n", "ri",
     "input.dat, line 1, record 1, value 2: \"1.5\" is not an integer (write integers without a "
     "decimal point or exponent)"},
    {"2*3*4\n", "rr", "input.dat, line 1, record 1, value 1: \"3*4\" is not a real number"},
    // Where: the line of the value, its number counting empty ones, the record.
    {"1\n\n2 x\n", "iii", "input.dat, line 3, record 1, value 3: \"x\" is not an integer"},
    {"1,,x\n", "iii", "input.dat, line 1, record 1, value 3: \"x\" is not an integer"},
    {"1\n2 3\n4.5\n", "i|ii|i",
     "input.dat, line 3, record 3, value 1: \"4.5\" is not an integer (write integers without a "
     "decimal point or exponent)"},
    // The file ends.
    {"1 2\n3", "iiii", "input.dat: the file ends before record 1 is complete (value 4 of 4)"},
    {"1\n", "i|i", "input.dat: the file ends before record 2"},
    {"", "i", "input.dat: the file ends before record 1"},
    {"\n \n", "i", "input.dat: the file ends before record 1 is complete (value 1 of 1)"},
    {"1,\n", "ii", "input.dat: the file ends before record 1 is complete (value 2 of 2)"},
    // The found text as it is: control bytes shown, long text cut.
    {"1 \0\n"s, "ii", "input.dat, line 1, record 1, value 2: \"\\x00\" is not an integer"},
    {"1\r 2\n", "ii", "input.dat, line 1, record 1, value 1: \"1\\x0D\" is not an integer"},
    {std::string(50, '9') + "x\n", "r",
     "input.dat, line 1, record 1, value 1: \"9999999999999999999999999999999999999999...\" is "
     "not a real number"},
};

class FreeFormatError : public testing::TestWithParam<ErrorCase> {};

TEST_P(FreeFormatError, Message) {
  const ErrorCase& c = GetParam();
  for (const Entry entry : Entries) {
    EXPECT_EQ(errorOf(c.text, c.shape, entry), c.message) << nameOf(entry);
  }
}

void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << shownText(c.text) << " read as " << c.shape;
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeFormatError, testing::ValuesIn(ErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& param) {
                           return nameOfText(param.param.text) + "_as_" +
                                  nameOfText(param.param.shape);
                         });

struct TextCase {
  std::string text;
  int width;
  std::string expected;
};

const TextCase TextCases[] = {
    {"abc\n", 6, "abc   "},       // padded
    {"abcdefgh\n", 4, "abcd"},    // cut
    {"abc\r\n", 5, "abc  "},      // CRLF
    {"ab\r", 3, "ab "},           // CR on a last line without LF
    {"  a\tb", 5, "  a\tb"},      // kept as it is, no LF
    {"\n", 3, "   "},             // blank line
    {"1 2 3\n", 0, ""},
};

class FreeFormatText : public testing::TestWithParam<TextCase> {};

TEST_P(FreeFormatText, Record) {
  const TextCase& c = GetParam();
  for (const Entry entry : Entries) {
    withReader(entry, c.text, [&](FreeFormatReader& reader) {
      EXPECT_EQ(reader.readText(c.width, "record 1"), c.expected) << nameOf(entry);
      EXPECT_EQ(reader.lineNumber(), 1) << nameOf(entry);
    });
  }
}

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << shownText(c.text) << " in " << c.width << " characters";
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeFormatText, testing::ValuesIn(TextCases),
                         [](const testing::TestParamInfo<TextCase>& param) {
                           return nameOfText(param.param.text) + "_width_" +
                                  std::to_string(param.param.width);
                         });

TEST(FreeFormatReader, TextAtEndOfFile) {
  std::istringstream in("title\n");
  FreeFormatReader reader(in, "input.dat");
  EXPECT_EQ(reader.readText(8, "record 1"), "title   ");
  try {
    reader.readText(8, "record 2");
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), "input.dat: the file ends before record 2 (text)");
  }
}

// Text and free-form records as an input file mixes them.
TEST(FreeFormatReader, RealisticSequence) {
  std::istringstream in(
      "Pile A-1, 610 mm steel pipe, Leda clay\r\n"
      "1 5 2 0\r\n"
      "0.61 0.0127 2.1E8\r\n"
      "  36.5, 1.0, 0.5, 12\r\n"
      "1 2 3 4 5 6 7 8\r\n"
      "3 0.25\r\n");
  FreeFormatReader reader(in, "input.dat");
  EXPECT_EQ(reader.lineNumber(), 0);

  const std::string title = reader.readText(72, "record 1");
  EXPECT_EQ(title, "Pile A-1, 610 mm steel pipe, Leda clay" + std::string(34, ' '));

  std::int32_t a = -1, b = -1, c = -1, d = -1;
  reader.readRecord({&a, &b, &c, &d}, "record 2");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(d, 0);

  double r[7] = {};
  reader.readRecord({&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]}, "record 3");
  EXPECT_EQ(reader.lineNumber(), 4);
  const double expected3[7] = {0.61, 0.0127, 2.1e8, 36.5, 1.0, 0.5, 12.0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r[i], expected3[i]) << i;

  double s[7] = {};
  reader.readRecord({&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6]}, "record 4");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s[i], i + 1.0) << i;

  std::int32_t n = 0;
  double f = 0.0;
  reader.readRecord({&n, &f}, "record 5");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(f, 0.25);
  EXPECT_EQ(reader.lineNumber(), 6);
}

// The messages name the record as the caller calls it.
TEST(FreeFormatReader, MessagesUseTheCallersRecordName) {
  std::string lines;
  for (int i = 1; i <= 11; ++i) lines += "title line\n";
  struct Case {
    const char* record12;
    const char* expected;
  };
  const Case cases[] = {
      {"1 2 3 1.5x 5\n",
       "input.dat, line 12, record 10b of soil record 3, value 4: \"1.5x\" is not a real number"},
      {"1 2 3\n",
       "input.dat: the file ends before record 10b of soil record 3 is complete (value 4 of 14)"},
  };
  for (const Case& c : cases) {
    std::istringstream in(lines + c.record12);
    FreeFormatReader reader(in, "input.dat");
    for (int i = 1; i <= 11; ++i) reader.readText(72, "record " + std::to_string(i));
    std::vector<double> values(14, 0.0);
    std::vector<FreeValue> targets;
    for (double& v : values) targets.emplace_back(&v);
    try {
      reader.readRecord(targets, "record 10b of soil record 3");
      ADD_FAILURE() << "no error for " << c.record12;
    } catch (const InputError& e) {
      EXPECT_STREQ(e.what(), c.expected);
    }
  }
}

TEST(FreeFormatReader, NullTargetIsCheckedButNotStored) {
  double kept = 0.0;
  {
    std::istringstream in("1 2\n");
    FreeFormatReader reader(in, "input.dat");
    reader.readRecord({static_cast<double*>(nullptr), &kept}, "record 1");
    EXPECT_EQ(kept, 2.0);
  }
  std::istringstream in("x 2\n");
  FreeFormatReader reader(in, "input.dat");
  EXPECT_THROW(reader.readRecord({static_cast<std::int32_t*>(nullptr), &kept}, "record 1"),
               InputError);
}

TEST(FreeFormatReader, EmptyTargetListSkipsALine) {
  std::istringstream in("anything at all\n5\n");
  FreeFormatReader reader(in, "input.dat");
  reader.readRecord({}, "record 1");
  std::int32_t n = 0;
  reader.readRecord({&n}, "record 2");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(reader.lineNumber(), 2);
}

TEST(FreeFormatReader, LongLines) {
  const std::size_t max = FreeFormatReader::MaxLineLength;
  {
    // Longer than the limit: a text record still gets its start, and a record
    // finished before the limit does not care.
    std::istringstream in(std::string(2 * max, 'x') + "\n1 " + std::string(2 * max, 'y') + "\n2\n");
    FreeFormatReader reader(in, "input.dat");
    EXPECT_EQ(reader.readText(4, "record 1"), "xxxx");
    std::int32_t a = 0, b = 0;
    reader.readRecord({&a}, "record 2");
    reader.readRecord({&b}, "record 3");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
  }
  {
    // Exactly at the limit, with CRLF: whole.
    std::istringstream in(std::string(max - 1, ' ') + "5\r\n");
    FreeFormatReader reader(in, "input.dat");
    std::int32_t a = 0;
    reader.readRecord({&a}, "record 1");
    EXPECT_EQ(a, 5);
  }
  const std::string tooLong = "input.dat, line 1, record 1, value 1: the line is longer than " +
                              std::to_string(max) + " characters";
  // A record reaching past the limit, in blanks or in the middle of a number.
  EXPECT_EQ(errorOf(std::string(max + 10, ' ') + "1\n", "i"), tooLong);
  EXPECT_EQ(errorOf(std::string(max - 2, ' ') + "1234\n", "i"), tooLong);
  // A real that looks whole where the line is cut is not whole.
  for (const Entry entry : Entries) {
    EXPECT_EQ(errorOf(std::string(max - 4, ' ') + "1.256\n", "r", entry), tooLong) << nameOf(entry);
    // Whole before the cut, then the record reaches past it.
    EXPECT_EQ(errorOf(std::string(max - 5, ' ') + "1.25 6\n", "rr", entry),
              "input.dat, line 1, record 1, value 2: the line is longer than " +
                  std::to_string(max) + " characters")
        << nameOf(entry);
  }
}

// What reading `text` by `shape` gives: each value (exact, sign of zero
// included) or text record ('t' in the shape, 6 characters), then the last
// line number; or the message of the failure.
std::string outcomeOf(Entry entry, const std::string& text, const std::string& shape) {
  std::string outcome;
  try {
    withReader(entry, text, [&](FreeFormatReader& reader) {
      std::size_t start = 0;
      int record = 0;
      for (;;) {
        std::size_t bar = shape.find('|', start);
        if (bar == std::string::npos) bar = shape.size();
        const std::string kinds = shape.substr(start, bar - start);
        const std::string name = "record " + std::to_string(++record);
        if (kinds == "t") {
          outcome += "[" + reader.readText(6, name) + "]";
        } else {
          std::vector<std::int32_t> ints(kinds.size(), -7);
          std::vector<double> reals(kinds.size(), -7.0);
          reader.readRecord(targetsFor(kinds, ints, reals), name);
          for (std::size_t i = 0; i < kinds.size(); ++i) {
            char shown[40];
            std::snprintf(shown, sizeof shown, " %a", kinds[i] == 'i' ? ints[i] : reals[i]);
            outcome += shown;
          }
        }
        if (bar == shape.size()) break;
        start = bar + 1;
      }
      outcome += " @" + std::to_string(reader.lineNumber());
    });
  } catch (const InputError& e) {
    outcome = e.what();
  }
  return outcome;
}

// Inputs at the edges of lines and files read the same from a stream and
// from a text: the same values, the same line numbers, the same messages.
TEST(FreeFormatReader, StreamAndTextReadAlike) {
  const std::size_t max = FreeFormatReader::MaxLineLength;
  struct Case {
    std::string text;
    const char* shape;
  };
  const Case cases[] = {
      {"1 2", "ii"},                                 // no line end at all
      {"1\n2", "i|i"},                               // last line without a line end
      {"t\n", "t|i"},                                // ends before a record
      {"1\r", "i"},                                  // a lone CR ending the file
      {"\r", "i"},                                   // a line of only a CR
      {"\r\n\r\n5\r\n", "i"},                        // CRLF blank lines
      {"1\r2\n", "i"},                               // a CR inside a line is no line end
      {"1\r\r\n", "i"},                              // only the last CR is the line end's
      {"ab\rcd\r\n1\n", "t|i"},                      // a CR inside a text record
      {"\xEF\xBB\xBF" "5 6\n", "ii"},                // byte-order mark
      {"\xEF\xBB\xBF" "title\n7\n", "t|i"},          // byte-order mark before a text
      {"1\n\xEF\xBB\xBF" "5\n", "i|i"},              // a mark past the first line is text
      {"\xEF\xBB\n1\n", "t|i"},                      // part of a mark is text
      {"1 2\0 3\n"s, "iii"},                         // a NUL ends nothing
      {"\n\n", "i"},                                 // only line ends
      {"", "t"},                                     // empty file
      {"1 2*\n/\n", "iiii|i"},                       // slash on a line of its own
      {std::string(max, ' ') + "\n3\n", "i"},        // a line at the limit: blanks
      {std::string(max - 1, ' ') + "4\r\n", "i"},    // at the limit with CRLF
      {std::string(max - 1, ' ') + "4\r", "i"},      // at the limit, CR, no LF
      {std::string(max, ' ') + "4\n", "i"},          // one over the limit
      {std::string(max, ' ') + "4\r\n", "i"},        // one over the limit with CRLF
      {std::string(max + 1, 'x') + "\n", "t"},       // an over-long text record
      {"9 " + std::string(2 * max, 'y') + "\n8", "i|i"},  // over-long after the record's end
      {"1\n" + std::string(max + 5, '7'), "i|r"},    // an over-long number, no line end
  };
  for (const Case& c : cases) {
    const std::string fromStream = outcomeOf(Entry::Stream, c.text, c.shape);
    const std::string fromText = outcomeOf(Entry::Text, c.text, c.shape);
    EXPECT_EQ(fromStream, fromText) << shownText(c.text.substr(0, 40)) << " read as " << c.shape;
  }
  // A few of them in full, so that both cannot be wrong alike.
  EXPECT_EQ(outcomeOf(Entry::Text, "1\r", "i"), " 0x1p+0 @1");
  EXPECT_EQ(outcomeOf(Entry::Text, "\r", "i"),
            "input.dat: the file ends before record 1 is complete (value 1 of 1)");
  EXPECT_EQ(outcomeOf(Entry::Text, "1\r\r\n", "i"),
            "input.dat, line 1, record 1, value 1: \"1\\x0D\" is not an integer");
  EXPECT_EQ(outcomeOf(Entry::Text, "\xEF\xBB\xBF" "title\n7\n", "t|i"), "[title ] 0x1.cp+2 @2");
  EXPECT_EQ(outcomeOf(Entry::Text, "1\n\xEF\xBB\xBF" "5\n", "i|i"),
            "input.dat, line 2, record 2, value 1: \"\\xEF\\xBB\\xBF5\" is not an integer");
  EXPECT_EQ(outcomeOf(Entry::Text, std::string(max + 1, 'x') + "\n", "t"), "[xxxxxx] @1");
  EXPECT_EQ(outcomeOf(Entry::Text, "1\n" + std::string(max + 5, '7'), "i|r"),
            "input.dat, line 2, record 2, value 1: the line is longer than " +
                std::to_string(max) + " characters");
}

// Reads `numbers` as one record per line (of `perLine` reals each) from a
// text and checks every value against from_chars, bit for bit.
void expectReadAsFromChars(const std::vector<std::string>& numbers, std::size_t perLine) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    text += numbers[i];
    text += (i + 1) % perLine == 0 ? '\n' : ' ';
  }
  std::vector<double> values(perLine);
  std::vector<FreeValue> targets;
  for (double& v : values) targets.emplace_back(&v);
  FreeFormatReader reader(std::string_view(text), "input.dat");
  for (std::size_t first = 0; first + perLine <= numbers.size(); first += perLine) {
    reader.readRecord(targets, "record 1");
    for (std::size_t i = 0; i < perLine; ++i) {
      std::string number = numbers[first + i];
      if (number.front() == '+') number.erase(0, 1);
      const std::size_t d = number.find_first_of("dD");
      if (d != std::string::npos) number[d] = 'e';
      double expected = 0.0;
      const auto result = std::from_chars(number.data(), number.data() + number.size(), expected);
      ASSERT_EQ(result.ec, std::errc()) << number;
      ASSERT_EQ(std::memcmp(&values[i], &expected, sizeof expected), 0)
          << numbers[first + i] << " read as " << values[i] << ", from_chars gives " << expected;
    }
  }
}

// Decimals the reader converts itself and those it leaves to from_chars, at
// the edges between them: 2^53 units, 10^22, digits beyond a double's.
TEST(FreeFormatReader, RealsReadAsFromCharsReadsThem) {
  expectReadAsFromChars(
      {"0", "-0", "+0.", "-.0", "0e0", "-0e-30", "1", "0.1", "0.2", "0.3", "1.7976931348623157e308",
       "2.2250738585072014e-308", "4.9e-324", "9007199254740992", "9007199254740993",
       "9007199254740991", "-9007199254740993.0", "900719925474099.3", "9007199254740992e22",
       "9007199254740992e23", "9007199254740991e-22", "9007199254740991e-23", "1e22", "1e23",
       "1e-22", "1e-23", "123456789012345678901234567890", "0.000000000000000000000001",
       "00000000000000000000000000001.5", "1.5000000000000000000000000000", "61519.7",
       "0.125", "2.1E8", "1.5D3", "2d-1", "1.D+1", "-3.14159265358979323846",
       "0.1e1", "100e-2", "1e+00000000000000000000022", "5e-0000000000000000000000001",
       "2.5e-1", "8.5", "0.5", "1.25", "0.0127", "7e-22", "7e22", "17976931348623157e292",
       "4503599627370497.5", "9007199254740993e-1", "9007199254740995e0"},
      1);

  std::mt19937_64 random(20240917);
  std::vector<std::string> numbers;
  const char exponentLetters[] = "eEdD";
  for (int n = 0; n < 200000; ++n) {
    std::string number;
    const auto pick = [&random](std::uint64_t below) { return random() % below; };
    if (pick(4) == 0) number += pick(2) == 0 ? '-' : '+';
    const std::size_t whole = pick(12);
    const std::size_t fraction = pick(3) == 0 ? 0 : pick(19);
    for (std::size_t i = 0; i < whole; ++i) number += static_cast<char>('0' + pick(10));
    if (fraction > 0 || whole == 0 || pick(2) == 0) number += '.';
    for (std::size_t i = 0; i < fraction; ++i) number += static_cast<char>('0' + pick(10));
    if (whole == 0 && fraction == 0) number += static_cast<char>('0' + pick(10));
    if (pick(3) == 0) {
      number += exponentLetters[pick(4)];
      const int exponent = static_cast<int>(pick(61)) - 30;
      if (exponent < 0 || pick(2) == 0) number += exponent < 0 ? '-' : '+';
      number += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    numbers.push_back(number);
  }
  expectReadAsFromChars(numbers, 100);
}

// Numbered record names are spelled out only for a message, the same as
// written whole.
TEST(FreeFormatReader, NumberedRecordNames) {
  const std::string text = "1 2\n3 x\n";
  double a = 0.0, b = 0.0;
  FreeFormatReader reader(std::string_view(text), "cpt.dat");
  reader.readRecord({&a, &b}, RecordName("record 2 of CPT point ", 1));
  EXPECT_EQ(b, 2.0);
  try {
    reader.readRecord({&a, &b}, RecordName("record 2 of CPT point ", 2));
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), "cpt.dat, line 2, record 2 of CPT point 2, value 2: \"x\" is not a real number");
  }
  try {
    reader.readText(4, RecordName("record 11b number ", 12));
    FAIL() << "no error";
  } catch (const InputEndsEarly& e) {
    EXPECT_STREQ(e.what(), "cpt.dat: the file ends before record 11b number 12 (text)");
  }
}

}  // namespace
}  // namespace zirpo::internal
