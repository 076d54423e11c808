#pragma once

#include <ctime>
#include <string>
#include <vector>


namespace zirpo::internal {

class ReportWriter;

// The opening banner, written to the console and as the first report lines.
std::vector<std::string> bannerLines(const std::string& version);

// A path split for the report's file lines.
struct PathParts {
  std::string drive;      // "C:" or "\\server\share" on Windows; empty elsewhere
  std::string directory;  // with its leading and trailing separators
  std::string name;
  std::string extension;  // with its dot
};

// How a platform writes its paths. POSIX: "/" separates, there is no drive.
// Windows: "\" and "/" both separate, a drive letter with its colon or a
// UNC "\\server\share" leads the path.
enum class PathStyle { Posix, Windows };

// The style of the platform the engine was built for.
PathStyle hostPathStyle();

// Splits an absolute path: the drive, the directory up to and including the
// last separator, the name, and the extension from the name's last dot (a name
// whose only dot leads it, such as ".inp", has no extension, as in
// std::filesystem). Directory and name are cut to 256 characters, the extension
// to 5 (its dot and four characters). Pure text: it runs the same on any
// platform, so the Windows style is tested on Linux too.
PathParts splitAbsolutePath(const std::string& path, PathStyle style);

// What the header's file lines show: the folder of the input data file (drive
// and directory with its trailing separator) and the three file names.
struct HeaderNames {
  std::string folder;
  std::string input;
  std::string output;
  std::string plot;
};

std::vector<std::string> fileLines(const HeaderNames& names);
std::vector<std::string> timeAndDateLines(const std::tm& time);

// Banner, file lines and time-and-date block.
void writeReportHeader(ReportWriter& report, const std::string& version, const HeaderNames& names,
                       const std::tm& time);

}  // namespace zirpo::internal
