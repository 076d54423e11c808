#pragma once

// A plot data file on disk, for `zirpo plot` and `zirpo run --plots`: opened
// here, read by the pictures' reader.
#include <string>

#include "pictures/PlotFile.h"

namespace zirpo::cli {

// Opens and reads the file at `path`; a file that cannot be opened (or is
// not a regular file) is a PlotFileError too.
internal::pictures::PlotData readPlotFile(const std::string& path);

}  // namespace zirpo::cli
