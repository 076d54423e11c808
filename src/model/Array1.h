#pragma once

#include <array>
#include <cassert>

namespace zirpo {

// Fixed-capacity array indexed 1..N like the formulas; element 0 exists and
// is used only where a record is held per interval from 0.
template <class T, int N>
struct Array1 {
  std::array<T, N + 1> v{};

  T& operator()(int i) {
    assert(i >= 0 && i <= N);
    return v[static_cast<std::size_t>(i)];
  }
  const T& operator()(int i) const {
    assert(i >= 0 && i <= N);
    return v[static_cast<std::size_t>(i)];
  }
  static constexpr int capacity() { return N; }
  void fill(const T& value) { v.fill(value); }
};

}  // namespace zirpo
