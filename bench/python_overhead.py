"""The Python call's own cost against the analysis it runs.

For the API-only input (bench/data/api_only.*) given as texts: the wall time
of zirpo.analyse() and, inside it, the engine's analysis alone
(Result.engine_seconds, timed in C++ around the call). Their difference is
what the package adds: choosing the source, the call into C++, releasing the
GIL, the result object. Building DataFrames is not part of the call (they are
built when first asked for) and is shown on its own.

    python3 bench/python_overhead.py [runs]
"""

import statistics
import sys
import time
from pathlib import Path

import zirpo

DATA = Path(__file__).resolve().parent / "data"


def measure(runs, call):
    totals, engines = [], []
    for _ in range(runs):
        start = time.perf_counter()
        result = call()
        totals.append(time.perf_counter() - start)
        engines.append(result.engine_seconds)
        if len(totals) < runs:
            del result  # freeing a result is not part of the next call
    return statistics.median(totals), statistics.median(engines), result


def main(runs):
    text = (DATA / "api_only.in").read_text()
    cpt = (DATA / "api_only.cpt").read_text()
    for _ in range(200):  # warm up caches and the allocator
        zirpo.analyse(text, cpt)
    print(f"zirpo {zirpo.__version__}, {runs} runs each, medians")
    for label, call in [
        ("texts", lambda: zirpo.analyse(text, cpt)),
        ("paths", lambda: zirpo.analyse(DATA / "api_only.in", DATA / "api_only.cpt")),
    ]:
        total, engine, result = measure(runs, call)
        overhead = total - engine
        print(f"{label:6s} call {total * 1e6:8.1f} us   engine {engine * 1e6:8.1f} us   "
              f"overhead {overhead * 1e6:6.1f} us = {overhead / engine:6.1%} of the analysis")
    start = time.perf_counter()
    for _ in range(200):
        zirpo.Result(result._outcome).tables["API"]
    print(f"first access of .tables (one DataFrame): {(time.perf_counter() - start) / 200 * 1e6:.0f} us")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 3000)
