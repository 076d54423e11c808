#pragma once

#include <string>

#include "edge/RunFileList.h"
#include "output/ReportHeader.h"

namespace zirpo::internal {

// A path made absolute against the working directory, normalised ("." and ".."
// resolved, separators made the platform's own) and split in the host's style.
PathParts splitPath(const std::string& path);

// The header names of a run's files: each path made absolute against the
// working directory and split (the core takes them as given).
HeaderNames headerNames(const RunFiles& files);

}  // namespace zirpo::internal
