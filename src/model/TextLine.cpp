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
