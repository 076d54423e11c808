#include "model/FreeFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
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

// Stores `text` into `target`; returns what is wrong with it, empty when fine.
std::string storeInteger(std::int32_t* target, std::string_view text) {
  if (!isIntegerForm(text)) {
    if (isRealForm(text)) {
      return quoted(text) +
             " is not an integer (write integers without a decimal point or exponent)";
    }
    return quoted(text) + " is not an integer";
  }
  // from_chars takes a '-' but not a '+'.
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec == std::errc::result_out_of_range) return quoted(text) + " is out of range";
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    return quoted(text) + " is not an integer";
  }
  if (target != nullptr) *target = value;
  return {};
}

std::string storeReal(double* target, std::string_view text) {
  if (!isRealForm(text)) return quoted(text) + " is not a real number";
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
    return quoted(text) + " is out of range";
  }
  if (ec != std::errc() || end != number.data() + number.size()) {
    return quoted(text) + " is not a real number";
  }
  if (target != nullptr) *target = value;
  return {};
}

std::string storeValue(const FreeValue& target, std::string_view text) {
  if (const auto* integer = std::get_if<std::int32_t*>(&target)) return storeInteger(*integer, text);
  return storeReal(std::get<double*>(target), text);
}

}  // namespace

FreeFormatReader::FreeFormatReader(std::istream& in, std::string fileName)
    : in_(in), fileName_(std::move(fileName)) {}

// Reads the next line into line_ without its line end; false at the end of the
// file. At most MaxLineLength characters are kept; the rest is skipped.
bool FreeFormatReader::nextLine() {
  line_.clear();
  lineCut_ = false;
  if (atEnd_) return false;
  std::streambuf* buffer = in_.rdbuf();
  if (buffer == nullptr) {
    atEnd_ = true;
    return false;
  }
  using Traits = std::char_traits<char>;
  bool anything = false;
  bool dropped = false;
  for (;;) {
    const Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      atEnd_ = true;
      break;
    }
    anything = true;
    const char ch = Traits::to_char_type(c);
    if (ch == '\n') break;
    // One character over the limit is kept so a final '\r' does not count.
    if (line_.size() <= MaxLineLength) {
      line_ += ch;
    } else {
      dropped = true;
    }
  }
  if (!anything) return false;
  if (!dropped && !line_.empty() && line_.back() == '\r') line_.pop_back();
  if (line_.size() > MaxLineLength) {
    line_.resize(MaxLineLength);
    lineCut_ = true;
  }
  if (lineNumber_ == INT_MAX) failAtEnd("the file has more than " + std::to_string(INT_MAX) + " lines");
  if (lineNumber_ == 0) dropByteOrderMark(line_);
  ++lineNumber_;
  return true;
}

void FreeFormatReader::failValue(const std::string& recordName, std::size_t valueIndex,
                                 const std::string& what) const {
  throw InputError(fileName_ + ", line " + std::to_string(lineNumber_) + ", " + recordName +
                   ", value " + std::to_string(valueIndex + 1) + ": " + what);
}

void FreeFormatReader::failAtEnd(const std::string& what) const {
  throw InputEndsEarly(fileName_ + ": " + what);
}

std::string FreeFormatReader::readText(int width, const std::string& recordName) {
  if (!nextLine()) failAtEnd("the file ends before " + recordName + " (text)");
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  if (lineCut_ && wanted > line_.size()) {
    throw InputError(fileName_ + ", line " + std::to_string(lineNumber_) + ", " + recordName +
                     ": the line is longer than " + std::to_string(MaxLineLength) +
                     " characters");
  }
  std::string text = line_.substr(0, wanted);
  text.resize(wanted, ' ');
  return text;
}

void FreeFormatReader::readRecord(const std::vector<FreeValue>& targets,
                                  const std::string& recordName) {
  if (!nextLine()) failAtEnd("the file ends before " + recordName);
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
        failAtEnd("the file ends before " + recordName + " is complete (value " +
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
    const std::string_view token(line_.data() + pos, end - pos);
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
      const std::string problem = storeValue(targets[next], value);
      if (!problem.empty()) failValue(recordName, next, problem);
    }
  }
  // The record is complete: the rest of its last line is ignored.
}

}  // namespace zirpo
