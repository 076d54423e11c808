#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <vector>

namespace zirpo::internal {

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

// The same indexing for a record whose length follows the run (increments,
// nodes, curves): elements 0..last, value-initialised (zero) when sized,
// last never above N. Sized once the run's counts are known, so that a small
// run touches little memory; resizing keeps the elements that remain.
template <class T, int N>
class RunArray1 {
 public:
  void resize(int last) {
    assert(last >= 0 && last <= N);
    v_.resize(static_cast<std::size_t>(last) + 1);
  }
  int last() const { return static_cast<int>(v_.size()) - 1; }

  T& operator()(int i) {
    assert(i >= 0 && i <= last());
    return v_[static_cast<std::size_t>(i)];
  }
  const T& operator()(int i) const {
    assert(i >= 0 && i <= last());
    return v_[static_cast<std::size_t>(i)];
  }
  static constexpr int capacity() { return N; }
  void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }

 private:
  std::vector<T> v_;
};

}  // namespace zirpo::internal
