"""Studies that never lose a result: warnings as errors, progress, other executors."""

import subprocess
import sys
import warnings
from concurrent.futures import ProcessPoolExecutor

import pandas as pd
import pytest
import zirpo

from conftest import EXAMPLES, GOLDEN, GOLDEN_HEADER

PIPE24 = str(EXAMPLES / "pipe24-sand-clay" / "pipe24.inp")
WARNS = str(GOLDEN / "ranges" / "clay-sensitivity" / "input.dat")


def study_items():
    """A good file, an Input that warns (LRFD factor 0), an unreadable text, a good (input, cpt) pair."""
    warning = zirpo.read_input(PIPE24)
    warning.soil[0].lrfd_factor_friction = 0.0
    unreadable = "title\n\n\n1 5 x 0\n"
    paired = (str(EXAMPLES / "pile610-si" / "pile610.inp"), str(EXAMPLES / "pile610-si" / "pile610.cpt"))
    return [PIPE24, warning, unreadable, paired]


@pytest.fixture(scope="module")
def processes():
    with ProcessPoolExecutor(max_workers=2) as pool:
        yield pool


@pytest.mark.parametrize("on_processes", [False, True], ids=["threads", "processes"])
def test_a_warning_made_an_error_fails_only_its_own_item(on_processes, request):
    executor = request.getfixturevalue("processes") if on_processes else None
    calls = []
    with warnings.catch_warnings():
        warnings.simplefilter("error", zirpo.InputWarning)
        results = zirpo.analyse_many(study_items(), executor=executor,
                                     progress=lambda done, total: calls.append((done, total)),
                                     **GOLDEN_HEADER)
    assert [type(r).__name__ for r in results] == ["Result", "InputWarning", "InputError", "Result"]
    assert results[1].item == 1 and results[1].file is None
    assert str(results[1]).startswith("item 1: ") and "LRFD FACTOR ON UNIT FRICTION" in str(results[1])
    assert results[3].tip_capacity == zirpo.analyse(*study_items()[3]).tip_capacity
    # The unreadable item counts too; each call comes after one more item.
    assert calls == [(done, 4) for done in range(1, 5)]


def test_a_warning_shown_names_its_item_and_file():
    with warnings.catch_warnings(record=True) as shown:
        warnings.simplefilter("always")
        results = zirpo.analyse_many([PIPE24, WARNS])
    assert not isinstance(results[1], Exception)
    warning = shown[0].message
    assert (warning.item, warning.file) == (1, WARNS)
    assert str(warning).startswith(f"item 1: {WARNS}, SOIL RECORD 1")


def test_a_process_pool_gives_the_thread_pools_results(processes):
    items = study_items()[:1] + [study_items()[3]]
    threads = zirpo.analyse_many(items, **GOLDEN_HEADER)
    pooled = zirpo.analyse_many(items, executor=processes, **GOLDEN_HEADER)
    for here, there in zip(threads, pooled):
        assert (there.report, there.plot_data) == (here.report, here.plot_data)
        for name, table in here.tables.items():
            pd.testing.assert_frame_equal(there.tables[name], table)
        pd.testing.assert_frame_equal(there.load_distribution, here.load_distribution)
    summaries = zirpo.analyse_many(items, executor=processes, keep="summary")
    assert summaries == zirpo.analyse_many(items, keep="summary")
    for summary, result in zip(summaries, threads):
        assert summary.tip_capacity == result.tip_capacity
        pd.testing.assert_frame_equal(summary.load_settlement, result.load_settlement)


def test_the_dask_study_runs_on_a_local_cluster_like_on_threads():
    run = subprocess.run([sys.executable, str(EXAMPLES / "python" / "dask_study.py")],
                         capture_output=True, text=True, timeout=240, stdin=subprocess.DEVNULL)
    assert run.returncode == 0, run.stderr[-3000:]
    assert "1000 cases, 0 failed, cluster and threads identical" in run.stdout


def test_warnings_point_at_the_callers_line(processes):
    # An engine warning and a long title's, from every way of running: each
    # warning's file and line are those of the call (here a lambda's line),
    # not the package's.
    data = zirpo.read_input(PIPE24)
    data.soil[0].lrfd_factor_friction = 0.0
    data.titles.title = "T" * 80
    runs = [lambda: zirpo.analyse(data),
            lambda: zirpo.analyse_many([data]),
            lambda: zirpo.analyse_many([data], executor=processes),
            lambda: zirpo.penetration_study(data, None, [60])]
    for run in runs:
        with warnings.catch_warnings(record=True) as shown:
            warnings.simplefilter("always")
            run()
        line = run.__code__.co_firstlineno
        texts = [str(w.message) for w in shown]
        assert any("LRFD FACTOR ON UNIT FRICTION" in t for t in texts), (line, texts)
        assert any("record 1 (title) has 80 characters" in t for t in texts), (line, texts)
        assert [(w.filename, w.lineno) for w in shown] == [(__file__, line)] * len(shown), (line, texts)
