#include "PlotFileAtPath.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zirpo::cli {

internal::pictures::PlotData readPlotFile(const std::string& path) {
  // A device or a pipe could never end (/dev/zero): only regular files are read.
  std::error_code error;
  if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
    throw internal::pictures::PlotFileError(path +
                                  ": the plot data file is not a regular file (a folder, a device or a pipe)");
  }
  std::ifstream file(path, std::ios::in | std::ios::binary);
  if (!file.is_open()) throw internal::pictures::PlotFileError(path + ": cannot open the plot data file");
  return internal::pictures::readPlotFile(file, path);
}

}  // namespace zirpo::cli
