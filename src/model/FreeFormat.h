#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <variant>
#include <vector>

namespace zirpo {

// Where one value of a free-form record goes. A null pointer reads and checks
// the value but stores it nowhere.
using FreeValue = std::variant<std::int32_t*, double*>;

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
// Every failure is an InputError naming the file, the line, the record and
// the offending text.
class FreeFormatReader {
 public:
  FreeFormatReader(std::istream& in, std::string fileName);

  // A text record: the first `width` characters of the next line, padded with
  // blanks; the rest of the line is ignored.
  std::string readText(int width, const std::string& recordName);

  // A free-form record: fills the targets in order. An empty target list
  // skips one line.
  void readRecord(const std::vector<FreeValue>& targets, const std::string& recordName);

  // Number of the last line read (1-based), 0 before any.
  int lineNumber() const { return lineNumber_; }

  // Lines longer than this are not kept whole: a text record still gets its
  // leading characters, a free-form record that reaches past it is an error.
  static constexpr std::size_t MaxLineLength = std::size_t{1} << 20;

 private:
  bool nextLine();
  [[noreturn]] void failValue(const std::string& recordName, std::size_t valueIndex,
                              const std::string& what) const;
  [[noreturn]] void failAtEnd(const std::string& what) const;

  std::istream& in_;
  std::string fileName_;
  std::string line_;
  bool lineCut_ = false;  // the line had more than MaxLineLength characters
  bool atEnd_ = false;
  int lineNumber_ = 0;
};

}  // namespace zirpo
