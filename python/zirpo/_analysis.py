"""analyse and analyse_many: the engine's run from Python."""

from __future__ import annotations

import datetime as _dt
import os
import warnings as _warnings
from concurrent.futures import Executor, ThreadPoolExecutor, as_completed
from typing import Callable, Iterable, List, Optional, Tuple, Union

from . import _zirpo
from ._errors import InputWarning, ZirpoError, error_of_status
from ._input import Cpt, Input, is_text, source_of
from ._result import DetachedOutcome, Result, Summary

InputSource = Union[str, "os.PathLike[str]", Input]
CptSource = Union[str, "os.PathLike[str]", Cpt, None]
Item = Union[InputSource, Tuple[InputSource, CptSource]]

_HEADER_TEXTS = ("version", "folder", "input_name", "output_name", "plot_name")
_NO_HEADER: dict = {}


def _header(header: dict) -> dict:
    """Checks the header keywords once; returns them with the time as a tuple."""
    checked = {}
    for key, value in header.items():
        if key in _HEADER_TEXTS:
            if value is not None and not isinstance(value, str):
                raise TypeError(f"{key} must be a str, not {type(value).__name__}")
            checked[key] = value
        elif key == "time":
            if value is not None and not isinstance(value, _dt.datetime):
                raise TypeError(f"time must be a datetime.datetime, not {type(value).__name__}")
            checked[key] = None if value is None else (
                value.year, value.month, value.day, value.hour, value.minute, value.second)
        else:
            raise TypeError(f"analyse() got an unexpected keyword argument '{key}'; the header "
                            f"keywords are {', '.join(_HEADER_TEXTS)} and time")
    return checked


class _Loaded:
    """A file read by the caller of a study, for workers that may not see it."""

    def __init__(self, text: bytes, path: str) -> None:
        self.text = text
        self.path = path


def _outcome_of(input: object, cpt: object, header: dict) -> Tuple[object, List[str]]:
    """The engine's outcome of one analysis and the texts of its warnings (those
    of writing an Input's long titles first), not yet issued."""
    written: List[str] = []
    if isinstance(input, Input):
        (text, written), path = input._written(), None
    elif isinstance(input, _Loaded):
        text, path = input.text, input.path
    else:
        text, path = source_of(input, "input", "a zirpo.Input")
    if path is None:
        file_name, name, folder = "input.dat", "input.dat", ""
    else:  # the file's own folder and name go into the report header
        file_name, name = path, os.path.basename(path)
        folder = os.path.join(os.path.dirname(os.path.abspath(path)), "")
    if cpt is None:
        cpt_text, cpt_file = None, ""
    elif isinstance(cpt, Cpt):
        cpt_text, cpt_file = cpt.to_text(), ""
    elif isinstance(cpt, _Loaded):
        cpt_text, cpt_file = cpt.text, cpt.path
    else:
        cpt_text, cpt_path = source_of(cpt, "cpt", "a zirpo.Cpt")
        cpt_file = cpt_path or ""
    get = header.get
    outcome = _zirpo.analyse(
        text, cpt_text, file_name, cpt_file,
        get("version") or "", get("folder", folder) or "", get("input_name") or name,
        get("output_name") or "report.out", get("plot_name") or "plot.plt",
        get("time"))
    return outcome, written + list(outcome.warnings())


def _run(input: InputSource, cpt: CptSource, header: dict) -> Result:
    outcome, texts = _outcome_of(input, cpt, header)
    # Before a refusal too: a value in another unit often explains it. At the
    # line of analyse's caller (analyse, then _run, then here).
    for text in texts:
        _warnings.warn(InputWarning(text), stacklevel=3)
    if outcome.status != 0:
        raise error_of_status(outcome.status, outcome.message, outcome.report, outcome.console)
    return Result(outcome)


def analyse(input: InputSource, cpt: CptSource = None, *,
            version: Optional[str] = None, folder: Optional[str] = None,
            input_name: Optional[str] = None, output_name: Optional[str] = None,
            plot_name: Optional[str] = None, time: Optional[_dt.datetime] = None) -> Result:
    """Runs one analysis in memory and returns its results.

    Args:
        input: the input data file: a path (str or os.PathLike), its text (a
            str holding line breaks) or a :class:`zirpo.Input`.
        cpt: the CPT data file, likewise a path, a text or a
            :class:`zirpo.Cpt`; None for a run without a sounding.
        version, folder, input_name, output_name, plot_name, time: what the
            report header shows (keywords only). version: up to 12
            characters (default: this engine's version); folder: the "Path to
            file locations" text with its trailing separator (default: the
            input file's folder, blank for a text); input_name (default: the
            input file's name or "input.dat"), output_name ("report.out"),
            plot_name ("plot.plt"); time: a datetime (default: the local time
            of SOURCE_DATE_EPOCH when it is set, as for the zirpo command, else now).

    Returns:
        A :class:`zirpo.Result`: ``tables`` (method name to a DataFrame, one
        row per node), ``tip_capacity`` (method name to the capacity at the
        tip), ``load_settlement``, ``load_distribution``, ``tz_curves``,
        ``tip_curve``, ``verification_curves`` (DataFrames, their columns
        named alike in both unit systems), ``messages``, ``units`` (the unit
        of each quantity), ``report`` and ``plot_data`` (the files' texts).
        Only a completed analysis gives one: any other raises.

    Warns:
        zirpo.InputWarning: for each value the engine takes as given although
            the user may not mean it (a value far outside what a pile and its
            soil can have, a switch outside its documented values); also on
            ``Result.warnings``. The run goes on. Like a long title of an
            Input, they are issued at the caller's line.

    Raises:
        zirpo.InputCheckError: an input check stopped the run (status 1); the
            partial report is on the exception.
        zirpo.InputError: the input or the CPT data cannot be read (status 2);
            the message names the file and the record.
        zirpo.EngineError: an internal failure (status 3).
        OSError: a file given by its path cannot be opened.
        TypeError: an argument of the wrong type.

    The engine runs without the GIL: analyses on several threads run at once
    (see :func:`analyse_many`).
    """
    if version is None and folder is None and input_name is None and output_name is None \
            and plot_name is None and time is None:
        return _run(input, cpt, _NO_HEADER)
    header = {}
    for key, value in (("version", version), ("folder", folder), ("input_name", input_name),
                       ("output_name", output_name), ("plot_name", plot_name), ("time", time)):
        if value is not None:
            header[key] = value
    return _run(input, cpt, _header(header))


_KEEPS = ("all", "summary")


def _study_item(item: object, header: dict, keep: str, detach: bool) -> Tuple[object, List[str]]:
    """One item of a study, run where the executor puts it: (its result or
    failure, its warning texts). The warnings go back to the caller, who
    issues them under the caller's own warning filters."""
    try:
        if isinstance(item, tuple):
            if len(item) != 2:
                raise TypeError(f"an item given as a tuple must be an (input, cpt) pair, "
                                f"not {len(item)} values")
            input, cpt = item
        else:
            input, cpt = item, None
        outcome, texts = _outcome_of(input, cpt, header)
    except (ZirpoError, OSError, TypeError, ValueError) as error:
        return error, []
    if outcome.status != 0:
        return error_of_status(outcome.status, outcome.message, outcome.report, outcome.console), texts
    if keep == "summary":
        return Summary.of(outcome), texts
    return Result(DetachedOutcome(outcome) if detach else outcome), texts


def _file_name(item: object) -> Optional[str]:
    """The input file's path of an item, where it has one."""
    input = item[0] if isinstance(item, tuple) and item else item
    if isinstance(input, _Loaded):
        return input.path
    if isinstance(input, str) and not is_text(input):
        return input
    if isinstance(input, os.PathLike):
        return os.fspath(input)
    return None


def _loaded(value: object) -> object:
    """A path read here, so that a worker on another machine needs no file."""
    if isinstance(value, (str, os.PathLike)) and not (isinstance(value, str) and is_text(value)):
        text, path = source_of(value, "input")
        return _Loaded(text, path)
    return value


def _load_item(item: object) -> object:
    if isinstance(item, tuple):
        return tuple(_loaded(part) for part in item)
    return _loaded(item)


def _progress_reporter(progress: object, total: int) -> Tuple[Callable[[int], None], Callable[[], None]]:
    """(step, close) for the progress argument of analyse_many."""
    if progress is None or progress is False:
        return (lambda done: None), (lambda: None)
    if progress is True:
        try:
            from tqdm import tqdm
        except ImportError:  # no bar without tqdm; the study runs the same
            return (lambda done: None), (lambda: None)
        bar = tqdm(total=total, unit="case")
        return (lambda done: bar.update(done - bar.n)), bar.close
    if callable(progress):
        return (lambda done: progress(done, total)), (lambda: None)
    raise TypeError(f"progress must be None, True or a callable (done, total), "
                    f"not {type(progress).__name__}")


def analyse_many(items: Iterable[Item], workers: Optional[int] = None, *,
                 executor: Optional[Executor] = None, keep: str = "all",
                 progress: Union[None, bool, Callable[[int, int], None]] = None,
                 **header: object) -> List[Union[Result, Summary, Exception]]:
    """Runs many analyses at once; results in the order of the items.

    Args:
        items: inputs as :func:`analyse` takes them, or (input, cpt) pairs.
        workers: the number of threads of the own thread pool (default: the
            number of processors); not with executor.
        executor: any :class:`concurrent.futures.Executor` to run the items
            on instead: a ProcessPoolExecutor, or a Dask cluster's
            ``distributed.Client(...).get_executor()``. Files given by path
            are read here and sent as texts, so workers on other machines
            need no shared folder (the report header still names the file).
            Results equal those of the thread pool.
        keep: "all" (default): each completed item is a :class:`zirpo.Result`;
            "summary": a :class:`zirpo.Summary` (the capacity at the tip per
            method and the load-settlement curve, no report, tables or
            curves), for studies too large to hold every result.
        progress: None (default): quiet; True: a tqdm progress bar when tqdm
            is installed (nothing otherwise); a callable: called as
            ``progress(done, total)`` after each item, in the calling thread.
        **header: the header keywords of :func:`analyse`, the same for every item.

    Returns:
        A list as long as items: the result of each analysis, or, where one
        failed, the exception it raised (a :class:`zirpo.ZirpoError` such as
        InputCheckError, an OSError for a file that cannot be opened, a
        TypeError for an item of the wrong type, a ValueError for a value it
        cannot take, or the :class:`zirpo.InputWarning` itself where a
        warning filter turns it into an error). A failure never loses the
        other results; check with ``isinstance(r, Exception)``.

    Warns:
        zirpo.InputWarning: each warning of an item (an Input's long title
            among them), issued in the calling thread at the caller's line as
            the item completes, its text starting with
            "item <index> (<file name>): " (no file name for an item given
            as a text or an Input); the warning's ``item`` and ``file``
            attributes hold the same.

    Raises:
        TypeError: items is not iterable, workers is not an integer, progress
            is of the wrong type, or a header keyword is wrong (before anything runs).
        ValueError: workers below 1, workers together with executor, or keep
            neither "all" nor "summary".
    """
    if workers is not None:
        if not isinstance(workers, int) or isinstance(workers, bool):
            raise TypeError(f"workers must be an integer, not {type(workers).__name__}")
        if workers < 1:
            raise ValueError(f"workers must be at least 1, not {workers}")
        if executor is not None:
            raise ValueError("give workers or executor, not both")
    if keep not in _KEEPS:
        raise ValueError(f'keep must be "all" or "summary", not {keep!r}')
    checked = _header(header)
    cases = list(items)
    results: List[object] = [None] * len(cases)
    step, close = _progress_reporter(progress, len(cases))
    own_pool = executor is None
    pool = ThreadPoolExecutor(max_workers=workers or os.cpu_count() or 1) if own_pool else executor
    on_threads = isinstance(pool, ThreadPoolExecutor)
    try:
        futures = {}
        for index, item in enumerate(cases):
            if not on_threads:
                try:
                    item = _load_item(item)
                except (OSError, TypeError, ValueError) as error:
                    results[index] = error
                    continue
            futures[pool.submit(_study_item, item, checked, keep, not on_threads)] = index
        done = len(cases) - len(futures)
        for future in as_completed(futures):
            index = futures[future]
            try:
                value, texts = future.result()
            except Exception as error:  # the executor lost the item (a worker died, ...)
                value, texts = error, []
            file_name = _file_name(cases[index])
            for text in texts:
                # The newer warnings name the file themselves.
                named = file_name and not text.startswith(file_name)
                warning = InputWarning(f"item {index}" + (f" ({file_name})" if named else "")
                                       + f": {text}")
                warning.item, warning.file = index, file_name
                try:
                    _warnings.warn(warning, stacklevel=2)
                except InputWarning as error:  # a filter made the warning an error
                    value = error
                    break
            results[index] = value
            done += 1
            step(done)
    finally:
        close()
        if own_pool:
            pool.shutdown()
    return results
