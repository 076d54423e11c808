#include "model/TextLine.h"

#include <istream>

namespace zirpo {

bool readTextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) {
    return false;
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return true;
}

bool dropByteOrderMark(std::string& firstLine) {
  static constexpr std::string_view Mark = "\xEF\xBB\xBF";
  if (firstLine.compare(0, Mark.size(), Mark) != 0) return false;
  firstLine.erase(0, Mark.size());
  return true;
}

std::string firstColumns(std::string_view text, int width) {
  return std::string(text.substr(0, static_cast<std::size_t>(width)));
}

std::string padRight(std::string_view text, int width) {
  std::string padded(text);
  if (padded.size() < static_cast<std::size_t>(width)) {
    padded.append(static_cast<std::size_t>(width) - padded.size(), ' ');
  }
  return padded;
}

}  // namespace zirpo
