"""analyse_many on a thread pool: the same results as one after another, in
the order given, a failure in its own place."""

import pandas as pd

import zirpo
from conftest import GOLDEN_CASES, GOLDEN_HEADER, ROOT, case_files


def test_threads_give_the_same_results_as_one_after_another():
    items = [tuple(case_files(case)) for case in GOLDEN_CASES] * 3
    sequential = [zirpo.analyse(i, c, **GOLDEN_HEADER) for i, c in items]
    threaded = zirpo.analyse_many(items, workers=8, **GOLDEN_HEADER)
    assert len(threaded) == len(items)
    for one, other in zip(sequential, threaded):
        assert other.report == one.report
        assert other.plot_data == one.plot_data
        for method, df in one.tables.items():
            pd.testing.assert_frame_equal(other.tables[method], df)
        pd.testing.assert_frame_equal(other.load_distribution, one.load_distribution)


def test_a_failure_takes_its_place_and_loses_nothing():
    good = ROOT / "examples" / "pipe24-sand-clay" / "pipe24.inp"
    shallow = ROOT / "tests" / "hosts" / "data" / "pipe_too_shallow" / "input.dat"
    unreadable = ROOT / "tests" / "hosts" / "data" / "pipe_unreadable" / "input.dat"
    results = zirpo.analyse_many([good, shallow, (good, None), unreadable, 42, good], workers=3)
    assert [type(r).__name__ for r in results] == [
        "Result", "InputCheckError", "Result", "InputError", "TypeError", "Result"]
    assert results[0].tip_capacity == results[5].tip_capacity == results[2].tip_capacity
    assert str(results[1]).startswith("COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL")
    assert results[1].report
