#include "model/FreeFormat.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include "model/DecimalText.h"
#include "model/InputError.h"
#include "model/TextLine.h"

namespace zirpo::internal {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Ends a value: a blank, a comma or a slash (a line end ends it too). Digits
// come after all four in ASCII, so most characters take one comparison.
bool isSeparator(char c) { return c <= '/' && (isBlank(c) || c == ',' || c == '/'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

// The offending text for a message: cut to a readable length, with bytes that
// are not printable ASCII shown as \xNN so a NUL or a stray byte stays visible.
std::string quoted(std::string_view text) {
  constexpr std::size_t MaxShown = 40;
  constexpr char Hex[] = "0123456789ABCDEF";
  std::string out = "\"";
  const std::size_t shown = std::min(text.size(), MaxShown);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += Hex[c >> 4];
      out += Hex[c & 0x0F];
    }
  }
  if (text.size() > MaxShown) out += "...";
  out += '"';
  return out;
}

// [sign] digits
bool isIntegerForm(std::string_view s) {
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  return allDigits(s);
}

// [sign] digits [. [digits]] | [sign] . digits, then an optional exponent
// [eEdD] [sign] digits, the only form the exact conversion reads (no "inf", "nan"
// or "+-" forms: this file format never had them). Fortran's D exponent
// reads as E.
bool isRealForm(std::string_view s) {
  const std::size_t d = s.find_first_of("dD");
  if (d == std::string_view::npos) return isDecimalForm(s);
  std::string withE(s);
  withE[d] = 'e';
  return isDecimalForm(withE);
}

// What is wrong with a value's text, if anything.
enum class Problem { None, NotInteger, RealForInteger, NotReal, OutOfRange };

std::string describe(Problem problem, std::string_view text) {
  switch (problem) {
    case Problem::NotInteger:
      return quoted(text) + " is not an integer";
    case Problem::RealForInteger:
      return quoted(text) +
             " is not an integer (write integers without a decimal point or exponent)";
    case Problem::NotReal:
      return quoted(text) + " is not a real number";
    case Problem::OutOfRange:
      return quoted(text) + " is out of range";
    case Problem::None:
      break;
  }
  return {};
}

Problem storeInteger(std::int32_t* target, std::string_view text) {
  if (!isIntegerForm(text)) {
    return isRealForm(text) ? Problem::RealForInteger : Problem::NotInteger;
  }
  // from_chars takes a '-' but not a '+'.
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec == std::errc::result_out_of_range) return Problem::OutOfRange;
  if (ec != std::errc() || end != digits.data() + digits.size()) return Problem::NotInteger;
  if (target != nullptr) *target = value;
  return Problem::None;
}

// A real in the file's form, by the exact conversion.
Problem storeRealExactly(double* target, std::string_view text) {
  // Fortran's D exponent reads as E.
  std::string withE(text);
  const std::size_t d = withE.find_first_of("dD");
  if (d != std::string::npos) withE[d] = 'e';
  double value = 0.0;
  // Both overflow (1e999) and underflow to zero (1e-999) are out of range.
  if (readDecimal(withE, value) == DecimalRead::OutOfRange) return Problem::OutOfRange;
  if (target != nullptr) *target = value;
  return Problem::None;
}

// Exact powers of ten as doubles (10^22 is the last one a double holds exactly).
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MaxExactPower = 22;
constexpr std::uint64_t MaxExactUnits = std::uint64_t{1} << 53;
constexpr std::size_t MaxWholeDigits = 19;  // any 19 digits fit in 64 bits
// The short cut needs double operations rounded once, to double.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
constexpr bool SingleRounding = true;
#else
constexpr bool SingleRounding = false;
#endif

// The digit a character stands for; more than 9 for any other character.
unsigned digitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// A plain decimal at the start of `text`, in the file's form of a real:
// [sign] digits [. [digits]] | [sign] . digits, then an optional exponent
// [eEdD] [sign] digits. Returns the number of characters it takes and sets
// `value`; returns 0 when `text` does not start with a number in that form or
// the number is one it leaves to the exact conversion.
//
// A number of at most 2^53 units of a power of ten within 10^-22..10^22
// (nearly every value a data file holds) is one multiplication or division of
// two exact doubles, rounded once: the correctly rounded value, which is what
// the exact conversion gives too.
std::size_t readPlainReal(std::string_view text, double& value) {
  if (!SingleRounding) return 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // The digits as a whole number of units of 10^scale; right only while there
  // are at most 19 of them (more wrap around and are left to the exact conversion).
  std::uint64_t units = 0;
  const char* const wholeStart = p;
  for (unsigned digit = 0; p != end && (digit = digitOf(*p)) <= 9; ++p) units = units * 10 + digit;
  std::size_t mantissaDigits = static_cast<std::size_t>(p - wholeStart);
  int scale = 0;
  if (p != end && *p == '.') {
    const char* const fractionStart = ++p;
    for (unsigned digit = 0; p != end && (digit = digitOf(*p)) <= 9; ++p) units = units * 10 + digit;
    mantissaDigits += static_cast<std::size_t>(p - fractionStart);
    // A line holds at most MaxLineLength characters: no overflow.
    scale = -static_cast<int>(p - fractionStart);
  }
  if (mantissaDigits == 0 || mantissaDigits > MaxWholeDigits || units > MaxExactUnits) return 0;
  if (p != end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    const char* const exponentStart = p;
    int exponent = 0;  // held at 10 000 at most: beyond the short cut anyway
    for (unsigned digit = 0; p != end && (digit = digitOf(*p)) <= 9; ++p) {
      if (exponent < 10000) exponent = exponent * 10 + static_cast<int>(digit);
    }
    if (p == exponentStart) return 0;
    scale += negativeExponent ? -exponent : exponent;
  }
  if (scale < -MaxExactPower || scale > MaxExactPower) return 0;
  value = static_cast<double>(units);
  if (scale < 0) {
    value /= ExactPowersOfTen[-scale];
  } else {
    value *= ExactPowersOfTen[scale];
  }
  if (negative) value = -value;
  return static_cast<std::size_t>(p - begin);
}

// A real: the form of readPlainReal. The form is checked before the exact
// conversion, which reads only that form.
Problem storeReal(double* target, std::string_view text) {
  double value = 0.0;
  if (readPlainReal(text, value) == text.size()) {
    if (target != nullptr) *target = value;
    return Problem::None;
  }
  if (!isRealForm(text)) return Problem::NotReal;
  return storeRealExactly(target, text);
}

Problem storeValue(const FreeValue& target, std::string_view text) {
  if (const auto* integer = std::get_if<std::int32_t*>(&target)) return storeInteger(*integer, text);
  return storeReal(*std::get_if<double*>(&target), text);
}

}  // namespace

std::string RecordName::str() const {
  std::string name(text_);
  if (numbered_) name += std::to_string(number_);
  return name;
}

FreeFormatReader::FreeFormatReader(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {}

FreeFormatReader::FreeFormatReader(std::istream& in, std::string fileName)
    : fileName_(std::move(fileName)) {
  if (std::streambuf* buffer = in.rdbuf()) {
    copy_.assign(std::istreambuf_iterator<char>(buffer), std::istreambuf_iterator<char>());
  }
  text_ = copy_;
}

// Makes line_ the next line without its line end; false at the end of the
// text. A line of more than MaxLineLength characters is cut to that length.
bool FreeFormatReader::nextLine() {
  line_ = {};
  lineCut_ = false;
  if (next_ >= text_.size()) return false;
  std::string_view line = text_.substr(next_);
  const std::size_t lineEnd = line.find('\n');
  if (lineEnd == std::string_view::npos) {
    next_ = text_.size();
  } else {
    line = line.substr(0, lineEnd);
    next_ += lineEnd + 1;
  }
  // A final CR is part of the line end, and does not count towards the limit.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > MaxLineLength) {
    line = line.substr(0, MaxLineLength);
    lineCut_ = true;
  }
  if (lineNumber_ == INT_MAX) failAtEnd("the file has more than " + std::to_string(INT_MAX) + " lines");
  if (lineNumber_ == 0) dropByteOrderMark(line);
  ++lineNumber_;
  line_ = line;
  return true;
}

void FreeFormatReader::failValue(const RecordName& recordName, std::size_t valueIndex,
                                 const std::string& what) const {
  throw InputError(fileName_ + ", line " + std::to_string(lineNumber_) + ", " + recordName.str() +
                   ", value " + std::to_string(valueIndex + 1) + ": " + what);
}

void FreeFormatReader::failAtEnd(const std::string& what) const {
  throw InputEndsEarly(fileName_ + ": " + what);
}

std::string FreeFormatReader::readText(int width, const RecordName& recordName) {
  if (!nextLine()) failAtEnd("the file ends before " + recordName.str() + " (text)");
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  if (lineCut_ && wanted > line_.size()) {
    throw InputError(fileName_ + ", line " + std::to_string(lineNumber_) + ", " +
                     recordName.str() + ": the line is longer than " +
                     std::to_string(MaxLineLength) + " characters");
  }
  std::string text(line_.substr(0, wanted));
  text.resize(wanted, ' ');
  if (wanted > 0 && line_.size() > wanted && !isBlank(line_[wanted - 1]) && !isBlank(line_[wanted])) {
    std::string_view rest = line_.substr(wanted);
    while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
    cutTexts_.push_back({lineNumber_, recordName.str(), std::string(rest)});
  }
  return text;
}

namespace {

// True when text starts a number: a digit, or a sign or point before one.
bool startsNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && isDigit(text[i]);
}

}  // namespace

void FreeFormatReader::noteLeftUnread(std::size_t pos, const RecordName& recordName) {
  std::string_view rest = line_.substr(std::min(pos, line_.size()));
  const auto skipBlanks = [&rest] {
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  };
  skipBlanks();
  if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);  // the separator after the last value
  skipBlanks();
  if (!startsNumber(rest)) return;
  while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
  leftUnread_.push_back({lineNumber_, recordName.str(), std::string(rest)});
}

void FreeFormatReader::readRecord(FreeTargets targets, const RecordName& recordName) {
  if (!nextLine()) failAtEnd("the file ends before " + recordName.str());
  recordLine_ = lineNumber_;
  bool recordStarted = false;
  const std::size_t count = targets.size();
  std::size_t next = 0;  // index of the next target to fill
  std::size_t pos = 0;
  // True at the start and after a comma: another comma here closes an empty value.
  bool afterComma = true;
  // Built only for the failure: a record is read per sounding point.
  const auto tooLong = [] {
    return "the line is longer than " + std::to_string(MaxLineLength) + " characters";
  };

  while (next < count) {
    while (pos < line_.size() && isBlank(line_[pos])) ++pos;
    if (pos == line_.size()) {
      if (lineCut_) failValue(recordName, next, tooLong());
      // A line end is a blank: the record goes on, blank lines included.
      if (!nextLine()) {
        failAtEnd("the file ends before " + recordName.str() + " is complete (value " +
                  std::to_string(next + 1) + " of " + std::to_string(count) + ")");
      }
      pos = 0;
      continue;
    }

    if (!recordStarted) {
      recordLine_ = lineNumber_;  // blank lines before the record do not count
      recordStarted = true;
    }
    const char c = line_[pos];
    if (c == '/') return;  // later targets keep their values; the rest of the line is ignored
    if (c == ',') {
      ++pos;
      if (afterComma) ++next;  // nothing between this comma and the last one: empty value
      afterComma = true;
      continue;
    }

    // A plain decimal for a real target, the bulk of a sounding, is read in
    // one pass; it is the whole value when a separator or the end of a whole
    // line follows it. Anything else takes the general way below.
    if (double* const* real = std::get_if<double*>(&targets[next])) {
      double number = 0.0;
      const std::size_t end = pos + readPlainReal(line_.substr(pos), number);
      if (end > pos && (end < line_.size() ? isSeparator(line_[end]) : !lineCut_)) {
        if (*real != nullptr) **real = number;
        ++next;
        pos = end;
        afterComma = false;
        continue;
      }
    }

    std::size_t end = pos;
    std::size_t star = std::string_view::npos;  // where the first '*' is, in the token
    for (; end < line_.size() && !isSeparator(line_[end]); ++end) {
      if (line_[end] == '*' && star == std::string_view::npos) star = end - pos;
    }
    if (end == line_.size() && lineCut_) failValue(recordName, next, tooLong());
    const std::string_view token = line_.substr(pos, end - pos);
    pos = end;
    afterComma = false;

    std::string_view value = token;
    std::size_t copies = 1;
    if (star != std::string_view::npos) {
      const std::string_view repeat = token.substr(0, star);
      value = token.substr(star + 1);
      if (!allDigits(repeat)) {
        failValue(recordName, next,
                  quoted(token) + " is not a valid repeat (write r*v or r* with r a positive whole number)");
      }
      std::int32_t r = 0;
      const auto result = std::from_chars(repeat.data(), repeat.data() + repeat.size(), r);
      if (result.ec != std::errc()) {
        failValue(recordName, next, quoted(token) + " has a repeat count that is out of range");
      }
      if (r == 0) failValue(recordName, next, quoted(token) + " has a repeat count of zero");
      copies = static_cast<std::size_t>(r);
    }

    // Copies past the record's last target are ignored.
    copies = std::min(copies, count - next);
    for (std::size_t i = 0; i < copies; ++i, ++next) {
      if (value.empty()) continue;  // "r*": empty values
      const Problem problem = storeValue(targets[next], value);
      if (problem != Problem::None) failValue(recordName, next, describe(problem, value));
    }
  }
  // The record is complete: the rest of its last line is ignored, but numbers
  // there are noted (they may be values that shifted).
  if (count > 0) noteLeftUnread(pos, recordName);
}

}  // namespace zirpo::internal
