#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "model/AnalysisModel.h"

namespace zirpo {

class ReportWriter;

// The opening banner, written to the console and as the first report lines.
std::vector<std::string> bannerLines(const std::string& version);

// A path made absolute and split for the report. On this platform the drive
// is always empty and the directory keeps its leading and trailing separators.
struct PathParts {
  std::string drive;
  std::string directory;
  std::string name;
  std::string extension;  // with its dot
};
PathParts splitPath(const std::string& path);

// The local time of the report header: now, or the instant given by
// SOURCE_DATE_EPOCH (seconds since 1970) for reproducible reports.
std::tm reportTime();

std::vector<std::string> fileLines(const RunFiles& files);
std::vector<std::string> timeAndDateLines(const std::tm& time);

// Banner, file lines and time-and-date block.
void writeReportHeader(ReportWriter& report, const RunFiles& files, const std::tm& time);

}  // namespace zirpo
