#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace zirpo {

// Reads one line without its line end (LF or CRLF). False at end of file.
bool readTextLine(std::istream& in, std::string& line);

std::string firstColumns(std::string_view text, int width);
std::string padRight(std::string_view text, int width);

}  // namespace zirpo
