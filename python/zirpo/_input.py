"""The input data file and the CPT data file as named, editable values.

The files are read and written by the engine's own reader and writer (through
the compiled module); these classes only hold the values. Units: "E / SI"
gives a value's unit under the English (1) and the SI (2) unit system of
record 4. Values are as the file holds them, nothing converted.
"""

from __future__ import annotations

import copy
import os
import warnings as _warnings
from dataclasses import asdict, dataclass, field
from typing import List, Optional, Tuple, Union

from . import _zirpo
from ._errors import InputError, InputWarning

#: Records 1 to 3 hold 72 characters each; the rest of a longer line is not read.
TITLE_WIDTH = 72


def _long_title(record: int, name: str, text: str) -> str:
    return (f"record {record} ({name}) has {len(text)} characters; only the first "
            f"{TITLE_WIDTH} are kept: {text[:TITLE_WIDTH]!r}")


@dataclass
class Titles:
    """Records 1 to 3: text lines of up to 72 characters each.

    Read from a file they come back without the blanks that pad them to 72
    columns; :func:`zirpo.read_input` and an analysis of the file warn
    (:class:`zirpo.InputWarning`, in the same words) when a line's text runs
    on past column 72 inside a word (text past column 72 after a blank is a
    note beside the record and is not read). A text longer than 72
    characters is cut when written, with a warning; the analysis of what
    was written then has nothing more to say of it.

    Attributes:
        title: record 1, the title of the analysis (default "").
        designer: record 2 (default "").
        job_number: record 3 (default "").
    """

    title: str = ""
    designer: str = ""
    job_number: str = ""


@dataclass
class Pile:
    """Records 4 to 7 and 9: the pile and its geometry.

    Every default is 0 ("not given" or "none") except ``pile_type`` (1, a
    steel pipe pile). ``outside_diameter``, ``modulus``, ``total_length``
    and ``increment_length`` have no meaningful default and must be set
    (:func:`zirpo.build_input` sets them from a :class:`zirpo.PipePile`).

    Attributes:
        tip_condition: record 4: 0 open-ended (default), 1 closed-ended.
        perimeter: record 5, in / mm; 0 for a circular pile.
        tip_area: record 5, in2 / m2; 0 derives it from the diameters.
        outside_diameter: record 5, in / mm.
        inside_diameter: record 5, in / mm.
        modulus: record 5, modulus of elasticity, psi / kPa.
        total_length: record 5, total pile length with the stickup, ft / m.
        stickup_length: record 5, length above the ground, ft / m.
        enhanced_end_length: record 6, ft / m; below 1e-5 none (default 0).
        enhanced_end_inside_diameter: record 6, in / mm.
        batter: record 6, batter angle, degrees.
        zero_friction_length: record 7, ft / m.
        increment_length: record 7, increment of pile length, ft / m.
        pile_type: record 7: 1 steel pipe (default), 2 timber, 3 precast
            concrete, 4 step-taper, 5 uniform taper, 6 H-pile, 7 tapered monotube.
        taper_angle: record 7, degrees.
    """

    tip_condition: int = 0
    perimeter: float = 0.0
    tip_area: float = 0.0
    outside_diameter: float = 0.0
    inside_diameter: float = 0.0
    modulus: float = 0.0
    total_length: float = 0.0
    stickup_length: float = 0.0
    enhanced_end_length: float = 0.0
    enhanced_end_inside_diameter: float = 0.0
    batter: float = 0.0
    zero_friction_length: float = 0.0
    increment_length: float = 0.0
    pile_type: int = 1
    taper_angle: float = 0.0


@dataclass
class Options:
    """Records 4, 7, 8, 12, 13 and 15: what to compute and how.

    Every switch is off (0) by default; ``print_interval`` is 1 and
    ``tension_reduction_factor`` 1.0. ``load_transfer_method`` has no
    meaningful default and must name a method switched on.

    Attributes:
        print_interval: record 4: every n-th node is printed in the result
            tables (default 1, every node).
        load_transfer_method: record 7: the method whose unit load transfers
            the load-settlement analysis uses, 1..9 (switch position below);
            default 0, none chosen (the run stops and says so).
        cpt_switch: record 7: 1 computes the cone (CPT) methods.
        factored_side_friction: record 7: 1 reduced (factored) side friction,
            otherwise unfactored.
        method_switches: record 8, nine switches, 1 writes that method's
            table: 1 FHWA, 2 USACE, 3 revised Lambda, 4 API RP-2A, 5 user
            specified, 6 NGI, 7 ICP, 8 Fugro, 9 UWA (index 0 is switch 1).
        loading_type: record 12: 1 tension, otherwise compression.
        tension_reduction_factor: record 12, dimensionless (1.0 when not given).
        icp_clay_condition: record 13: 1 drained clay for ICP, otherwise undrained.
        plug_condition: record 13: 0 computed, 1 plugged, 2 unplugged.
        usace_long_pile: record 13: 1 uses the USACE long pile option.
        critical_depth_method: record 15: 0 (default) 10 to 20 diameters by
            density, 1 where the stress reaches 3,500 psf, 2 critical_depth.
        critical_depth: record 15, user-specified critical depth, ft / m.
    """

    print_interval: int = 1
    load_transfer_method: int = 0
    cpt_switch: int = 0
    factored_side_friction: int = 0
    method_switches: List[int] = field(default_factory=lambda: [0] * 9)
    loading_type: int = 0
    tension_reduction_factor: float = 1.0
    icp_clay_condition: int = 0
    plug_condition: int = 0
    usace_long_pile: int = 0
    critical_depth_method: int = 0
    critical_depth: float = 0.0


@dataclass
class SoilRecord:
    """Records 10a and 10b: one soil record, its properties in input order.

    Defaults are what saying nothing means: 0 for a value not given (no
    limit for the maximum unit friction and bearing, the method's own value
    for Nq and properties 17 to 19) and 1 for both LRFD factors. The soil
    type has no default (0 is no soil kind): set it to SAND, CLAY or SILT.
    :class:`zirpo.Profile` writes these records from layers.

    Attributes:
        depth: Z, depth below the ground surface, ft / m.
        soil_type: 1 sand (:data:`zirpo.SAND`), 2 clay (CLAY), 3 silt (SILT),
            held as a real.
        earth_pressure_coefficient: K, dimensionless.
        effective_unit_weight: pcf / kN/m3.
        friction_angle: degrees.
        bearing_capacity_factor: Nq, dimensionless; 0 not given (default).
        max_unit_friction: psf / kPa; 0 no limit.
        max_unit_bearing: psf / kPa; 0 no limit.
        undisturbed_shear_strength: su, psf / kPa.
        remolded_shear_strength: clay: remolded shear strength, psf / kPa;
            sand: the blow count N (blows/ft), the fourth value of record 10b.
        blow_count_or_yield_stress_ratio: blow count (silt) or yield stress
            ratio (clay); 0 in sand (not read there, a value other than 0
            is warned about).
        plasticity_index: %.
        cone_resistance: qc given with the record, psf / kPa; 0 not given.
        user_unit_friction: user unit skin friction, psf / kPa.
        user_unit_bearing: user unit end bearing, psf / kPa.
        lrfd_factor_friction: LRFD factor on unit friction, dimensionless
            (default 1).
        lrfd_factor_bearing: LRFD factor on unit bearing, dimensionless
            (default 1).
        tip_reference_movement: property 17, in / mm; 0 not given (default).
        side_peak_movement: property 18, in / mm; 0 not given (default: the
            curve model's own, 1% of the diameter for the API-type curves).
        residual_ratio: property 19, dimensionless; 0 not given (default:
            0.9 for the API-type curves).

    Every other property defaults to 0.
    """

    depth: float = 0.0
    soil_type: float = 0.0
    earth_pressure_coefficient: float = 0.0
    effective_unit_weight: float = 0.0
    friction_angle: float = 0.0
    bearing_capacity_factor: float = 0.0
    max_unit_friction: float = 0.0
    max_unit_bearing: float = 0.0
    undisturbed_shear_strength: float = 0.0
    remolded_shear_strength: float = 0.0
    blow_count_or_yield_stress_ratio: float = 0.0
    plasticity_index: float = 0.0
    cone_resistance: float = 0.0
    user_unit_friction: float = 0.0
    user_unit_bearing: float = 0.0
    lrfd_factor_friction: float = 1.0
    lrfd_factor_bearing: float = 1.0
    tip_reference_movement: float = 0.0
    side_peak_movement: float = 0.0
    residual_ratio: float = 0.0


@dataclass
class SectionPoint:
    """Record 14a: one point of the cross-section table.

    Attributes:
        distance: along the pile, ft / m.
        area: cross-section area, in2 / m2.
    """

    distance: float = 0.0
    area: float = 0.0


@dataclass
class Input:
    """A whole input data file, every record under its name.

    Read one with :func:`zirpo.read_input`, change fields, pass it to
    :func:`zirpo.analyse` or write it with :meth:`to_text`. Each list is the
    one source of its count: the file's number of soil records (record 4),
    of t-z curve depths (record 11a) and of section points (record 14) is
    written as the length of the list.

    Attributes:
        titles: records 1 to 3.
        unit_system: record 4: 1 English, 2 SI; no default (0 stops the run
            with a message saying so).
        pile: the pile and its geometry (records 4 to 7 and 9).
        options: methods, switches and options (records 4, 7, 8, 12, 13, 15).
        deepest_soil_depth: record 9, depth of the deepest soil profile, ft / m.
        section_area: record 9, cross-section area, in2 / m2 (area option 1).
        soil: records 10a/10b in increasing depth.
        tz_curve_switch: record 11: 1 = verification t-z curve depths follow.
        tz_depths: records 11b: depths of the verification curves, ft / m;
            read and written only with tz_curve_switch at 1.
        section_area_option: record 14: 0 derived, 1 constant, 2 and above the table.
        section: records 14a, the cross-section table.
    """

    titles: Titles = field(default_factory=Titles)
    unit_system: int = 0
    pile: Pile = field(default_factory=Pile)
    options: Options = field(default_factory=Options)
    deepest_soil_depth: float = 0.0
    section_area: float = 0.0
    soil: List[SoilRecord] = field(default_factory=list)
    tz_curve_switch: int = 0
    tz_depths: List[float] = field(default_factory=list)
    section_area_option: int = 0
    section: List[SectionPoint] = field(default_factory=list)

    def to_text(self) -> str:
        """The text of an input data file holding these values.

        :func:`zirpo.read_input` reads it back to the same values (reals are
        written with all their digits). A title longer than 72 characters
        is cut to 72 with a :class:`zirpo.InputWarning`.
        Raises TypeError naming the field when a value has the wrong type.
        """
        text, long_titles = self._written()
        for warning in long_titles:
            _warnings.warn(InputWarning(warning), stacklevel=2)
        return text

    def _written(self) -> Tuple[str, List[str]]:
        """The file's text and the warnings of its long titles, not yet issued:
        the package's functions issue them at their own caller's line."""
        long_titles = []
        for record, name in enumerate(("title", "designer", "job_number"), start=1):
            text = getattr(self.titles, name)
            if isinstance(text, str) and len(text) > TITLE_WIDTH:
                long_titles.append(_long_title(record, name, text))
        return _zirpo.write_input(asdict(self)), long_titles

    def copy(self) -> "Input":
        """A deep copy, to change without touching this one."""
        return copy.deepcopy(self)

    @classmethod
    def _from_dict(cls, d: dict) -> "Input":
        d = dict(d)
        # The reader pads the titles to 72 columns; the padding means nothing.
        d["titles"] = Titles(**{k: v.rstrip(" ") for k, v in d["titles"].items()})
        d["pile"] = Pile(**d["pile"])
        d["options"] = Options(**d["options"])
        d["soil"] = [SoilRecord(**s) for s in d["soil"]]
        d["section"] = [SectionPoint(**p) for p in d["section"]]
        return cls(**d)


@dataclass
class CptPoint:
    """One point of a cone penetration sounding.

    Attributes:
        depth: ft / m below the ground.
        qc: cone tip resistance, psf / kPa.
    """

    depth: float = 0.0
    qc: float = 0.0


@dataclass
class Cpt:
    """A CPT data file.

    Attributes:
        leading_value: the file's first value, read and not used.
        points: the sounding, in increasing depth (the file's number of
            points is written as their count).
    """

    leading_value: int = 0
    points: List[CptPoint] = field(default_factory=list)

    def to_text(self) -> str:
        """The text of a CPT data file holding these values."""
        return _zirpo.write_cpt(asdict(self))

    def copy(self) -> "Cpt":
        """A deep copy, to change without touching this one."""
        return copy.deepcopy(self)


PathOrText = Union[str, "os.PathLike[str]"]


def is_text(value: str) -> bool:
    """A str holding a line break (or nothing) is a file's text; any other str a path."""
    return not value or "\n" in value or "\r" in value


def source_of(value: object, what: str, also: str = "") -> Tuple[Union[str, bytes], Optional[str]]:
    """(text, path) of a path or a text; the path is None for a text.

    also names what else the caller takes, for the message of a TypeError.

    A path is read as bytes: the engine sees the file exactly.
    """
    if isinstance(value, str):
        if is_text(value):
            return value, None
        path = value
    elif isinstance(value, os.PathLike):
        path = os.fspath(value)
        if not isinstance(path, str):
            raise TypeError(f"{what} must be a path given as str, not as {type(path).__name__}")
    else:
        kinds = ["a path (str or os.PathLike)", "the text of a file (a str with line breaks)"]
        kinds += [also] if also else []
        raise TypeError(f"{what} must be {', '.join(kinds[:-1])} or {kinds[-1]}, "
                        f"not {type(value).__name__}")
    with open(path, "rb") as file:
        return file.read(), path


def read_input(path_or_text: PathOrText) -> Input:
    """Reads an input data file with the engine's own reader.

    Args:
        path_or_text: a path (str or os.PathLike) of an input data file, or
            its text (a str holding line breaks).

    Returns:
        An :class:`Input` with every record and field under its name.

    Raises:
        zirpo.InputError: the text cannot be read; the message names the file
            and the record, as the report does.
        OSError: the file cannot be opened.
        TypeError: path_or_text is neither a path nor a text.
    """
    text, path = source_of(path_or_text, "path_or_text")
    try:
        fields, title_warnings = _zirpo.read_input(text, path or "input.dat")
    except _zirpo.InputReadError as error:
        raise InputError(str(error)) from None
    _warn_long_titles(title_warnings)
    return Input._from_dict(fields)


def _warn_long_titles(title_warnings: List[str]) -> None:
    # The engine's own warnings, at the line that called read_input.
    for warning in title_warnings:
        _warnings.warn(InputWarning(warning), stacklevel=3)


def read_cpt(path_or_text: PathOrText) -> Cpt:
    """Reads a CPT data file with the engine's own reader.

    Args:
        path_or_text: a path (str or os.PathLike) of a CPT data file, or its
            text (a str holding line breaks).

    Returns:
        A :class:`Cpt`.

    Raises:
        zirpo.InputError: the text cannot be read (the message names file and record).
        OSError: the file cannot be opened.
        TypeError: path_or_text is neither a path nor a text.
    """
    text, path = source_of(path_or_text, "path_or_text")
    try:
        d = _zirpo.read_cpt(text, path or "cpt.dat")
    except _zirpo.InputReadError as error:
        raise InputError(str(error)) from None
    return Cpt(d["leading_value"], [CptPoint(**p) for p in d["points"]])
