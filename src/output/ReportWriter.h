#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/TextSink.h"

namespace zirpo::internal {

class Line;

// Lines of text written in run order. They gather in memory, so that text()
// is the whole text, unless the writer streams to a sink: then every full
// chunk goes to the sink as soon as it is gathered and only the last,
// partial chunk is left for finish() (a large report then never lies in
// memory whole).
class TextWriter {
 public:
  void line(std::string_view text);
  void line(const Line& fields);
  void lines(const std::vector<std::string>& texts);

  // Streams every later chunk to `sink` (not owned; null: gather in memory).
  void streamTo(TextSink* sink) { sink_ = sink; }
  // Hands what is gathered to the sink, if there is one.
  void flushToSink();

  // The text gathered and not streamed.
  const std::string& text() const { return text_; }
  // That text handed over; the writer is empty after.
  std::string releaseText() { return std::move(text_); }
  // Room for this many bytes, so that the text is not copied as it grows.
  // A streaming writer needs no more than a chunk.
  void reserve(std::size_t bytes);

  // Bytes gathered before a streaming writer hands them on: large enough
  // that the sink sees few writes, small enough to stay in the cache.
  static constexpr std::size_t ChunkBytes = 64 * 1024;

 private:
  std::string text_;
  TextSink* sink_ = nullptr;
};

// The output report.
class ReportWriter : public TextWriter {
 public:
  void emptyLines(int count);
  void pageStart();  // a line holding "1": a new printed page
};

// The plot data file: free-format header records and fixed-column rows.
class PlotWriter : public TextWriter {
 public:
  // One free-format record of integers: each value after one blank.
  void integers(const std::vector<long long>& values);
};

// Writes lines to the console.
void writeLines(std::ostream& out, const std::vector<std::string>& texts);

}  // namespace zirpo::internal
