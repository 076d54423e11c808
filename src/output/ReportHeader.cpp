#include "output/ReportHeader.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "model/Field.h"
#include "output/ReportWriter.h"

namespace zirpo {
namespace {

std::string rule(char c) { return Line().x(5).t(std::string(73, c)).str(); }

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

PathParts splitPath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(path), error);
  if (error) return {};
  const fs::path normal = absolute.lexically_normal();
  PathParts parts;
  std::string directory = normal.parent_path().string();
  if (directory.empty() || directory.back() != '/') directory += '/';
  parts.directory = cut(directory, 256);
  parts.name = cut(normal.stem().string(), 256);
  parts.extension = cut(normal.extension().string(), 5);
  return parts;
}

std::tm reportTime() {
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    long long seconds = 0;
    const std::string_view text(epoch);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) {
      now = static_cast<std::time_t>(seconds);
    }
  }
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::vector<std::string> fileLines(const RunFiles& files) {
  const PathParts input = splitPath(files.input);
  const PathParts output = splitPath(files.output);
  const PathParts plot = splitPath(files.plot);
  return {Line().x(5).t("Path to file locations      : ").t(input.drive).t(input.directory).str(),
          Line().x(5).t("Name of input data file     : ").t(input.name).t(input.extension).str(),
          Line().x(5).t("Name of output file         : ").t(output.name).t(output.extension).str(),
          Line().x(5).t("Name of plot output file    : ").t(plot.name).t(plot.extension).str(),
          ""};
}

std::vector<std::string> timeAndDateLines(const std::tm& time) {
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

void writeReportHeader(ReportWriter& report, const RunFiles& files, const std::tm& time) {
  report.lines(bannerLines(files.version));
  report.lines(fileLines(files));
  report.lines(timeAndDateLines(time));
}

}  // namespace zirpo
