#pragma once

#include <string_view>

namespace zirpo::internal {

// Where a writer streams its text, chunk by chunk. The core knows only this;
// a file edge hands in a sink that writes a file.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void append(std::string_view text) = 0;
};

}  // namespace zirpo::internal
