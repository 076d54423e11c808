#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace zirpo {

class Line;

// The output report, written strictly in run order, one line at a time. The
// lines gather in memory: text() is the report's bytes. A report opened on a
// file (tests and section writers) reaches it in one write when closed.
class ReportWriter {
 public:
  // Creates (or replaces) the report. False when it cannot be opened.
  bool open(const std::string& path);
  bool isOpen() const { return file_.is_open(); }

  void line(std::string_view text);
  void line(const Line& fields);
  void lines(const std::vector<std::string>& texts);
  void emptyLines(int count);
  void pageStart();  // a line holding "1": a new printed page

  // Closes the file; false when anything written was lost.
  bool close();

  const std::string& text() const { return text_; }
  // The report's bytes handed over; the writer is empty after.
  std::string releaseText() { return std::move(text_); }
  // Room for this many bytes, so that the text is not copied as it grows.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }

 private:
  std::ofstream file_;
  std::string text_;
};

// The plot data file: free-format header records and fixed-column rows.
class PlotWriter {
 public:
  bool open(const std::string& path);
  bool isOpen() const { return file_.is_open(); }
  void line(std::string_view text);
  void line(const Line& fields);
  // One free-format record of integers: each value after one blank.
  void integers(const std::vector<long long>& values);
  bool close();

  const std::string& text() const { return text_; }
  std::string releaseText() { return std::move(text_); }
  void reserve(std::size_t bytes) { text_.reserve(bytes); }

 private:
  std::ofstream file_;
  std::string text_;
};

// Writes lines to the console.
void writeLines(std::ostream& out, const std::vector<std::string>& texts);

}  // namespace zirpo
