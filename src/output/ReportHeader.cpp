/*
 * Builds the opening lines of the report as plain strings (program banner, file names, time and
 * date) and sends them to the report in that order. The line builders take what they print as
 * arguments and touch no file or clock, so equal arguments give equal lines. Splitting a path into
 * its parts works on the text alone, by the rules of the style passed in.
 */
#include "output/ReportHeader.h"

#include "model/Field.h"
#include "output/ReportWriter.h"

namespace zirpo::internal {
namespace {

std::string rule(char c) { return Line().x(5).t(std::string(73, c)).str(); }

// A shorter text comes back whole; nothing is padded.
std::string cut(const std::string& text, std::size_t width) { return text.substr(0, width); }

const char* const MonthNames[12] = {"January", "February", "March",     "April",
                                    "May",     "June",     "July",      "August",
                                    "September", "October", "November", "December"};

}  // namespace

std::vector<std::string> bannerLines(const std::string& version) {
  return {rule('='),
          "",
          Line().x(20).t("  ZIRPO for Windows, Version ").a(version, 12).str(),
          "",
          Line().x(20).t("   A Program for Analyzing the Axial Capacity ").str(),
          Line().x(20).t("   and Short-term Settlement of Driven Piles ").str(),
          Line().x(20).t("             under Axial Loading. ").str(),
          "",
          rule('='),
          "",
          ""};
}

PathStyle hostPathStyle() {
#ifdef _WIN32
  return PathStyle::Windows;
#else
  return PathStyle::Posix;
#endif
}

PathParts splitAbsolutePath(const std::string& path, PathStyle style) {
  const bool windows = style == PathStyle::Windows;
  // In the Posix style a backslash is an ordinary character of a name, and no drive is looked for.
  const auto isSeparator = [windows](char c) { return c == '/' || (windows && c == '\\'); };
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };

  // The drive: a letter and its colon, or the server and share of a UNC path.
  std::size_t driveEnd = 0;
  if (windows && path.size() >= 2 && isLetter(path[0]) && path[1] == ':') {
    driveEnd = 2;
  } else if (windows && path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    // "\\server\share": up to the separator after the share, or the end.
    int separators = 0;
    // For \\srv\data\x.dat the second separator after the start is at index 10: the drive is
    // \\srv\data, the directory a single backslash, the name x and the extension .dat.
    for (driveEnd = 2; driveEnd < path.size(); ++driveEnd) {
      if (isSeparator(path[driveEnd]) && ++separators == 2) break;
    }
  }

  // The directory runs to the last separator; the name and extension follow.
  std::size_t fileStart = path.size();
  while (fileStart > driveEnd && !isSeparator(path[fileStart - 1])) --fileStart;
  const std::string file = path.substr(fileStart);
  std::size_t dot = file.rfind('.');
  // A leading dot belongs to the name, so .profile has no extension, and neither has the folder
  // name "..". In a.tar.gz the last dot counts: name a.tar, extension .gz.
  if (dot == 0 || dot == std::string::npos || file == "..") dot = file.size();

  PathParts parts;
  parts.drive = path.substr(0, driveEnd);
  // The parts are cut to fixed lengths, the extension to 5 characters with its dot, so a very long
  // path cannot be put together again from them.
  parts.directory = cut(path.substr(driveEnd, fileStart - driveEnd), 256);
  parts.name = cut(file.substr(0, dot), 256);
  parts.extension = cut(file.substr(dot), 5);
  return parts;
}

std::vector<std::string> fileLines(const HeaderNames& names) {
  return {Line().x(5).t("Path to file locations      : ").t(names.folder).str(),
          Line().x(5).t("Name of input data file     : ").t(names.input).str(),
          Line().x(5).t("Name of output file         : ").t(names.output).str(),
          Line().x(5).t("Name of plot output file    : ").t(names.plot).str(),
          ""};
}

std::vector<std::string> timeAndDateLines(const std::tm& time) {
  // A month outside 0 to 11 is shown as January instead of reading past the table.
  const int month = time.tm_mon >= 0 && time.tm_mon < 12 ? time.tm_mon : 0;
  return {rule('-'),
          Line().x(26).t("Time and Date of Analysis").str(),
          rule('-'),
          "",
          Line()
              .x(15)
              .t("Date:  ")
              .t(MonthNames[month])
              .x(1)
              .i(time.tm_mday, 2, 2)
              .t(", ")
              .i(time.tm_year + 1900LL, 4)
              .x(5)
              .t("Time:  ")
              .i(time.tm_hour, 2, 2)
              .t(":")
              .i(time.tm_min, 2, 2)
              .t(":")
              .i(time.tm_sec, 2, 2)
              .str()};
}

// The caller supplies the time, so the date printed is the one it chose for the run.
void writeReportHeader(ReportWriter& report, const std::string& version, const HeaderNames& names,
                       const std::tm& time) {
  report.lines(bannerLines(version));
  report.lines(fileLines(names));
  report.lines(timeAndDateLines(time));
}

}  // namespace zirpo::internal
