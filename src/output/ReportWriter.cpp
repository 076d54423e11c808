#include "output/ReportWriter.h"

#include <algorithm>
#include <ostream>

#include "model/Field.h"

namespace zirpo::internal {

void TextWriter::line(std::string_view text) {
  text_.append(text);
  text_.push_back('\n');
  // The check follows the line end, so a chunk holds whole lines and may run past ChunkBytes.
  if (sink_ != nullptr && text_.size() >= ChunkBytes) flushToSink();
}

void TextWriter::line(const Line& fields) { line(fields.view()); }

void TextWriter::lines(const std::vector<std::string>& texts) {
  for (const auto& text : texts) line(text);
}

void TextWriter::flushToSink() {
  if (sink_ == nullptr || text_.empty()) return;
  sink_->append(text_);
  text_.clear();  // the room stays for the next chunk
}

void TextWriter::reserve(std::size_t bytes) {
  // A chunk, the longest line on top: a streaming writer never grows.
  text_.reserve(sink_ != nullptr ? std::min(bytes, ChunkBytes + 4096) : bytes);
}

void ReportWriter::emptyLines(int count) {
  for (int k = 0; k < count; ++k) line("");
}

void ReportWriter::pageStart() { line("1"); }

void PlotWriter::integers(const std::vector<long long>& values) {
  Line record;
  for (long long value : values) {
    // Twenty columns hold the longest long long with its sign; the leading blanks are then cut, so
    // 7 is written as " 7".
    const std::string digits = fieldI(value, 20);
    record.x(1).t(std::string_view(digits).substr(digits.find_first_not_of(' ')));
  }
  line(record.view());
}

void writeLines(std::ostream& out, const std::vector<std::string>& texts) {
  for (const auto& text : texts) out << text << '\n';
  out.flush();
}

}  // namespace zirpo::internal
