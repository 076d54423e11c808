"""analyse and analyse_many: the engine's run from Python."""

from __future__ import annotations

import datetime as _dt
import os
import warnings as _warnings
from concurrent.futures import ThreadPoolExecutor
from typing import Iterable, List, Optional, Tuple, Union

from . import _zirpo
from ._errors import InputWarning, ZirpoError, error_of_status
from ._input import Cpt, Input, source_of
from ._result import Result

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


def _run(input: InputSource, cpt: CptSource, header: dict) -> Result:
    if isinstance(input, Input):
        text, path = input.to_text(), None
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
    else:
        cpt_text, cpt_path = source_of(cpt, "cpt", "a zirpo.Cpt")
        cpt_file = cpt_path or ""
    get = header.get
    outcome = _zirpo.analyse(
        text, cpt_text, file_name, cpt_file,
        get("version") or "", get("folder", folder) or "", get("input_name") or name,
        get("output_name") or "report.out", get("plot_name") or "plot.plt",
        get("time"))
    # Before a refusal too: a value in another unit often explains it.
    for text in outcome.warnings():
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
        ``tip_curve``, ``verification_curves`` (DataFrames), ``messages``,
        ``units``, ``report`` and ``plot_data`` (the files' texts), ``status`` (0).

    Warns:
        zirpo.InputWarning: for each value the engine takes as given although
            the user may not mean it (a value far outside what a pile and its
            soil can have, a switch outside its documented values); also on
            ``Result.warnings``. The run goes on.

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


def analyse_many(items: Iterable[Item], workers: Optional[int] = None,
                 **header: object) -> List[Union[Result, Exception]]:
    """Runs many analyses on a thread pool; results in the order of the items.

    Args:
        items: inputs as :func:`analyse` takes them, or (input, cpt) pairs.
        workers: the number of threads (default: the number of processors).
        **header: the header keywords of :func:`analyse`, the same for every item.

    Returns:
        A list as long as items: the :class:`zirpo.Result` of each analysis,
        or, where one failed, the exception it raised (a
        :class:`zirpo.ZirpoError` such as InputCheckError, an OSError for a
        file that cannot be opened, a TypeError for an item of the wrong
        type or a ValueError for a value it cannot take). A failure never loses the other results; check with
        ``isinstance(r, Exception)``.

    Raises:
        TypeError: items is not iterable, workers is not an integer or a
            header keyword is wrong (before anything runs).
        ValueError: workers below 1.
    """
    if workers is not None:
        if not isinstance(workers, int) or isinstance(workers, bool):
            raise TypeError(f"workers must be an integer, not {type(workers).__name__}")
        if workers < 1:
            raise ValueError(f"workers must be at least 1, not {workers}")
    checked = _header(header)
    cases = list(items)

    def one(item: Item) -> Union[Result, Exception]:
        try:
            if isinstance(item, tuple):
                if len(item) != 2:
                    raise TypeError(f"an item given as a tuple must be an (input, cpt) pair, "
                                    f"not {len(item)} values")
                return _run(item[0], item[1], checked)
            return _run(item, None, checked)
        except (ZirpoError, OSError, TypeError, ValueError) as error:
            return error

    with ThreadPoolExecutor(max_workers=workers or os.cpu_count() or 1) as pool:
        return list(pool.map(one, cases))
