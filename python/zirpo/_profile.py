"""An input built from the ground's layers and the pile's dimensions.

The builder writes the soil records the way the engine reads a profile: each
layer is a pair of records (its top and its bottom), so a change of soil is
two records at one depth, and the water table splits the layer it falls in
into two, again as a pair of records at one depth. What it returns is an
ordinary :class:`zirpo.Input`, read back through the engine's reader.
"""

from __future__ import annotations

import warnings as _warnings
from dataclasses import dataclass, field
from typing import Iterable, List, Optional, Sequence, Tuple, Union

from ._errors import InputWarning
from ._input import Input, Options, Pile, SoilRecord, Titles, read_input
from ._result import METHOD_NAMES

#: Soil kinds, as the soil records code them.
SAND: int = 1
CLAY: int = 2
SILT: int = 3

#: Unit weight of water subtracted below the water table: pcf / kN/m3.
WATER_UNIT_WEIGHT = {"English": 62.4, "SI": 9.81}

#: Modulus of elasticity of steel: psi / kPa.
STEEL_MODULUS = {"English": 29.0e6, "SI": 200.0e6}

#: Increment of pile length when none is given: ft / m.
DEFAULT_INCREMENT = {"English": 1.0, "SI": 0.25}

_UNIT_CODES = {"English": 1, "SI": 2}

#: A property constant through a layer, or (value at its top, value at its bottom).
Value = Union[float, Tuple[float, float]]


@dataclass
class Layer:
    """One layer of the ground, from ``top`` to ``bottom``.

    Units are those of the :class:`Profile` (English / SI). A property given
    as one number is constant through the layer; given as a pair
    ``(at_top, at_bottom)`` it varies linearly between them (the engine
    interpolates between the two records of a layer). Only the properties
    that the chosen methods read need a value; every default means "not
    given" (0), except the LRFD factors (1).

    Attributes:
        top: depth of the layer's top below the ground, ft / m.
        bottom: depth of its bottom, ft / m.
        soil: SAND, CLAY or SILT.
        unit_weight: total unit weight, pcf / kN/m3. Below the water table
            of the profile the builder writes the effective unit weight:
            this value less the unit weight of water (62.4 pcf / 9.81 kN/m3).
        friction_angle: degrees (sand; silt for some methods).
        blow_count: SPT blow count N, blows/ft (sand and silt).
        earth_pressure_coefficient: K, dimensionless (sand).
        bearing_capacity_factor: Nq, dimensionless; 0 not given.
        undrained_shear_strength: su, psf / kPa (clay, silt).
        remolded_shear_strength: psf / kPa (clay, silt; not for sand).
        yield_stress_ratio: dimensionless (clay, silt).
        plasticity_index: % (clay, silt).
        max_unit_friction: psf / kPa; 0 no limit.
        max_unit_bearing: psf / kPa; 0 no limit.
        cone_resistance: qc given with the layer, psf / kPa; 0 not given.
        user_unit_friction: unit skin friction of the user method, psf / kPa.
        user_unit_bearing: unit end bearing of the user method, psf / kPa.
        lrfd_factor_friction: LRFD factor on unit friction (default 1).
        lrfd_factor_bearing: LRFD factor on unit bearing (default 1).
        tip_reference_movement: in / mm; 0 not given.
        side_peak_movement: in / mm; 0 not given.
        residual_ratio: dimensionless; 0 not given.
    """

    top: float
    bottom: float
    soil: int
    unit_weight: Value = 0.0
    friction_angle: Value = 0.0
    blow_count: Value = 0.0
    earth_pressure_coefficient: Value = 0.0
    bearing_capacity_factor: Value = 0.0
    undrained_shear_strength: Value = 0.0
    remolded_shear_strength: Value = 0.0
    yield_stress_ratio: Value = 0.0
    plasticity_index: Value = 0.0
    max_unit_friction: Value = 0.0
    max_unit_bearing: Value = 0.0
    cone_resistance: Value = 0.0
    user_unit_friction: Value = 0.0
    user_unit_bearing: Value = 0.0
    lrfd_factor_friction: Value = 1.0
    lrfd_factor_bearing: Value = 1.0
    tip_reference_movement: Value = 0.0
    side_peak_movement: Value = 0.0
    residual_ratio: Value = 0.0

    def value_at(self, name: str, depth: float) -> float:
        """A property at a depth inside the layer (linear between top and bottom)."""
        value = getattr(self, name)
        if not isinstance(value, tuple):
            return float(value)
        at_top, at_bottom = value
        if self.bottom == self.top:
            return float(at_top)
        share = (depth - self.top) / (self.bottom - self.top)
        return float(at_top + (at_bottom - at_top) * share)


@dataclass
class Profile:
    """The ground: layers from the surface down and a water table.

    Attributes:
        layers: :class:`Layer` values, the first at depth 0, each starting
            where the one above ends.
        water_table_depth: depth of the water table below the ground, ft / m;
            None for none (dry to the bottom). Below it the unit weights are
            effective (total less the unit weight of water).
        units: "English" (ft, in, pcf, psf, psi) or "SI" (m, mm, kN/m3, kPa).
    """

    layers: List[Layer] = field(default_factory=list)
    water_table_depth: Optional[float] = None
    units: str = "English"

    def soil_records(self) -> List[SoilRecord]:
        """The soil records: a pair (top and bottom) per layer, a layer cut
        in two at the water table.

        Raises:
            ValueError: no layer, a layer upside down, a gap or overlap
                between layers, a soil kind other than SAND, CLAY or SILT, or
                units other than "English" and "SI".
        """
        _unit_code(self.units)
        if not self.layers:
            raise ValueError("a profile needs at least one layer")
        expected_top = 0.0
        records = []
        for number, layer in enumerate(self.layers, start=1):
            if layer.soil not in (SAND, CLAY, SILT):
                raise ValueError(f"layer {number}: soil must be zirpo.SAND, CLAY or SILT, "
                                 f"not {layer.soil!r}")
            if layer.top != expected_top:
                raise ValueError(f"layer {number} starts at {layer.top}, where the layer above "
                                 f"ends (or the ground, 0) is at {expected_top}")
            if layer.bottom <= layer.top:
                raise ValueError(f"layer {number}: bottom {layer.bottom} is not below top {layer.top}")
            expected_top = layer.bottom
            water = self.water_table_depth
            if water is not None and layer.top < water < layer.bottom:
                parts = [(layer.top, water), (water, layer.bottom)]
            else:
                parts = [(layer.top, layer.bottom)]
            for top, bottom in parts:
                submerged = water is not None and top >= water
                records.append(self._record(layer, top, submerged))
                records.append(self._record(layer, bottom, submerged))
        return records

    def _record(self, layer: Layer, depth: float, submerged: bool) -> SoilRecord:
        at = lambda name: layer.value_at(name, depth)  # noqa: E731
        unit_weight = at("unit_weight")
        if submerged:
            unit_weight -= WATER_UNIT_WEIGHT[self.units]
        record = SoilRecord(depth=float(depth), soil_type=float(layer.soil),
                            effective_unit_weight=unit_weight)
        same_names = ("earth_pressure_coefficient", "friction_angle", "bearing_capacity_factor",
                      "max_unit_friction", "max_unit_bearing", "undisturbed_shear_strength",
                      "plasticity_index", "cone_resistance", "user_unit_friction",
                      "user_unit_bearing", "lrfd_factor_friction", "lrfd_factor_bearing",
                      "tip_reference_movement", "side_peak_movement", "residual_ratio")
        for name in same_names:
            source = "undrained_shear_strength" if name == "undisturbed_shear_strength" else name
            setattr(record, name, at(source))
        if layer.soil == SAND:
            # A sand record carries its blow count where clay has its remolded strength.
            record.remolded_shear_strength = at("blow_count")
            record.blow_count_or_yield_stress_ratio = 0.0
        else:
            record.remolded_shear_strength = at("remolded_shear_strength")
            record.blow_count_or_yield_stress_ratio = (
                at("blow_count") if layer.soil == SILT else at("yield_stress_ratio"))
        return record


@dataclass
class PipePile:
    """A steel pipe pile (pile type 1) by its dimensions, in the profile's units.

    Attributes:
        outside_diameter: in / mm.
        embedded_length: length below the ground surface, ft / m.
        wall_thickness: in / mm; give this or inside_diameter (neither: a
            solid section, inside diameter 0).
        inside_diameter: in / mm.
        stick_up: length above the ground surface, ft / m (default 0).
        closed: True for a closed-ended pile (default False: open-ended).
        modulus: modulus of elasticity, psi / kPa (default: steel,
            29,000,000 psi / 200,000,000 kPa).
        plug: open-ended pile: "computed" (default), "plugged" or "unplugged".
    """

    outside_diameter: float
    embedded_length: float
    wall_thickness: Optional[float] = None
    inside_diameter: Optional[float] = None
    stick_up: float = 0.0
    closed: bool = False
    modulus: Optional[float] = None
    plug: str = "computed"

    def _inside_diameter(self) -> float:
        if self.wall_thickness is not None and self.inside_diameter is not None:
            raise ValueError("give the wall_thickness or the inside_diameter of the pile, not both")
        if self.wall_thickness is not None:
            inside = self.outside_diameter - 2.0 * self.wall_thickness
            if inside < 0:
                raise ValueError(f"a wall of {self.wall_thickness} is thicker than half the "
                                 f"outside diameter {self.outside_diameter}")
            return inside
        return 0.0 if self.inside_diameter is None else float(self.inside_diameter)


_PLUG_CONDITIONS = {"computed": 0, "plugged": 1, "unplugged": 2}
_METHOD_SWITCHES = {name.lower(): position for position, name in METHOD_NAMES.items()}
_CONE_METHODS = {"ngi", "icp", "fugro", "uwa"}


def _unit_code(units: str) -> int:
    if units not in _UNIT_CODES:
        raise ValueError(f'units must be "English" or "SI", not {units!r}')
    return _UNIT_CODES[units]


def _method_position(name: str) -> int:
    if not isinstance(name, str) or name.lower() not in _METHOD_SWITCHES:
        raise ValueError(f"no method {name!r}; the methods are {', '.join(METHOD_NAMES.values())}")
    return _METHOD_SWITCHES[name.lower()]


def build_input(profile: Profile, pile: PipePile, methods: Sequence[str], *,
                load_transfer: Optional[str] = None, increment_length: Optional[float] = None,
                title: str = "", designer: str = "", job_number: str = "",
                tension: bool = False, tension_reduction_factor: float = 1.0,
                factored_side_friction: bool = False, print_interval: int = 1,
                tz_depths: Iterable[float] = ()) -> Input:
    """An input data file from a profile by layers and a pipe pile.

    Args:
        profile: the ground (:class:`Profile`), whose units the pile shares.
        pile: the pile (:class:`PipePile`).
        methods: the methods to compute, by name: "FHWA", "USACE", "Lambda",
            "API", "User", "NGI", "ICP", "Fugro", "UWA" (any case). A cone
            method also switches the CPT methods on; they need a CPT data
            file (or cone_resistance in the layers) at :func:`zirpo.analyse`.
        load_transfer: the method whose unit load transfers the load-settlement
            curve uses (default: the first of methods).
        increment_length: increment of pile length, ft / m (default 1 ft /
            0.25 m; the deepest layer bottom over it must stay within 500).
        title, designer, job_number: records 1 to 3 (up to 72 characters).
        tension: True for tension loading (default compression).
        tension_reduction_factor: dimensionless (default 1).
        factored_side_friction: True hands on the LRFD-reduced side friction.
        print_interval: every n-th node in the report's tables (default 1).
        tz_depths: depths of verification t-z curves, ft / m (default none).

    Returns:
        An ordinary :class:`zirpo.Input`, already written and read back by
        the engine; ``to_text()`` gives a file the zirpo command runs.

    Raises:
        ValueError: a layer, the pile, a method name or the units are not
            usable (the message says which and why).
    """
    unit_system = _unit_code(profile.units)
    positions = [_method_position(name) for name in methods]
    if not positions:
        raise ValueError("name at least one method")
    chosen = _method_position(load_transfer) if load_transfer is not None else positions[0]
    if chosen not in positions:
        raise ValueError(f"the load transfer method {load_transfer!r} is not among the methods")
    if pile.plug not in _PLUG_CONDITIONS:
        raise ValueError(f'plug must be "computed", "plugged" or "unplugged", not {pile.plug!r}')
    soil = profile.soil_records()
    deepest = profile.layers[-1].bottom
    switches = [0] * 9
    for position in positions:
        switches[position - 1] = 1
    depths = [float(d) for d in tz_depths]
    built = Input(
        titles=Titles(title, designer, job_number),
        unit_system=unit_system,
        pile=Pile(tip_condition=1 if pile.closed else 0,
                  outside_diameter=float(pile.outside_diameter),
                  inside_diameter=pile._inside_diameter(),
                  modulus=float(pile.modulus if pile.modulus is not None
                                else STEEL_MODULUS[profile.units]),
                  total_length=float(pile.embedded_length + pile.stick_up),
                  stickup_length=float(pile.stick_up),
                  increment_length=float(increment_length if increment_length is not None
                                         else DEFAULT_INCREMENT[profile.units]),
                  pile_type=1),
        options=Options(print_interval=print_interval, load_transfer_method=chosen,
                        cpt_switch=1 if any(METHOD_NAMES[p].lower() in _CONE_METHODS
                                            for p in positions) else 0,
                        factored_side_friction=1 if factored_side_friction else 0,
                        method_switches=switches, loading_type=1 if tension else 0,
                        tension_reduction_factor=float(tension_reduction_factor),
                        plug_condition=_PLUG_CONDITIONS[pile.plug]),
        deepest_soil_depth=float(deepest),
        soil=soil,
        tz_curve_switch=1 if depths else 0,
        tz_depths=depths,
    )
    # Through the engine's writer and reader: what comes back is what a run reads.
    text, long_titles = built._written()
    for warning in long_titles:
        _warnings.warn(InputWarning(warning), stacklevel=2)
    return read_input(text)


__all__ = ["SAND", "CLAY", "SILT", "Layer", "Profile", "PipePile", "build_input",
           "WATER_UNIT_WEIGHT", "STEEL_MODULUS"]
