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

#include "model/InputError.h"
#include "model/TextLine.h"

namespace zirpo {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Ends a value: a blank, a comma or a slash (a line end ends it too).
bool isSeparator(char c) { return isBlank(c) || c == ',' || c == '/'; }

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
// [eEdD] [sign] digits. Checked here rather than left to from_chars, which
// would also take "inf", "nan" and "+-" forms this file format never had.
bool isRealForm(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < n && isDigit(s[i])) ++i, ++mantissaDigits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == n;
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

// A real in the file's form, converted by from_chars.
Problem storeRealByLibrary(double* target, std::string_view text) {
  std::string_view number = text.front() == '+' ? text.substr(1) : text;
  // Fortran's D exponent reads as E.
  std::string withE;
  const std::size_t d = number.find_first_of("dD");
  if (d != std::string_view::npos) {
    withE.assign(number.data(), number.size());
    withE[d] = 'e';
    number = withE;
  }
  double value = 0.0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Both overflow (1e999) and underflow to zero (1e-999) come back as out of range.
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(value))) {
    return Problem::OutOfRange;
  }
  if (ec != std::errc() || end != number.data() + number.size()) return Problem::NotReal;
  if (target != nullptr) *target = value;
  return Problem::None;
}

// Exact powers of ten as doubles (10^22 is the last one a double holds exactly).
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MaxExactPower = 22;
constexpr std::uint64_t MaxExactUnits = std::uint64_t{1} << 53;
// The short cut needs double operations rounded once, to double.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
constexpr bool SingleRounding = true;
#else
constexpr bool SingleRounding = false;
#endif

// A real: [sign] digits [. [digits]] | [sign] . digits, then an optional
// exponent [eEdD] [sign] digits. The form is checked here rather than left to
// from_chars, which would also take "inf", "nan" and "+-" forms this file
// format never had. A number of at most 2^53 units of a power of ten within
// 10^-22..10^22 (nearly every value a data file holds) is one multiplication
// or division of two exact doubles, rounded once: the correctly rounded value,
// which is what from_chars gives too. Any other number goes to from_chars.
Problem storeReal(double* target, std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t units = 0;
  bool exact = true;  // units holds every digit and is at most 2^53
  int scale = 0;      // the value is units * 10^scale
  std::size_t mantissaDigits = 0;
  const auto addDigit = [&](char c) {
    ++mantissaDigits;
    if (!exact) return;
    units = units * 10 + static_cast<std::uint64_t>(c - '0');
    if (units > MaxExactUnits) exact = false;
  };
  while (i < n && isDigit(text[i])) addDigit(text[i++]);
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) {
      addDigit(text[i++]);
      --scale;
    }
  }
  if (mantissaDigits == 0) return Problem::NotReal;
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    std::size_t exponentDigits = 0;
    int exponent = 0;  // held at 10 000 at most: beyond the short cut anyway
    while (i < n && isDigit(text[i])) {
      if (exponent < 10000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
      ++exponentDigits;
    }
    if (exponentDigits == 0) return Problem::NotReal;
    scale += negativeExponent ? -exponent : exponent;
  }
  if (i != n) return Problem::NotReal;

  if (!SingleRounding || !exact || scale < -MaxExactPower || scale > MaxExactPower) {
    return storeRealByLibrary(target, text);
  }
  double value = static_cast<double>(units);
  if (scale < 0) {
    value /= ExactPowersOfTen[-scale];
  } else {
    value *= ExactPowersOfTen[scale];
  }
  if (target != nullptr) *target = negative ? -value : value;
  return Problem::None;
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
  return text;
}

void FreeFormatReader::readRecord(FreeTargets targets, const RecordName& recordName) {
  if (!nextLine()) failAtEnd("the file ends before " + recordName.str());
  const std::size_t count = targets.size();
  std::size_t next = 0;  // index of the next target to fill
  std::size_t pos = 0;
  // True at the start and after a comma: another comma here closes an empty value.
  bool afterComma = true;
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

    const char c = line_[pos];
    if (c == '/') return;  // later targets keep their values; the rest of the line is ignored
    if (c == ',') {
      ++pos;
      if (afterComma) ++next;  // nothing between this comma and the last one: empty value
      afterComma = true;
      continue;
    }

    std::size_t end = pos;
    while (end < line_.size() && !isSeparator(line_[end])) ++end;
    if (end == line_.size() && lineCut_) failValue(recordName, next, tooLong());
    const std::string_view token = line_.substr(pos, end - pos);
    pos = end;
    afterComma = false;

    std::string_view value = token;
    std::size_t copies = 1;
    const std::size_t star = token.find('*');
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
  // The record is complete: the rest of its last line is ignored.
}

}  // namespace zirpo
