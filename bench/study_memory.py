"""Memory per result kept by a study: whole results against summaries.

Runs the English example (examples/pipe24-sand-clay) N times through
zirpo.analyse_many and holds the list, once with keep="all" (each item a
Result: the engine's outcome with its report, plot data and tables) and once
with keep="summary" (the capacity at the tip per method and the
load-settlement curve). Reported per result: the growth of the resident set
(RSS, what the machine must have), and for the summaries also what
tracemalloc counts (Python and numpy allocations only). A warm-up study of
the same size runs first, so that the allocator's arenas and the thread
pool's stacks are not counted. A Result's DataFrames are built only when
asked for; the figure for "all" is before any is built, and again after each
result's tables were built.

    python3 bench/study_memory.py [cases]      (default 2000)
"""

import gc
import os
import sys
import tracemalloc
from pathlib import Path

import zirpo

EXAMPLE = Path(__file__).resolve().parents[1] / "examples" / "pipe24-sand-clay" / "pipe24.inp"
PAGE = os.sysconf("SC_PAGE_SIZE")


def resident_bytes() -> int:
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * PAGE


def growth(study) -> tuple:
    """(bytes of RSS growth, the kept list)."""
    gc.collect()
    before = resident_bytes()
    kept = study()
    gc.collect()
    return resident_bytes() - before, kept


def main(cases: int) -> None:
    data = zirpo.read_input(EXAMPLE)
    items = [data] * cases
    print(f"{cases} analyses of {EXAMPLE.name}, {os.cpu_count()} threads")

    warm = zirpo.analyse_many(items)
    del warm

    rss, kept = growth(lambda: zirpo.analyse_many(items))
    print(f'keep="all":      {rss / cases / 1024:8.1f} KiB per result (RSS)')
    before = resident_bytes()
    for result in kept:
        result.tables, result.load_settlement, result.report  # noqa: B018
    gc.collect()
    print(f'  + tables built: {(resident_bytes() - before) / cases / 1024:8.1f} KiB more per result (RSS)')
    del kept, result
    gc.collect()

    rss, kept = growth(lambda: zirpo.analyse_many(items, keep="summary"))
    print(f'keep="summary":  {rss / cases / 1024:8.1f} KiB per result (RSS)')
    del kept
    gc.collect()

    tracemalloc.start()
    start = tracemalloc.get_traced_memory()[0]
    kept = zirpo.analyse_many(items, keep="summary")
    gc.collect()
    traced = tracemalloc.get_traced_memory()[0] - start
    tracemalloc.stop()
    print(f'keep="summary":  {traced / cases:8.0f} bytes per result (tracemalloc)')
    print(f"  {len(kept[0].tip_capacity)} method(s), load-settlement curve of "
          f"{len(kept[0].load_settlement)} points")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 2000)
