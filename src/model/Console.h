#pragma once

#include <iosfwd>

namespace zirpo::internal {

// The process console as a run sees it: the banner, progress and stop messages
// go out, the run-file fallback reads its answers in. Tests pass string streams.
struct Console {
  std::ostream& out;
  std::istream& in;
};

}  // namespace zirpo::internal
