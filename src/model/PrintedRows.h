#pragma once

namespace zirpo::internal {

// Rows of every capacity result table: nodes 1, 1 + p, 1 + 2p, ... and the
// pile tip M, that is N = ceil((M - 1) / p) + 1 rows (0 without nodes). The
// same N sets the number of load-transfer nodes. An interval below 1 is
// refused by the input checks; it is taken as 1 here so that no division by
// zero can happen.
int printedRowCount(int nodeCount, int printInterval);

// True when node (1..nodeCount) is a printed row of the result tables.
bool isPrintedNode(int node, int nodeCount, int printInterval);

}  // namespace zirpo::internal
