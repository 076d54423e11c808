#include "edge/OutputFile.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace zirpo::internal {
namespace {

namespace fs = std::filesystem;

// A name beside the target no other file has: the target's own name, hidden,
// with a tag that differs between runs, between files written at the same
// time (the owner's address) and between attempts. Empty when none is found.
fs::path temporaryBeside(const fs::path& target, const void* owner) {
  constexpr int MaxAttempts = 100;
  const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
  const auto tag = reinterpret_cast<std::uintptr_t>(owner);
  for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
    fs::path name = target;
    name.replace_filename("." + target.filename().string() + "." + std::to_string(tick) + "-" +
                          std::to_string(tag) + "-" + std::to_string(attempt) + ".tmp");
    std::error_code error;
    const bool taken = fs::exists(name, error);
    if (error) return {};  // the folder cannot be looked into
    if (!taken) return name;
  }
  return {};
}

// An existing target is replaced only where it could be written in place:
// a write-protected report stays protected.
bool targetWritable(const fs::path& target) {
  std::error_code error;
  if (!fs::exists(target, error)) return true;
  std::ofstream probe(target, std::ios::out | std::ios::app | std::ios::binary);
  return probe.is_open();
}

}  // namespace

bool ReplacingFile::open(const std::string& path) {
  discard();
  if (path.empty() || !targetWritable(path)) return false;
  const fs::path temporary = temporaryBeside(fs::path(path), this);
  if (temporary.empty()) return false;
  // Binary: lines end with a line feed on every host.
  file_.open(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file_.is_open()) return false;
  target_ = path;
  temporary_ = temporary.string();
  written_ = false;
  lost_ = false;
  return true;
}

void ReplacingFile::append(std::string_view text) {
  if (!file_.is_open()) {
    lost_ = lost_ || !text.empty();
    return;
  }
  file_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool ReplacingFile::finish() {
  if (!file_.is_open()) return written_ && !lost_;
  file_.flush();
  const bool good = static_cast<bool>(file_);
  file_.close();
  written_ = good && !file_.fail() && !lost_;
  if (!written_) discard();
  return written_;
}

bool ReplacingFile::commit() {
  if (!written_ || lost_) {
    discard();
    return false;
  }
  std::error_code error;
  fs::rename(temporary_, target_, error);
  std::error_code existsError;
  if (error && fs::exists(target_, existsError)) {
    // Hosts whose rename does not replace an existing file.
    std::error_code removeError;
    fs::remove(target_, removeError);
    error.clear();
    fs::rename(temporary_, target_, error);
  }
  if (error) {
    discard();
    return false;
  }
  temporary_.clear();
  target_.clear();
  written_ = false;
  return true;
}

void ReplacingFile::discard() {
  if (file_.is_open()) file_.close();
  if (!temporary_.empty()) {
    std::error_code error;
    fs::remove(temporary_, error);
  }
  temporary_.clear();
  target_.clear();
  written_ = false;
  lost_ = false;
}

bool replaceFileWith(const std::string& path, const std::string& text) {
  ReplacingFile file;
  return file.open(path) && file.write(text) && file.commit();
}

}  // namespace zirpo::internal
