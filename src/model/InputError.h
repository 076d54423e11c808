#pragma once

#include <stdexcept>
#include <string>

namespace zirpo::internal {

// Input that cannot be read: a missing or malformed file, a value that is not a
// number of its type, a count over capacity. The message names the file, the
// record and what was found. The run sequence turns it into status 2.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

// The file ends before a record it needs is complete.
class InputEndsEarly : public InputError {
 public:
  using InputError::InputError;
};

}  // namespace zirpo::internal
