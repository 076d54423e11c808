/*
 * Splits the run's paths into the pieces the report header shows, working on the path text alone,
 * so the files need not exist.
 */
#include "edge/HostPaths.h"

#include <filesystem>
#include <system_error>

namespace zirpo::internal {

PathParts splitPath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(path), error);
  // A path that cannot be made absolute gives empty parts, not an exception.
  if (error) return {};
  return splitAbsolutePath(absolute.lexically_normal().string(), hostPathStyle());
}

HeaderNames headerNames(const RunFiles& files) {
  const PathParts input = splitPath(files.input);
  const PathParts output = splitPath(files.output);
  const PathParts plot = splitPath(files.plot);
  return {input.drive + input.directory, input.name + input.extension,
          output.name + output.extension, plot.name + plot.extension};
}

}  // namespace zirpo::internal
