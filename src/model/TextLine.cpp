/*
 * Reads lines of text and cuts, pads or strips them by bytes, so a UTF-8 character of several
 * bytes takes several columns.
 */
#include "model/TextLine.h"

#include <istream>

namespace zirpo::internal {

bool readTextLine(std::istream& in, std::string& line) {
  // A last line without a line end is still returned; the call after it gives false.
  if (!std::getline(in, line)) {
    return false;
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return true;
}

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
}

bool dropByteOrderMark(std::string& firstLine) {
  // compare stops at the end of the line, so a line shorter than the mark is simply unequal.
  if (firstLine.compare(0, ByteOrderMark.size(), ByteOrderMark) != 0) return false;
  firstLine.erase(0, ByteOrderMark.size());
  return true;
}

bool dropByteOrderMark(std::string_view& firstLine) {
  if (firstLine.substr(0, ByteOrderMark.size()) != ByteOrderMark) return false;
  firstLine.remove_prefix(ByteOrderMark.size());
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

}  // namespace zirpo::internal
