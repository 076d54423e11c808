#include "output/ReportWriter.h"

#include <ostream>

#include "model/Field.h"

namespace zirpo {
namespace {

// The gathered text, written in one go to the temporary file.
bool finishFile(ReplacingFile& file, std::string& text) {
  if (!file.isOpen()) return true;
  const bool written = file.write(text);
  text.clear();
  text.shrink_to_fit();
  return written;
}

}  // namespace

bool ReportWriter::open(const std::string& path) { return file_.open(path); }

void ReportWriter::line(std::string_view text) {
  text_.append(text);
  text_.push_back('\n');
}

void ReportWriter::line(const Line& fields) { line(fields.view()); }

void ReportWriter::lines(const std::vector<std::string>& texts) {
  for (const auto& text : texts) line(text);
}

void ReportWriter::emptyLines(int count) {
  for (int k = 0; k < count; ++k) line("");
}

void ReportWriter::pageStart() { line("1"); }

bool ReportWriter::finish() { return finishFile(file_, text_); }

bool PlotWriter::open(const std::string& path) { return file_.open(path); }

void PlotWriter::line(std::string_view text) {
  text_.append(text);
  text_.push_back('\n');
}

void PlotWriter::line(const Line& fields) { line(fields.view()); }

void PlotWriter::integers(const std::vector<long long>& values) {
  Line record;
  for (long long value : values) {
    const std::string digits = fieldI(value, 20);
    record.x(1).t(std::string_view(digits).substr(digits.find_first_not_of(' ')));
  }
  line(record.view());
}

bool PlotWriter::finish() { return finishFile(file_, text_); }

void writeLines(std::ostream& out, const std::vector<std::string>& texts) {
  for (const auto& text : texts) out << text << '\n';
  out.flush();
}

}  // namespace zirpo
