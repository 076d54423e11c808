#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zirpo::internal {

// Where one value of a free-form record goes. A null pointer reads and checks
// the value but stores it nowhere.
using FreeValue = std::variant<std::int32_t*, double*>;

// Values left on a record's line after its last value was read, where the
// rest begins with a number: values the record does not read, or a value
// split in two ("3 5", a decimal comma "2,0") that shifted the ones after it.
// A comment after the values (text) is not one.
struct LeftUnread {
  int line = 0;        // 1-based
  std::string record;  // the record's name, as messages give it
  std::string text;    // the rest of the line from its first number, blanks trimmed
};

// A text record whose line runs on past the record's width inside a word:
// the reader keeps the first `width` characters and the word is cut. Text
// that starts after a blank beyond the width is a note beside the record
// (the examples write them so), not a cut text.
struct CutText {
  int line = 0;        // 1-based
  std::string record;  // the record's name, as messages give it
  std::string rest;    // the line after the width, trailing blanks trimmed
};

// The targets of one record, in order: a view of a braced list, an array or a
// vector of FreeValue that lives at least as long as the call reading it.
class FreeTargets {
 public:
  FreeTargets() = default;
  // The list's array lives until the end of the call the list is written in.
  FreeTargets(std::initializer_list<FreeValue> targets) : size_(targets.size()) {
    data_ = targets.begin();
  }
  template <std::size_t N>
  FreeTargets(const std::array<FreeValue, N>& targets) : data_(targets.data()), size_(N) {}
  FreeTargets(const std::vector<FreeValue>& targets)
      : data_(targets.data()), size_(targets.size()) {}

  std::size_t size() const { return size_; }
  const FreeValue& operator[](std::size_t i) const { return data_[i]; }

 private:
  const FreeValue* data_ = nullptr;
  std::size_t size_ = 0;
};

// A record's name in messages: a text, or a text and a number ("record 2 of
// CPT point " and 17). Kept in parts so that naming a record read once per
// sounding point costs nothing until a message needs the name. Refers to the
// caller's text: pass it to the reader directly, never keep one.
class RecordName {
 public:
  RecordName(const char* text) : text_(text) {}
  RecordName(const std::string& text) : text_(text) {}
  RecordName(std::string_view text, int number) : text_(text), number_(number), numbered_(true) {}

  std::string str() const;

 private:
  std::string_view text_;
  int number_ = 0;
  bool numbered_ = false;
};

// Reads the input data file and the CPT data file record by record, in the
// Fortran list-directed style the files have always been written in.
//
// Every record begins on a new line. A text record is the first `width`
// characters of its line. A free-form record is a list of values separated
// by blanks (spaces, tabs, line ends) and/or one comma; it runs on over as
// many lines as it needs and the rest of the line after its last value is
// ignored. Within a free-form record:
//   r*v   r copies of v; copies past the last target are ignored
//   r*    r empty values
//   ,,    an empty value between two commas (blanks in between do not count,
//         so "1, ,3" is 1, empty, 3); a comma opening the record is an empty
//         first value; a comma ending a line is only a separator
//   /     ends the record at once
// An empty value, or a value never reached because of a slash, leaves its
// target as it was.
//
// Lines end with LF or CR LF; the last one may have no line end. A UTF-8
// byte-order mark opening the file is dropped.
//
// Every failure is an InputError naming the file, the line, the record and
// the offending text.
class FreeFormatReader {
 public:
  // Reads the file's text in place: `text` must outlive the reader.
  FreeFormatReader(std::string_view text, std::string fileName);
  // Reads the rest of `in` (at once, into a copy the reader keeps).
  FreeFormatReader(std::istream& in, std::string fileName);

  // Lines are views of the text the reader keeps or refers to.
  FreeFormatReader(const FreeFormatReader&) = delete;
  FreeFormatReader& operator=(const FreeFormatReader&) = delete;

  // A text record: the first `width` characters of the next line, padded with
  // blanks; the rest of the line is ignored (and noted when it cuts a word).
  std::string readText(int width, const RecordName& recordName);

  // A free-form record: fills the targets in order. An empty target list
  // skips one line.
  void readRecord(FreeTargets targets, const RecordName& recordName);

  // Number of the last line read (1-based), 0 before any.
  int lineNumber() const { return lineNumber_; }

  // Line of the first value (or separator) of the last free-form record read.
  int recordLine() const { return recordLine_; }

  // Every line so far on which a record left numbers unread, in file order.
  const std::vector<LeftUnread>& leftUnread() const { return leftUnread_; }

  // Every text record so far whose line ran on past its width inside a word.
  const std::vector<CutText>& cutTexts() const { return cutTexts_; }

  // Lines longer than this are not kept whole: a text record still gets its
  // leading characters, a free-form record that reaches past it is an error.
  static constexpr std::size_t MaxLineLength = std::size_t{1} << 20;

 private:
  bool nextLine();
  [[noreturn]] void failValue(const RecordName& recordName, std::size_t valueIndex,
                              const std::string& what) const;
  [[noreturn]] void failAtEnd(const std::string& what) const;
  void noteLeftUnread(std::size_t pos, const RecordName& recordName);

  std::string copy_;       // the text read from a stream, when read from one
  std::string_view text_;  // the whole file
  std::size_t next_ = 0;   // where the next line starts in text_
  std::string fileName_;
  std::string_view line_;  // the current line, without its line end
  bool lineCut_ = false;   // the line had more than MaxLineLength characters
  int lineNumber_ = 0;
  int recordLine_ = 0;
  std::vector<LeftUnread> leftUnread_;
  std::vector<CutText> cutTexts_;
};

}  // namespace zirpo::internal
