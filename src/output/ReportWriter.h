#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/OutputFile.h"

namespace zirpo {

class Line;

// The output report, written strictly in run order, one line at a time. The
// lines gather in memory: text() is the report's bytes. A report opened on a
// file reaches a temporary file beside it in one write; that file replaces
// the report only when the run commits it.
class ReportWriter {
 public:
  // Makes ready to replace the report. False when it cannot be created.
  bool open(const std::string& path);
  bool isOpen() const { return file_.isOpen(); }

  void line(std::string_view text);
  void line(const Line& fields);
  void lines(const std::vector<std::string>& texts);
  void emptyLines(int count);
  void pageStart();  // a line holding "1": a new printed page

  // Writes the gathered lines to the temporary file; false when anything
  // was lost. Then commit() puts it in place or discard() drops it.
  bool finish();
  bool commit() { return file_.commit(); }
  void discard() { file_.discard(); }
  // finish() and commit() for a report written on its own.
  bool close() { return finish() && (!isOpen() || commit()); }

  const std::string& text() const { return text_; }
  // The report's bytes handed over; the writer is empty after.
  std::string releaseText() { return std::move(text_); }
  // Room for this many bytes, so that the text is not copied as it grows.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }

 private:
  ReplacingFile file_;
  std::string text_;
};

// The plot data file: free-format header records and fixed-column rows.
// Written, finished and committed like the report.
class PlotWriter {
 public:
  bool open(const std::string& path);
  bool isOpen() const { return file_.isOpen(); }
  void line(std::string_view text);
  void line(const Line& fields);
  // One free-format record of integers: each value after one blank.
  void integers(const std::vector<long long>& values);
  bool finish();
  bool commit() { return file_.commit(); }
  void discard() { file_.discard(); }
  bool close() { return finish() && (!isOpen() || commit()); }

  const std::string& text() const { return text_; }
  std::string releaseText() { return std::move(text_); }
  void reserve(std::size_t bytes) { text_.reserve(bytes); }

 private:
  ReplacingFile file_;
  std::string text_;
};

// Writes lines to the console.
void writeLines(std::ostream& out, const std::vector<std::string>& texts);

}  // namespace zirpo
