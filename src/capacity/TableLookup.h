#pragma once

#include <cstddef>

namespace zirpo::internal {

// Linear interpolation between consecutive table points (x ascending); the
// first value below the table, the last above it, the tabulated value itself
// at a table point.
template <std::size_t Count>
double interpolateTable(const double (&x)[Count], const double (&y)[Count], double at) {
  if (at <= x[0]) return y[0];
  for (std::size_t j = 1; j < Count; ++j) {
    if (at == x[j]) return y[j];
    if (at < x[j]) return y[j - 1] + (y[j] - y[j - 1]) * (at - x[j - 1]) / (x[j] - x[j - 1]);
  }
  return y[Count - 1];
}

}  // namespace zirpo::internal
