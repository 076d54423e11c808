#include "model/PrintedRows.h"

namespace zirpo::internal {

int printedRowCount(int nodeCount, int printInterval) {
  if (nodeCount < 1) return 0;
  // In a wider type: an interval near the largest integer must not overflow.
  const long long p = printInterval < 1 ? 1 : printInterval;
  return static_cast<int>((nodeCount - 1 + p - 1) / p + 1);
}

bool isPrintedNode(int node, int nodeCount, int printInterval) {
  if (node < 1 || node > nodeCount) return false;
  const int p = printInterval < 1 ? 1 : printInterval;
  return (node - 1) % p == 0 || node == nodeCount;
}

}  // namespace zirpo::internal
