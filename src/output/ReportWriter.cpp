#include "output/ReportWriter.h"

#include <ostream>

#include "model/Field.h"

namespace zirpo {
namespace {

bool openForWriting(std::ofstream& file, const std::string& path) {
  // Binary: lines end with a line feed on every host.
  file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  return file.is_open();
}

// The gathered text, written in one go, then the file closed.
bool closeFile(std::ofstream& file, std::string& text) {
  if (!file.is_open()) return true;
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
  text.shrink_to_fit();
  file.flush();
  const bool written = static_cast<bool>(file);
  file.close();
  return written && !file.fail();
}

}  // namespace

bool ReportWriter::open(const std::string& path) { return openForWriting(file_, path); }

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

bool ReportWriter::close() { return closeFile(file_, text_); }

bool PlotWriter::open(const std::string& path) { return openForWriting(file_, path); }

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

bool PlotWriter::close() { return closeFile(file_, text_); }

void writeLines(std::ostream& out, const std::vector<std::string>& texts) {
  for (const auto& text : texts) out << text << '\n';
  out.flush();
}

}  // namespace zirpo
