#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace zirpo::internal {

// Reads one line without its line end (LF or CRLF). False at end of file.
bool readTextLine(std::istream& in, std::string& line);

// Removes a UTF-8 byte-order mark from the start of a file's first line (an
// editor's mark, not text); true when there was one.
bool dropByteOrderMark(std::string& firstLine);
bool dropByteOrderMark(std::string_view& firstLine);

std::string firstColumns(std::string_view text, int width);
std::string padRight(std::string_view text, int width);

}  // namespace zirpo::internal
