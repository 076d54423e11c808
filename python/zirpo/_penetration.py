"""penetration_study: the capacity of a pile driven to each of a list of depths,
and the study drawn: plot_penetration with matplotlib, or the engine's chart on
the picture page (zirpo.Result.svg(penetration=study))."""

from __future__ import annotations

import math
import numbers
import warnings as _warnings
from typing import Iterable, List, Optional, Tuple

import pandas as pd

from . import _zirpo
from ._errors import InputWarning, error_of_status
from ._input import Cpt, Input, source_of
from ._result import METHOD_NAMES, Units, _frame

_METHOD_NUMBERS = {name: position for position, name in METHOD_NAMES.items()}

def _depth_list(depths: Iterable[float]) -> List[float]:
    if isinstance(depths, (str, bytes)):
        raise TypeError("depths must be a sequence of numbers, not a str")
    values = []
    for k, depth in enumerate(depths):
        if not isinstance(depth, numbers.Real) or isinstance(depth, bool):
            raise TypeError(f"depths[{k}] must be a number, not {type(depth).__name__}")
        values.append(float(depth))
    return values


def penetration_study(input, cpt=None, depths: Optional[Iterable[float]] = None) -> pd.DataFrame:
    """The capacity of the pile driven to each depth, every method, one row per depth.

    Each depth is its own analysis of the input as given with only the
    embedded length changed (the total pile length set to the stickup as
    given plus the depth); the analyses run on threads, without the GIL. A
    row of a capacity table above the tip (:attr:`zirpo.Result.tables`) is
    the final pile's side friction down to that node plus the end bearing
    there: for the cone methods in sand that is not the capacity of a pile
    driven to that node; this is.

    Args:
        input: the input data file: a path, its text or a :class:`zirpo.Input`.
        cpt: the CPT data file: a path, a text, a :class:`zirpo.Cpt` or None.
        depths: embedded lengths of the pile, measured along the pile from
            the ground surface to the tip (ft or m, the input's length
            unit: the capacity table's ``length``). For a battered pile the
            tip's vertical depth is ``tip_depth``. Default: every printed
            node of the analysis of the input as given, below the ground.

    Returns:
        A DataFrame, one row per depth in the order given: ``depth``,
        ``status`` (0 completed, 1 refused by an input check, 2 unreadable,
        3 internal failure), ``message`` (the engine's message for a depth
        that did not complete, else ""), ``tip_length`` and ``tip_depth``
        (the tip node along the pile and below the ground: the engine
        computes at whole increments, so a depth between nodes ends at the
        node above it), then per method ``"<name> side_resistance"``,
        ``"<name> end_bearing"`` (``"<name> self_weight"`` in tension) and
        ``"<name> capacity"`` (the ultimate capacity), NaN where the depth
        did not complete. The names are the same in both unit systems
        (``"depth"``, ``"API capacity"``); ``df.attrs["units"]`` gives each
        column's unit (the input's length unit and force unit, as
        :class:`zirpo.Units` names them), ``df.attrs["methods"]`` the method
        names in report order and ``df.attrs["warnings"]`` each depth's input
        warnings.

    Warns:
        zirpo.InputWarning: the warnings of the input as given, and any
            other a depth's analysis gives, each text once.

    Raises:
        zirpo.InputError: the input or the CPT data cannot be read.
        zirpo.InputCheckError: no depths given and the input as given is
            refused by an input check (it has no printed nodes).
        zirpo.EngineError: an internal failure.
        OSError, TypeError: as for :func:`zirpo.analyse`.
    """
    written = []
    if isinstance(input, Input):
        (text, written), path = input._written(), None
    else:
        text, path = source_of(input, "input", "a zirpo.Input")
    if cpt is None:
        cpt_text, cpt_file = None, ""
    elif isinstance(cpt, Cpt):
        cpt_text, cpt_file = cpt.to_text(), ""
    else:
        cpt_text, cpt_path = source_of(cpt, "cpt", "a zirpo.Cpt")
        cpt_file = cpt_path or ""
    asked = None if depths is None else _depth_list(depths)
    study = _zirpo.penetration_study(text, cpt_text, path or "input.dat", cpt_file, asked)

    seen = set()
    for texts in [written, study["warnings"]] + list(study["row_warnings"]):
        for warning in texts:
            if warning not in seen:
                seen.add(warning)
                _warnings.warn(InputWarning(warning), stacklevel=2)
    if study["status"] != 0:
        raise error_of_status(study["status"], study["message"], "", "")

    u = study["units"]
    columns = dict(study["rows"])
    units = {"depth": u["length"], "tip_length": u["length"], "tip_depth": u["length"]}
    names = []
    for m in study["methods"]:
        name = m["name"]
        names.append(name)
        end = "self_weight" if m["tension"] else "end_bearing"
        for key, values in (("side_resistance", m["side_resistance"]), (end, m["end_bearing"]),
                            ("capacity", m["capacity"])):
            columns[f"{name} {key}"] = values
            units[f"{name} {key}"] = u["force"]
    return _frame(columns, units, methods=names,
                  warnings=[list(texts) for texts in study["row_warnings"]])


def _check_study(study: object) -> None:
    """Raises TypeError unless study is the DataFrame of a penetration study."""
    if not isinstance(study, pd.DataFrame) or "methods" not in study.attrs \
            or "units" not in study.attrs or "tip_length" not in study.columns:
        raise TypeError(f"penetration must be the DataFrame zirpo.penetration_study returns, "
                        f"not {type(study).__name__}")


def drawn_study(study: pd.DataFrame, units: Units) -> List[Tuple[int, list]]:
    """A study's rows as the engine's chart takes them: per depth (status,
    tips), each tip (method switch, name, capacity, tip length), the methods
    in the study's order and only where a depth completed with a value."""
    _check_study(study)
    length_unit = study.attrs["units"].get("tip_length")
    if length_unit != units.length:
        raise ValueError(f"the study's depths are in {length_unit}, the analysis' in {units.length}: "
                         f"a study of another input")
    status = study["status"].tolist()
    tip_length = study["tip_length"].tolist()
    methods = [(_METHOD_NUMBERS[name], name, study[f"{name} capacity"].tolist())
               for name in study.attrs["methods"]]
    drawn = []
    for k, row_status in enumerate(status):
        tips = []
        if row_status == 0:
            for number, name, capacity in methods:
                if not math.isnan(capacity[k]):
                    tips.append((number, name, float(capacity[k]), float(tip_length[k])))
        drawn.append((int(row_status), tips))
    return drawn


def plot_penetration(study: pd.DataFrame, figure: Optional[object] = None) -> object:
    """Draws a penetration study with matplotlib and returns the figure.

    One line per method: the ultimate capacity of the pile driven to each
    depth (kip / kN, the study's force unit) against the tip's length along
    the pile (ft / m, ``tip_length``, downward), at the depths that
    completed; the engine's own chart of the same study is on the picture
    page (:meth:`zirpo.Result.svg` with ``penetration=study``).

    Args:
        study: the DataFrame :func:`zirpo.penetration_study` returns.
        figure: a matplotlib Figure to draw on (default: a new one, 6 by 6
            inches, made with matplotlib.pyplot).

    Returns:
        The matplotlib Figure.

    Raises:
        TypeError: study is not a study's DataFrame.
    """
    _check_study(study)
    if figure is None:
        import matplotlib.pyplot as plt
        figure = plt.figure(figsize=(6, 6))
    axes = figure.subplots()
    units = study.attrs["units"]
    completed = study[study["status"] == 0]
    force = None
    for name in study.attrs["methods"]:
        capacity = f"{name} capacity"
        force = units[capacity]
        axes.plot(completed[capacity], completed["tip_length"], marker="o", markersize=3, label=name)
    axes.set_xlabel(f"ultimate capacity ({force})" if force else "ultimate capacity")
    axes.set_ylabel(f"pile penetration ({units['tip_length']})")
    axes.set_title("capacity of a pile driven to each depth")
    axes.invert_yaxis()
    axes.grid(True, alpha=0.3)
    if study.attrs["methods"]:
        axes.legend()
    figure.tight_layout()
    return figure
