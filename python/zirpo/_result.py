"""The results of a completed analysis as pandas DataFrames.

The outcome stays in the compiled module until a part is asked for; each
DataFrame is built on first access and kept.
"""

from __future__ import annotations

import os
from dataclasses import dataclass
from functools import cached_property
from typing import Dict, List, Mapping, Optional, Tuple

import numpy as np
import pandas as pd

from . import _zirpo

#: Capacity methods by their switch position in the input (record 8).
METHOD_NAMES: Mapping[int, str] = {
    1: "FHWA", 2: "USACE", 3: "Lambda", 4: "API", 5: "User",
    6: "NGI", 7: "ICP", 8: "Fugro", 9: "UWA",
}

_MESSAGE_KINDS = {1: "no_plasticity_index", 2: "short_distance_to_tip", 3: "segment_not_converged"}


@dataclass(frozen=True)
class Units:
    """The units of the results, by the unit system of the input.

    Attributes:
        system: "English" or "SI".
        length: lengths along the pile and depths: "ft" / "m".
        force: resistances, capacities and loads: "kip" / "kN".
        stress: unit side friction: "ksf" / "kPa".
        movement: pile and tip movements: "in" / "m".
        load_transfer: unit load transfer t of the t-z curves: "psi" / "kPa".
        tip_curve_load: tip load of the tip curve: "kip" / "kN".
    """

    system: str
    length: str
    force: str
    stress: str
    movement: str
    load_transfer: str
    tip_curve_load: str


@dataclass(frozen=True)
class Message:
    """A message of a completed run, with the place it belongs to.

    Attributes:
        kind: "no_plasticity_index" or "short_distance_to_tip" (a cone
            method's note on an increment), "segment_not_converged" (a
            load-settlement segment stopped at the iteration cap).
        text: as the report prints it, without leading blanks.
        method: the cone method's name ("NGI", "ICP", "Fugro", "UWA"); None
            for a segment warning.
        increment: the computation increment, 1 at the top (cone messages).
        step: the imposed tip movement, 1..13 (segment warnings).
        segment: the segment counted from the tip (segment warnings).
    """

    kind: str
    text: str
    method: Optional[str] = None
    increment: Optional[int] = None
    step: Optional[int] = None
    segment: Optional[int] = None


def _frame(columns: Dict[str, np.ndarray], units: Dict[str, Optional[str]],
           index: Optional[str] = None, **attrs: object) -> pd.DataFrame:
    """A DataFrame whose columns are named by their quantity alone ("capacity"),
    the same names in both unit systems.

    attrs["units"] maps each column to its unit (None for counts, flags and texts).
    """
    frame = pd.DataFrame(columns)
    if index is not None:
        frame.index = pd.RangeIndex(1, len(frame) + 1, name=index)
    frame.attrs.update(attrs)
    frame.attrs["units"] = {key: units.get(key) for key in columns}
    return frame


_SHARED_UNITS: Dict[tuple, Units] = {}


def _units_of(outcome: object) -> Units:
    u = dict(outcome.units())
    u["system"] = {1: "English", 2: "SI"}.get(u["system"], "")
    # One Units value per unit system, shared by every result that has it.
    return _SHARED_UNITS.setdefault(tuple(sorted(u.items())), Units(**u))


class DetachedOutcome:
    """Everything an engine outcome holds, as plain Python values: what a
    :class:`Result` reads when it has crossed to another process (pickled)."""

    _VALUES = ("status", "message", "report", "plot_data", "console", "engine_seconds",
               "plot_name", "load_transfer_method")
    _CALLS = ("units", "tables", "load_settlement", "load_distribution", "tz_curves",
              "tip_curve", "verification_curves", "messages", "warnings", "picture_inputs")

    def __init__(self, outcome: object) -> None:
        self.values = {name: getattr(outcome, name) for name in self._VALUES}
        self.calls = {name: getattr(outcome, name)() for name in self._CALLS}

    def picture_page(self, html: bool, plot_file_name: str, penetration: object) -> str:
        """The engine's picture page drawn from these values, as the held outcome draws it."""
        return _zirpo.picture_page(self.values["plot_data"], self.calls["tables"],
                                   self.calls["picture_inputs"], html, plot_file_name, penetration)

    def __getattr__(self, name: str) -> object:
        # Reached only for names the instance lacks; pickle asks for dunders first.
        if name.startswith("__"):
            raise AttributeError(name)
        values, calls = self.__dict__.get("values", {}), self.__dict__.get("calls", {})
        if name in values:
            return values[name]
        if name in calls:
            return lambda: calls[name]
        raise AttributeError(name)


_SETTLEMENT_COLUMNS = ("head_load", "head_movement", "tip_load", "tip_movement")


class Summary:
    """What a large study keeps of a completed analysis (``keep="summary"`` of
    :func:`zirpo.analyse_many`): the capacity at the tip per method and the
    load-settlement curve, in the units of :attr:`units`.

    Attributes:
        tip_capacity: method name to the ultimate capacity at the tip (kip / kN).
        units: the units of the values (:class:`zirpo.Units`).
        warnings: the run's input warnings (a tuple of texts).
    """

    __slots__ = ("tip_capacity", "units", "warnings", "_curve")

    def __init__(self, tip_capacity: Dict[str, float], units: Units,
                 warnings: Tuple[str, ...], curve: np.ndarray) -> None:
        self.tip_capacity = tip_capacity
        self.units = units
        self.warnings = warnings
        self._curve = curve

    @classmethod
    def of(cls, outcome: object) -> "Summary":
        tip = {}
        for t in outcome.tables():
            capacity = t["columns"]["capacity"]
            if len(capacity):
                tip[t["name"]] = float(capacity[-1])
        curve = outcome.load_settlement()
        values = np.column_stack([np.asarray(curve[k], dtype=float) for k in _SETTLEMENT_COLUMNS])
        return cls(tip, _units_of(outcome), tuple(outcome.warnings()), values)

    def __getstate__(self) -> tuple:
        return self.tip_capacity, self.units, self.warnings, self._curve

    def __setstate__(self, state: tuple) -> None:
        self.tip_capacity, self.units, self.warnings, self._curve = state

    def __eq__(self, other: object) -> bool:
        return (isinstance(other, Summary) and self.tip_capacity == other.tip_capacity
                and self.units == other.units and self.warnings == other.warnings
                and np.array_equal(self._curve, other._curve, equal_nan=True))

    def __repr__(self) -> str:
        return f"<zirpo.Summary {self.units.system} units, tip capacity {self.tip_capacity}>"

    @property
    def load_settlement(self) -> pd.DataFrame:
        """The load-settlement curve as :attr:`Result.load_settlement` gives
        it (13 rows, index "step"), built on each access."""
        u = self.units
        return _frame({k: self._curve[:, i] for i, k in enumerate(_SETTLEMENT_COLUMNS)},
                      {"head_load": u.force, "head_movement": u.movement,
                       "tip_load": u.force, "tip_movement": u.movement}, index="step")


class Result:
    """The results of an analysis that completed (status 0), as
    :func:`zirpo.analyse` returns them (not made directly).

    Every value is in the unit the report prints it in, which :attr:`units`
    names for its quantity (``df.attrs["units"]`` gives each column's).
    Columns are named by their quantity alone, ``"capacity"``, ``"depth"``,
    the same in both unit systems, so code that indexes them runs on English
    and SI inputs alike.
    """

    def __init__(self, outcome: object) -> None:
        self._outcome = outcome

    def __repr__(self) -> str:
        tables = ", ".join(self.tables)
        return f"<zirpo.Result {self.units.system} units, tables: {tables or 'none'}>"

    @cached_property
    def report(self) -> str:
        """The report file's text, exactly as the file would hold it."""
        return self._outcome.report

    @cached_property
    def plot_data(self) -> str:
        """The plot data file's text, exactly as the file would hold it."""
        return self._outcome.plot_data

    @cached_property
    def console(self) -> str:
        """What the run wrote to the console."""
        return self._outcome.console

    @property
    def engine_seconds(self) -> float:
        """Wall time of the engine's analysis alone, without the Python call around it."""
        return self._outcome.engine_seconds

    @cached_property
    def units(self) -> Units:
        """The unit of every quantity of the results."""
        return _units_of(self._outcome)

    @cached_property
    def load_transfer_method(self) -> str:
        """The method whose unit load transfers the load-settlement analysis used."""
        return METHOD_NAMES.get(self._outcome.load_transfer_method, "")

    @cached_property
    def tables(self) -> Dict[str, pd.DataFrame]:
        """The capacity result tables, by method name, in report order.

        One row per node of the pile below ground (index "node", 1 at the
        ground surface, the last at the tip), not only the printed ones:
        ``length`` along the pile and ``depth`` below ground, the cumulative
        ``side_resistance``, ``end_bearing`` (compression) or ``self_weight``
        (tension, negative with buoyancy), the ultimate ``capacity``,
        ``plug_controls_tip`` (the tip resistance is controlled by the soil
        plug's friction), ``core_length``, ``unit_side_friction`` at the node
        and ``printed`` (a row of the report). attrs: "method", "title",
        "loading" ("compression" or "tension"), "units" and
        "printed_columns" (the columns the report prints, in its order; a
        plug mark "*" follows the end bearing where core_length is printed).
        """
        u = self.units
        tables = {}
        for t in self._outcome.tables():
            columns = dict(t["columns"])
            if t["tension"]:
                columns = {("self_weight" if k == "end_bearing" else k): v for k, v in columns.items()}
            units = {"length": u.length, "depth": u.length, "side_resistance": u.force,
                     "end_bearing": u.force, "self_weight": u.force, "capacity": u.force,
                     "core_length": u.length, "unit_side_friction": u.stress}
            frame = _frame(columns, units, index="node", method=t["name"], title=t["title"],
                           loading="tension" if t["tension"] else "compression")
            frame.attrs["printed_columns"] = ["length"] + (["depth"] if t["two_lengths"] else []) + [
                "side_resistance", "self_weight" if t["tension"] else "end_bearing", "capacity"
            ] + (["core_length"] if t["core_columns"] else [])
            tables[t["name"]] = frame
        return tables

    @cached_property
    def tip_capacity(self) -> Dict[str, float]:
        """The ultimate capacity at the tip, by method name (kip / kN)."""
        return {name: float(df["capacity"].iloc[-1]) for name, df in self.tables.items() if len(df)}

    @cached_property
    def load_settlement(self) -> pd.DataFrame:
        """The load-settlement curve: 13 points (index "step", one per imposed
        tip movement) of ``head_load``, ``head_movement``, ``tip_load`` and
        ``tip_movement``."""
        u = self.units
        return _frame(self._outcome.load_settlement(),
                      {"head_load": u.force, "head_movement": u.movement,
                       "tip_load": u.force, "tip_movement": u.movement}, index="step")

    @cached_property
    def load_distribution(self) -> pd.DataFrame:
        """The load along the pile for each imposed tip movement, one row per
        segment: ``step`` (1..13, as in load_settlement), ``tip_movement``,
        ``segment`` (1 at the tip), ``distance`` from the pile head, ``load``,
        ``movement`` and ``converged`` (False: the segment stopped at the
        iteration cap, see :attr:`messages`)."""
        u = self.units
        return _frame(self._outcome.load_distribution(),
                      {"tip_movement": u.movement, "distance": u.length, "load": u.force,
                       "movement": u.movement})

    @cached_property
    def tz_curves(self) -> pd.DataFrame:
        """The t-z curves of the soil layers as printed, one row per point:
        ``curve`` (1..), ``depth`` below ground, ``point`` (1..10, the first
        at the origin), pile ``movement`` z and unit ``load_transfer`` t."""
        u = self.units
        return _frame(self._outcome.tz_curves(),
                      {"depth": u.length, "movement": u.movement, "load_transfer": u.load_transfer})

    @cached_property
    def tip_curve(self) -> pd.DataFrame:
        """The tip curve: ten points (index "point") of ``tip_movement`` and ``tip_load``."""
        u = self.units
        return _frame(self._outcome.tip_curve(),
                      {"tip_movement": u.movement, "tip_load": u.tip_curve_load}, index="point")

    @cached_property
    def verification_curves(self) -> pd.DataFrame:
        """The verification t-z curves at the requested depths, one row per
        point: ``curve`` (1.. in input order), ``depth``, ``in_range``,
        ``point``, ``movement``, ``load_transfer``. A depth outside the soil
        range has no curve: one row with in_range False, point 0 and NaN values."""
        u = self.units
        return _frame(self._outcome.verification_curves(),
                      {"depth": u.length, "movement": u.movement, "load_transfer": u.load_transfer})

    @cached_property
    def warnings(self) -> List[str]:
        """The run's input warnings (also issued as zirpo.InputWarning), in
        the order the console shows them, without the "WARNING: " prefix."""
        return list(self._outcome.warnings())

    @cached_property
    def messages(self) -> List[Message]:
        """The cone methods' notes and the load-settlement warnings, in report order."""
        out = []
        for m in self._outcome.messages():
            kind = _MESSAGE_KINDS.get(m["kind"], str(m["kind"]))
            if kind == "segment_not_converged":
                out.append(Message(kind, m["text"], step=m["tip_movement"], segment=m["segment"]))
            else:
                out.append(Message(kind, m["text"], method=METHOD_NAMES.get(m["method"]),
                                   increment=m["increment"]))
        return out

    def _page(self, html: bool, penetration: Optional[pd.DataFrame],
              plot_file_name: Optional[str]) -> str:
        from ._penetration import drawn_study
        name = plot_file_name if plot_file_name is not None else \
            os.path.basename(self._outcome.plot_name) or "plot.plt"
        drawn = None if penetration is None else drawn_study(penetration, self.units)
        return self._outcome.picture_page(html, name, drawn)

    def svg(self, penetration: Optional[pd.DataFrame] = None,
            plot_file_name: Optional[str] = None) -> str:
        """The engine's picture page as SVG text: the same bytes ``zirpo run
        --plots`` writes beside the report for the same run.

        The page, one SVG document printed 210 mm wide (297 mm tall at
        most): the ultimate capacity along the final pile per method at every
        node (kip / kN against ft / m), skin friction and end bearing of the
        method for unit load transfers, cone resistance against depth (ksf /
        kPa, the sounding and the soil records' values), load against
        settlement (uplift in tension; movements in in, SI in mm), the load
        distribution, t-z curves (psi / kPa), the tip curve and the
        verification curves; a chart without data is left out.

        Args:
            penetration: a study of the same input, the DataFrame
                :func:`zirpo.penetration_study` returns: the page then adds
                the chart "capacity of a pile driven to this depth" beside
                the capacity table's, one line per method through the
                depths that completed (as ``zirpo run --plots
                --penetration`` draws it). Rows left out of the DataFrame
                are left out of the chart.
            plot_file_name: the name the page heading gives the plot data
                file (default: the ``plot_name`` the analysis was given,
                without its folder: "plot.plt" unless given).

        Returns:
            The SVG document (UTF-8 text).

        Raises:
            TypeError: penetration is not a study's DataFrame.
            ValueError: the study is in another unit system than the analysis.
        """
        return self._page(False, penetration, plot_file_name)

    def html(self, penetration: Optional[pd.DataFrame] = None,
             plot_file_name: Optional[str] = None) -> str:
        """The picture page as a self-contained HTML page: a table of the
        capacities at the pile tip (ft / m, kip / kN), then the SVG of
        :meth:`svg` (without its XML declaration). Arguments as for :meth:`svg`."""
        return self._page(True, penetration, plot_file_name)

    def save_page(self, path: "os.PathLike[str] | str", penetration: Optional[pd.DataFrame] = None,
                  plot_file_name: Optional[str] = None) -> None:
        """Writes the picture page to ``path``: the HTML page (:meth:`html`)
        when the name ends in .html or .htm (any case), else the SVG
        (:meth:`svg`), byte for byte as ``zirpo run --plots`` writes it.
        Arguments as for :meth:`svg`; an existing file is replaced.

        Raises:
            OSError: the file cannot be written.
        """
        html = os.fspath(path).lower().endswith((".html", ".htm"))
        page = self._page(html, penetration, plot_file_name)
        with open(path, "wb") as file:
            file.write(page.encode("utf-8", "surrogateescape"))

    def plot(self, figure: Optional[object] = None) -> object:
        """Draws the results with matplotlib and returns the figure.

        Two charts side by side: the ultimate capacity against depth below
        the ground, one line per method (every node of each table, depth
        downward), and the load-settlement curve (load at the pile head
        against its movement, movement downward). Axes name their units;
        SI movements are drawn in mm, as the zirpo command's pictures draw
        them (:attr:`load_settlement` holds them in m).

        Args:
            figure: a matplotlib Figure to draw on (default: a new one,
                10 by 5 inches, made with matplotlib.pyplot).

        Returns:
            The matplotlib Figure.
        """
        if figure is None:
            import matplotlib.pyplot as plt
            figure = plt.figure(figsize=(10, 5))
        capacity_axes, settlement_axes = figure.subplots(1, 2)
        u = self.units
        for name, table in self.tables.items():
            capacity_axes.plot(table["capacity"], table["depth"], label=name)
        capacity_axes.set_xlabel(f"ultimate capacity ({u.force})")
        capacity_axes.set_ylabel(f"depth below ground ({u.length})")
        capacity_axes.invert_yaxis()
        capacity_axes.grid(True, alpha=0.3)
        if self.tables:
            capacity_axes.legend()
        curve = self.load_settlement
        scale, movement_unit = (1000.0, "mm") if u.movement == "m" else (1.0, u.movement)
        settlement_axes.plot(curve["head_load"], curve["head_movement"] * scale,
                             marker="o", markersize=3,
                             label=f"load transfers of {self.load_transfer_method}")
        settlement_axes.set_xlabel(f"load at the pile head ({u.force})")
        settlement_axes.set_ylabel(f"movement of the pile head ({movement_unit})")
        settlement_axes.invert_yaxis()
        settlement_axes.grid(True, alpha=0.3)
        settlement_axes.legend()
        figure.tight_layout()
        return figure

