#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "output/TextSink.h"

namespace zirpo::internal {

// A file written whole or not at all. The text goes to a temporary file in
// the target's folder (a rename within one folder never copies), which takes
// the target's name only once it is complete and flushed; on any failure the
// temporary file is removed and an earlier file of the target's name stays as
// it was. The temporary file is removed when the object goes without commit.
class ReplacingFile : public TextSink {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() override { discard(); }

  // Creates the temporary file beside `path`. False when the folder cannot
  // take it or an existing file of that name cannot be written.
  bool open(const std::string& path);
  bool isOpen() const { return !temporary_.empty(); }

  // Adds text to the temporary file; a failure shows in finish().
  void append(std::string_view text) override;
  // Flushes and closes the temporary file. False when anything was lost
  // (also text appended after it was closed).
  bool finish();
  // The whole text (or what is left of it): append() and finish().
  bool write(std::string_view text) {
    append(text);
    return finish();
  }

  // Renames the written temporary file over the target. False when the
  // rename fails (the temporary file is then removed).
  bool commit();

  // Removes the temporary file, if any; the target is not touched.
  void discard();

 private:
  std::ofstream file_;
  std::string target_;
  std::string temporary_;
  bool written_ = false;
  bool lost_ = false;  // text appended when the file was not open
};

// The whole text as the file at `path`, by way of a ReplacingFile. False
// when it could not be written; an earlier file of that name is then kept.
bool replaceFileWith(const std::string& path, const std::string& text);

}  // namespace zirpo::internal
