"""Runs the validation inputs of this folder through the engine and writes
docs/validation.md and its charts (docs/validation/*.svg): the engine's
numbers beside published ones, every difference explained.

    PYTHONPATH=build/dev/python /usr/bin/python3 validation/make_report.py
    PYTHONPATH=build/dev/python /usr/bin/python3 validation/make_report.py --check

--check writes nothing: it regenerates the document and the charts in memory
and fails (exit status 1) when any of them differs from the committed files,
so that a change of the engine that moves a validated number shows up in review.

The published numbers are those printed in the sources each section names: scalars below, the three
capacity-versus-depth tables in validation/published/*.csv. Nothing here reads
the clock: the report time of every run is fixed.
"""

from __future__ import annotations

import argparse
import csv
import datetime
import difflib
import io
import math
import sys
import warnings
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import zirpo  # noqa: E402

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
DOCUMENT = ROOT / "docs" / "validation.md"
CHARTS = ROOT / "docs" / "validation"
REPORT_TIME = datetime.datetime(2016, 3, 5, 14, 7, 9)

# Charts are compared byte for byte: no date, no random ids, text kept as text.
plt.rcParams.update({"svg.hashsalt": "zirpo-validation", "svg.fonttype": "none",
                     "font.size": 9, "axes.grid": True, "grid.alpha": 0.3})
SVG_METADATA = {"Date": None, "Creator": None}

# HP 12x74 entered by its box: perimeter 2 (d + bf) = 48.6 in, equivalent
# diameter 48.6 / pi; the tip is averaged over 1.5 diameters above and below.
H_PERIMETER_FT = 48.6 / 12.0
H_DIAMETER_FT = 48.6 / math.pi / 12.0
H_WINDOW_FT = 1.5 * H_DIAMETER_FT


# --- running the engine -----------------------------------------------------

_results: dict = {}


def run(name: str) -> zirpo.Result:
    """The engine's result for validation/<name>.in (with <name>.cpt)."""
    if name not in _results:
        with warnings.catch_warnings():
            # The console warnings of a run do not enter the document.
            warnings.simplefilter("ignore", zirpo.InputWarning)
            _results[name] = zirpo.analyse(
                HERE / f"{name}.in", HERE / f"{name}.cpt", version="validation", folder="",
                input_name=f"{name}.in", output_name=f"{name}.out", plot_name=f"{name}.plt",
                time=REPORT_TIME)
    return _results[name]


class Table:
    """One method's capacity table of a run, looked up by depth below ground."""

    def __init__(self, result: zirpo.Result, method: str) -> None:
        frame = result.tables[method]
        self.depth = [float(v) for v in frame["depth"]]
        self.shaft = [float(v) for v in frame["side_resistance"]]
        self.toe = [float(v) for v in frame["end_bearing"]]
        self.total = [float(v) for v in frame["capacity"]]
        self.friction = [float(v) for v in frame["unit_side_friction"]]

    def row(self, depth: float) -> int:
        for k, z in enumerate(self.depth):
            if abs(z - depth) < 1e-6:
                return k
        raise KeyError(f"no node at {depth}")

    def at(self, what: str, depth: float) -> float:
        return getattr(self, what)[self.row(depth)]

    @property
    def tip(self) -> int:
        return len(self.depth) - 1


# --- formatting -------------------------------------------------------------

def num(value: float, decimals: int = 1) -> str:
    return f"{value:.{decimals}f}"


def ratio(engine: float, published: float) -> str:
    if published == 0:
        return "–"
    return f"{engine / published:.3f}"


def md_table(header: list, rows: list) -> str:
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(str(c) for c in r) + " |" for r in rows]
    return "\n".join(lines)


def svg_text(figure) -> str:
    buffer = io.StringIO()
    figure.savefig(buffer, format="svg", metadata=SVG_METADATA, bbox_inches="tight")
    plt.close(figure)
    return buffer.getvalue()


# --- published tables -------------------------------------------------------

def published_table(name: str) -> list:
    """Rows (depth, shaft, toe, total) of validation/published/<name>.csv."""
    with open(HERE / "published" / f"{name}.csv", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    rows = list(csv.reader(lines))[1:]
    return [tuple(float(v) for v in r) for r in rows]


def published_toe_over_window(rows: list, depth: float) -> float:
    """The published toe, read as a line through its rows (the x.99/x.01 rows
    making the steps), averaged from 1.5 diameters above to 1.5 below depth;
    NaN when the window leaves the table."""
    top, bottom = depth - H_WINDOW_FT, depth + H_WINDOW_FT
    if top < rows[0][0] or bottom > rows[-1][0]:
        return math.nan
    depths = [r[0] for r in rows]
    toes = [r[2] for r in rows]

    def toe_at(z: float) -> float:
        for i in range(1, len(depths)):
            if z <= depths[i]:
                z0, z1 = depths[i - 1], depths[i]
                return toes[i - 1] + (toes[i] - toes[i - 1]) * (z - z0) / (z1 - z0)
        return toes[-1]

    steps = 2000
    h = (bottom - top) / steps
    total = sum((toe_at(top + i * h) + toe_at(top + (i + 1) * h)) / 2 * h for i in range(steps))
    return total / (bottom - top)


def near_step(rows: list, depth: float) -> bool:
    """True when depth lies within the tip-averaging window of a published toe step."""
    steps = [rows[i][0] for i in range(1, len(rows))
             if rows[i][0] - rows[i - 1][0] < 0.05 and abs(rows[i][2] - rows[i - 1][2]) > 0.005]
    steps.append(rows[0][0])  # the top of the table
    return any(abs(depth - s) < H_WINDOW_FT for s in steps)


# --- FHWA chart values used to show the size of a chart difference ---------

# Kdelta of the FHWA (Nordlund) charts at zero taper, for displaced volumes of
# 0.1 and 1.0 ft3/ft (the printed charts, as the engine holds them).
KDELTA_AT_ZERO_TAPER = {25: (0.70, 0.85), 30: (0.85, 1.15), 35: (1.15, 1.75), 40: (1.70, 3.00)}


def kdelta(phi: float, volume: float, log_in_volume: bool) -> float:
    """Kdelta at zero taper between the 0.1 and 1.0 ft3/ft charts, linear in
    phi between the charts; linear (the engine) or log-linear (FHWA practice) in V."""
    lower = max(a for a in KDELTA_AT_ZERO_TAPER if a <= phi)
    upper = min(a for a in KDELTA_AT_ZERO_TAPER if a >= phi)
    w = 0.0 if upper == lower else (phi - lower) / (upper - lower)
    k01 = [(1 - w) * KDELTA_AT_ZERO_TAPER[lower][i] + w * KDELTA_AT_ZERO_TAPER[upper][i]
           for i in (0, 1)]
    t = math.log10(volume / 0.1) if log_in_volume else (volume - 0.1) / 0.9
    return k01[0] + t * (k01[1] - k01[0])


# Nordlund toe factor alpha_t at phi 32.5 and 35 on the curves for embedment
# ratios of 20 and 45 (FHWA chart), to give it at 33 degrees.
ALPHA_T = {20: (0.637, 0.680), 45: (0.578, 0.660)}


def alpha_t_33(curve: int) -> float:
    a, b = ALPHA_T[curve]
    return a + (b - a) * (33.0 - 32.5) / 2.5


# --- case 1: API RP-2A hand calculation, open pipe (SI) -----------------------

def case_api_open_pipe(out: list) -> dict:
    base = "api-rp2a-si-exercise-open-pipe"
    computed = Table(run(base), "API")
    plugged = Table(run(base + "-plugged"), "API")
    unplugged = Table(run(base + "-unplugged"), "API")
    user = Table(run(base + "-user-values"), "User")
    tip = 2.0
    outside_clay = computed.at("shaft", 1.0)
    outside_sand = computed.at("shaft", tip) - outside_clay
    annulus = unplugged.at("toe", tip)
    inside = computed.at("toe", tip) - annulus
    full_section = plugged.at("toe", tip)
    full_area = math.pi / 4 * 0.508 ** 2
    unit_bearing = full_section / full_area
    perimeter = math.pi * 0.508
    mean_clay = outside_clay / perimeter
    mean_sand = outside_sand / perimeter
    sand_mid = 0.8 * 16.0 * math.tan(math.radians(20.0))
    q_unplugged = computed.at("total", tip)
    q_plugged = plugged.at("total", tip)
    user_outside = user.at("shaft", tip)
    user_total = user.at("total", tip)

    rows = [
        ("unit side friction, clay at z = 0 (kPa)", "2", num(computed.at("friction", 0.0), 3),
         ratio(computed.at("friction", 0.0), 2.0), "α near the surface, item 2"),
        ("unit side friction, clay at z = 1.0 m (kPa)", "2", num(computed.at("friction", 1.0), 3),
         ratio(computed.at("friction", 1.0), 2.0), "same rule"),
        ("unit side friction, sand at z = 2.0 m (kPa)", "6.115", num(computed.at("friction", tip), 3),
         ratio(computed.at("friction", tip), 6.115), "same rule"),
        ("unit end bearing qp at z = 2.0 m (kPa)", "252", num(unit_bearing, 1),
         ratio(unit_bearing, 252.0), "same rule, Nq = 12"),
        ("outside side resistance, clay (kN)", "3.192", num(outside_clay, 3),
         ratio(outside_clay, 3.192), "item 2"),
        ("outside side resistance, sand (kN)", "9.759", num(outside_sand, 3),
         ratio(outside_sand, 9.759), "item 1"),
        ("inside (plug) friction, total (kN)", "11.655", num(inside, 3), ratio(inside, 11.655),
         "items 1 and 2"),
        ("annulus bearing Qann (kN)", "9.702", num(annulus, 3), ratio(annulus, 9.702),
         "published slip: π/4 (0.508² − 0.4572²) × 252 = 9.704"),
        ("full-section end bearing Qgr (kN)", "51.076", num(full_section, 3),
         ratio(full_section, 51.076), "rounding"),
        ("Q unplugged (kN)", "34.308", num(q_unplugged, 3), ratio(q_unplugged, 34.308),
         "items 1 and 2"),
        ("Q plugged (kN)", "64.027", num(q_plugged, 3), ratio(q_plugged, 64.027), "items 1 and 2"),
    ]
    out.append(f"""## 1. API RP-2A hand calculation (SI): open pipe, soft clay over sand

**What it checks.** API RP-2A unit side friction in clay (α from ψ = su/σ'v, at most 1) and in sand
(K σ'v tan(φ − 5°)), the API unit end bearing Nq σ'v with its table limits, and for an open-ended pile
the inside (soil-plug) friction, the annulus bearing and the plugged/unplugged decision. The published
numbers are a worked course exercise ("Static pile capacity (API 2000)", Exercise III): a 508 mm × 25.4 mm
open pipe, 1 m of soft clay (su 2 kPa, γ' 11 kN/m³) over 1 m of sand (φ 25°, γ' 10 kN/m³, K 0.8), tip at 2 m.

**Runs.** `validation/{base}.in` (plug decided by the engine, record 13 `0 0 0`),
`{base}-plugged.in` (`0 1 0`: full-section tip), `{base}-unplugged.in` (`0 2 0`: annulus only, which
gives the engine's annulus bearing on its own) and `{base}-user-values.in` (the exercise's layer values
entered as user unit friction and bearing, see item 1). The sand is carried to 4 m: the engine needs
soil two diameters below the tip.

{md_table(["quantity", "published", "engine", "ratio", "difference"], rows)}

The engine's inside friction is its coring end-bearing column at the tip ({num(computed.at("toe", tip), 3)} kN)
less its annulus bearing; its unit end bearing is its full-section tip force over π/4 × 0.508² m².
The plug bearing on the inner area (Qsp = 41.37 kN) has no engine counterpart: the engine compares inside
friction plus annulus with the full-section tip. Both comparisons say **unplugged**, so both pick the
coring total (the engine marks the tip "*").

**Why the totals differ.**

1. *A value per layer against a profile over depth.* The exercise evaluates the sand friction once, at the
   bottom of the sand (σ'v = 21 kPa), and applies it to the whole metre, inside and outside. The engine
   evaluates it at every 0.1 m from the stress there (11 to 21 kPa) and sums the mean of each increment's
   two ends. Its mean unit friction over the sand is {num(mean_sand, 3)} kPa, close to the value at the
   sand's mid-depth (σ'v = 16 kPa: 0.8 × 16 × tan 20° = {num(sand_mid, 3)} kPa), against the exercise's
   6.115 kPa: ratio {ratio(mean_sand, 6.115)}. Run once more with the exercise's layer values entered as
   the user unit friction (2 kPa in the clay, 6.115 kPa in the sand) and unit bearing (252 kPa), the engine's
   user-method table gives an outside side resistance of {num(user_outside, 3)} kN (published
   3.192 + 9.759 = 12.951 kN) and a plugged total of {num(user_total, 3)} kN (published 64.027 kN):
   the arithmetic after the unit values agrees to the last printed digit.
2. *API α near the ground surface.* The exercise adopts α = 1 at z = 0. The engine takes α with the stress
   at the bottom of each increment; near the surface ψ = su/σ'v is above 1 and α below 1
   ({num(computed.at("friction", 0.0), 3)} kPa at z = 0, 2 kPa from z = 0.8 m on). Its mean clay friction is
   {num(mean_clay, 3)} kPa instead of 2 kPa: ratio {ratio(mean_clay, 2.0)}.

The unit values at the depths the exercise evaluates and the end-bearing forces agree (ratios 1.000).
**What to expect from the engine:** side resistances integrated over the stress profile, that is lower than
a hand calculation that applies a layer's bottom value to the whole layer whenever friction grows with
depth. The engine does this because the API rule is a rule for the unit friction at a depth; a layer value
is a hand simplification. Largest difference left: the clay side resistance, ratio
{ratio(outside_clay, 3.192)} (item 2); in the total, Q unplugged {ratio(q_unplugged, 34.308)} (items 1 and 2).
""")
    return {"case": "1. API RP-2A open pipe (SI)", "published": "Q unplugged 34.308 kN",
            "engine": f"{num(q_unplugged, 3)} kN", "ratio": ratio(q_unplugged, 34.308),
            "left": f"clay side resistance {ratio(outside_clay, 3.192)}: API α below 1 near the surface; "
                    f"sand {ratio(outside_sand, 9.759)}: friction integrated over depth, not the layer-bottom value"}


# --- case 2: FHWA NHI exercise 2, closed pipe, clay half ----------------------

def case_fhwa_closed_pipe(out: list) -> dict:
    base = "fhwa-nhi-exercise2-closed-pipe"
    result = run(base)
    table = Table(result, "FHWA")
    capped = Table(run(base + "-published-adhesion"), "FHWA")
    su = 2.73
    f_engine = table.at("friction", 20.0)
    alpha = f_engine / su
    rs_clay = table.at("shaft", 46.0)
    rs_capped = capped.at("shaft", 46.0)
    perimeter = math.pi * 12.75 / 12.0
    start = table.at("shaft", 3.0)
    tip = table.tip
    sand_shaft = table.shaft[tip] - rs_clay
    rows = [
        ("undrained strength cu (ksf)", "2.73", "2.73 (input)", "1.000", "input"),
        ("unit shaft resistance fs in the clay (ksf)", "1.47", num(f_engine, 3), ratio(f_engine, 1.47),
         "item 1"),
        ("clay shaft resistance Rs1, 3 to 46 ft (kips)", "213.6", num(rs_clay, 1),
         ratio(rs_clay, 213.6), "items 1 to 3"),
        ("the same, clay friction limited to the published 1.47 ksf (kips)", "213.6", num(rs_capped, 1),
         ratio(rs_capped, 213.6), "items 2 and 3"),
    ]
    out.append(f"""## 2. FHWA NHI student exercise 2: closed pipe, clay shaft by the α-method

**What it checks.** The FHWA method in clay: unit shaft resistance from the undrained strength by an
adhesion chart, over 43 ft of stiff clay below a 3-ft excavation, for a 12.75-in closed-end pipe (FHWA NHI
course "Soils and Foundations", student exercise 2). Only the clay half of the solution is published; the
Nordlund sand half and the toe are missing from the copy read.

**Runs.** `validation/{base}.in` (soil entered from grade, zero friction length 3 ft for the excavation,
water table at 3 ft reconstructed from the two printed stresses) and `{base}-published-adhesion.in` (the same
with the published adhesion 1.47 ksf entered as the maximum unit friction of the clay records).

{md_table(["quantity", "published", "engine", "ratio", "difference"], rows)}

**Why the numbers differ.**

1. *Different adhesion chart.* The exercise reads the adhesion directly from its Figure 9.18 (adhesion
   against cohesion, D/b = 40.5): 1.47 ksf, α = 1.47 / 2.73 = {1.47 / su:.3f}. The engine's FHWA clay rule
   takes α from Tomlinson's three families of curves; this profile is stiff clay from the surface (su above
   0.8 ksf), the stiff-clay family at a penetration ratio of 40 or more, α = {alpha:.4f}, fs = {num(f_engine, 3)} ksf:
   ratio {ratio(f_engine, 1.47)}. Run with the published 1.47 ksf put in as the maximum unit friction of the clay,
   the engine gives {num(rs_capped, 1)} kips (ratio {ratio(rs_capped, 213.6)}); what is left is items 2 and 3.
2. *Perimeter.* The engine uses π D = {perimeter:.3f} ft; the exercise multiplies by its printed 3.38 ft²/ft
   (a slip for 3.338): 1.47 × 3.338 × 43 = {1.47 * perimeter * 43:.1f} kips, ratio {1.47 * perimeter * 43 / 213.6:.3f}.
3. *Start of friction below the excavation.* The engine gives the node at 3 ft its unit friction and takes each
   increment as the mean of its two ends, so the increment from 2 to 3 ft carries {num(start, 2)} kips
   (the node at 3 ft takes the upper clay record, with its short penetration ratio).

**What to expect from the engine:** in stiff clay without other strata above, the stiff-clay Tomlinson
family; here {ratio(f_engine, 1.47)} times the adhesion of the NHI chart. The engine keeps the three families
because its FHWA clay rule is defined by them (they depend on the soil above the clay, which a single adhesion
chart does not). Not published, for information: the engine's sand shaft resistance from 46 to 66 ft is
{num(sand_shaft, 1)} kips, the toe {num(table.toe[tip], 1)} kips, the total {num(table.total[tip], 1)} kips.
Largest difference left: the clay shaft resistance, ratio {ratio(rs_clay, 213.6)}, from the adhesion chart
(item 1); with the published adhesion put in, {ratio(rs_capped, 213.6)} (perimeter slip and start of friction).
""")
    return {"case": "2. FHWA NHI exercise 2 (clay)", "published": "Rs1 213.6 kips",
            "engine": f"{num(rs_clay, 1)} kips", "ratio": ratio(rs_clay, 213.6),
            "left": f"{ratio(rs_clay, 213.6)}: Tomlinson stiff-clay α {alpha:.3f} against the NHI chart's "
                    f"{1.47 / su:.3f}; {ratio(rs_capped, 213.6)} with the published adhesion put in"}


# --- case 3: load test LTN 13 ------------------------------------------------

DAVISSON_KIPS = 510.0
PEAK_KIPS = 540.0
DAVISSON_SETTLEMENT_IN = 0.64
STIFFNESS_KIPS_PER_IN = 1700.0
DIAMETER_IN = 18.0


def davisson_line(load: float) -> float:
    return load / STIFFNESS_KIPS_PER_IN + 0.15 + DIAMETER_IN / 120.0


def case_load_test(out: list) -> dict:
    base = "load-test-ltn13-morganza"
    result = run(base)
    names = {"FHWA": "FHWA", "USACE": "USACE", "Lambda": "revised Lambda", "API": "API RP-2A"}
    rows = []
    ratios = {}
    toe_area = math.pi / 4 * (DIAMETER_IN / 12.0) ** 2
    for key, label in names.items():
        t = Table(result, key)
        k = t.tip
        ratios[key] = t.total[k] / DAVISSON_KIPS
        rows.append((label, num(t.shaft[k], 1), num(t.toe[k], 1), num(t.toe[k] / toe_area, 0),
                     num(t.total[k], 1), ratio(t.total[k], DAVISSON_KIPS), ratio(t.total[k], PEAK_KIPS)))
    curve = result.load_settlement
    loads = [float(v) for v in curve["head_load"]]
    moves = [float(v) for v in curve["head_movement"]]
    crossing = math.nan
    for i in range(1, len(loads)):
        a = moves[i - 1] - davisson_line(loads[i - 1])
        b = moves[i] - davisson_line(loads[i])
        if a < 0 <= b:
            w = -a / (b - a)
            crossing = loads[i - 1] + w * (loads[i] - loads[i - 1])
            crossing_move = moves[i - 1] + w * (moves[i] - moves[i - 1])
            break
    at_davisson = math.nan
    for i in range(1, len(loads)):
        if loads[i - 1] <= DAVISSON_KIPS <= loads[i]:
            w = (DAVISSON_KIPS - loads[i - 1]) / (loads[i] - loads[i - 1])
            at_davisson = moves[i - 1] + w * (moves[i] - moves[i - 1])

    figure, axes = plt.subplots(figsize=(6.4, 4.4))
    axes.plot(moves, loads, "o-", color="C0", label="engine, API load transfers (head)")
    line_loads = [0.0, max(loads) * 1.05]
    axes.plot([davisson_line(p) for p in line_loads], line_loads, "--", color="C3",
              label="Davisson line: P/(AE/L) + 0.15 in + D/120")
    axes.axhline(DAVISSON_KIPS, color="C2", lw=1, label="measured Davisson load 510 kips")
    axes.axhline(PEAK_KIPS, color="C2", lw=1, ls=":", label="measured peak load 540 kips")
    axes.plot([DAVISSON_SETTLEMENT_IN], [DAVISSON_KIPS], "s", color="C2",
              label="measured settlement at Davisson's point, 0.64 in")
    axes.plot([crossing_move], [crossing], "D", color="C3",
              label=f"engine curve meets the line: {crossing:.0f} kips")
    axes.set_xlim(0, 2.0)
    axes.set_ylim(0, max(loads) * 1.05)
    axes.set_xlabel("pile head settlement (in)")
    axes.set_ylabel("pile head load (kips)")
    axes.set_title("LTN 13 (Morganza): load against settlement")
    axes.legend(loc="lower right", fontsize=7)
    chart = svg_text(figure)

    curve_rows = [(num(p, 1), f"{s:.3f}", f"{davisson_line(p):.3f}") for p, s in zip(loads, moves)]
    low = min(ratios, key=ratios.get)
    high = max(ratios, key=ratios.get)
    out.append(f"""## 3. Load test LTN 13 (Morganza): 18-in steel pipe, measured Davisson load 510 kips

**What it checks.** End to end against a measurement: the ultimate capacity at the toe by the four
soil-parameter methods (FHWA, USACE, revised Lambda, API RP-2A; friction angles from the blow counts) and
the head load–settlement curve from API load transfers, against Davisson's load (510 kips) and the peak
applied load (540 kips) of record LTN 13 of R. E. Olson's pile load-test database: an 18-in steel pipe
(entered closed-ended: the record's tip area ratio is 1.00), 84 ft embedded through clay with a dense sand toe, top 8 ft cased, tested 46 days after driving.

**Run.** `validation/{base}.in`: zero friction length 8 ft (cased), effective unit weights reconstructed
from the record's mean effective stresses, cross-section area 60.92 in² so that AE/L = 1700 kips/in over
the 86.6-ft pile, blow counts as printed (the record says they are estimated). The record's su of 0.01 ksf
in the top 8 ft is taken as printed (the engine names it on the console as far outside the usual range;
the layer is cased and carries no friction).

A ratio between 0.5 and 2 between a predicted and a measured capacity is the normal scatter of such methods.
An evaluation of the FHWA method on 213 static load tests found calculated over measured capacities from
0.12 to 8.88 (mean 1.48). This case is an end-to-end check a user can repeat, not an accuracy check of any
one method.

{md_table(["method", "shaft (kips)", "toe (kips)", "unit toe (ksf)", "total (kips)",
           "total / Davisson 510", "total / peak 540"], rows)}

**Load–settlement.** The engine's head load–settlement curve (API load transfers, 13 imposed tip
movements) meets Davisson's line, settlement = P/(AE/L) + 0.15 in + D/120 with AE/L = 1700 kips/in and
D = 18 in, at **{crossing:.0f} kips** (interpolated between computed points): ratio {crossing / DAVISSON_KIPS:.3f} to
the measured 510 kips. At 510 kips the engine's curve settles {at_davisson:.2f} in; the record gives 0.64 in
at Davisson's point.

![LTN 13: engine load-settlement curve, Davisson line, measured loads](validation/load-test-ltn13.svg)

<details><summary>The engine's load–settlement points</summary>

{md_table(["head load (kips)", "head settlement (in)", "Davisson line at that load (in)"], curve_rows)}

</details>

**Why the numbers differ.** Every ratio lies within 0.5 to 2. The methods differ mostly in the toe, which
sits at the top of the N = 75 sand and carries {num(min(Table(result, k).toe[-1] for k in names), 0)} to
{num(max(Table(result, k).toe[-1] for k in names), 0)} kips: each method limits the unit end bearing in dense
sand its own way (FHWA by the limiting unit toe resistance qL from φ, API RP-2A and revised Lambda by
Nq σ'v within the API table's limits, USACE by holding σ'v constant below a critical depth of 10 to 20 diameters), and the
friction angle there comes from estimated blow counts. FHWA's unit toe resistance is
{ratio(Table(result, "FHWA").toe[-1], Table(result, "API").toe[-1])} times API RP-2A's Nq σ'v. Lowest: {names[low]} ({ratios[low]:.3f}); highest:
{names[high]} ({ratios[high]:.3f}), whose toe alone ({num(Table(result, high).toe[-1], 0)} kips) exceeds the
measured Davisson load.
""")
    return {"case": "3. Load test LTN 13", "published": "Davisson 510 kips (measured)",
            "engine": ", ".join(f"{names[k]} {ratios[k] * DAVISSON_KIPS:.0f}" for k in names)
            + f"; load-settlement {crossing:.0f}",
            "ratio": f"{ratios[low]:.2f} to {ratios[high]:.2f}; curve {crossing / DAVISSON_KIPS:.2f}",
            "left": f"{names[high]} {ratios[high]:.2f}: its toe in dense sand (qL at a high φ from estimated N); "
                    "prediction against measurement, within the normal 0.5–2"}, chart


# --- cases 4 to 6: GEC-12 capacity-versus-depth tables --------------------------

def gec_rows(published: list, shaft: Table, toe: Table, offset: float) -> list:
    """Per published row at a whole foot: depth, published (shaft, toe, total),
    engine (shaft, toe, total), and the published toe averaged over the
    engine's tip window where the row lies near a toe step (NaN where that
    window leaves the table), and whether it lies near a step or the top."""
    rows = []
    for depth, rs, rt, rn in published:
        if abs(depth - round(depth)) > 1e-9:
            continue
        z = depth + offset
        try:
            s, t = shaft.at("shaft", z), toe.at("toe", z)
        except KeyError:
            continue
        near = near_step(published, depth)
        window = published_toe_over_window(published, depth) if near else math.nan
        rows.append((depth, rs, rt, rn, s, t, s + t, window, near))
    return rows


def gec_chart(title: str, published: list, rows: list) -> str:
    figure, axes = plt.subplots(1, 3, figsize=(9.6, 5.2), sharey=True)
    for i, (name, p, e) in enumerate((("shaft", 1, 4), ("toe", 2, 5), ("total", 3, 6))):
        ax = axes[i]
        ax.plot([r[p] for r in published], [r[0] for r in published], "-", color="C1",
                label="published (GEC-12 table)")
        ax.plot([r[e] for r in rows], [r[0] for r in rows], ".", color="C0", ms=3,
                label="engine (this report)")
        ax.set_title(name)
        ax.set_xlabel("resistance (kips)")
        ax.set_xlim(left=0)
    axes[0].set_ylabel("depth below the footing or cap (ft)")
    axes[0].invert_yaxis()
    axes[0].legend(loc="lower left", fontsize=7)
    figure.suptitle(title)
    return svg_text(figure)


def layer_summary(rows: list, layers: list) -> str:
    out = []
    for label, top, bottom in layers:
        inside = [r for r in rows if top < r[0] <= bottom]
        if not inside:
            continue

        def span(i: int, j: int, rs: list = inside) -> str:
            values = [r[j] / r[i] for r in rs if r[i] > 0]
            return f"{min(values):.3f} – {max(values):.3f}" if values else "–"
        clear = [r for r in inside if not r[8]]
        out.append((label, f"{inside[0][0]:g} – {inside[-1][0]:g}", span(1, 4), span(2, 5, clear),
                    span(3, 6)))
    return md_table(["layer", "rows (ft)", "shaft", "toe (away from steps)", "total"], out)


def full_table(rows: list, decimals: int = 1) -> str:
    body = []
    for d, rs, rt, rn, s, t, n, w, near in rows:
        k = decimals
        body.append((f"{d:g}", num(rs, k), num(s, k), ratio(s, rs), num(rt, k), num(t, k), ratio(t, rt),
                     (f"{num(w, k)} ({ratio(t, w)})" if not math.isnan(w)
                      else "window above the table's top" if near else ""),
                     num(rn, k), num(n, k), ratio(n, rn)))
    return md_table(["depth (ft)", "shaft pub.", "shaft eng.", "ratio", "toe pub.", "toe eng.", "ratio",
                     "toe pub. over the engine's window (ratio)", "total pub.", "total eng.", "ratio"],
                    body)


def gain(table_rows: list, top: float, bottom: float, published: bool) -> float:
    """Shaft resistance gained between two depths (published or engine)."""
    index = 1 if published else 4
    by_depth = {r[0]: r[index] for r in table_rows}
    return by_depth[bottom] - by_depth[top]


def kdelta_text(phi: float) -> str:
    lin, log = kdelta(phi, 0.151, False), kdelta(phi, 0.151, True)
    return f"φ {phi:g}°: Kδ {lin:.3f} (linear in V) against {log:.3f} (log-linear), ratio {lin / log:.3f}"


def window_rows(rows: list) -> list:
    return [r for r in rows if not math.isnan(r[7])]


def worst_window(rows: list) -> tuple:
    """The largest departure of the engine's toe from the published toe
    averaged over the same window, among the rows near a step."""
    near = window_rows(rows)
    return max(near, key=lambda r: abs(r[5] / r[7] - 1)) if near else None


def case_north_abutment(out: list) -> tuple:
    name = "gec12-north-abutment-hp12x74"
    published = published_table(name)
    shaft, toe = Table(run(name + "-shaft"), "FHWA"), Table(run(name + "-toe"), "FHWA")
    short = Table(run(name + "-toe-10ft"), "FHWA")
    rows = gec_rows(published, shaft, toe, 5.0)
    chart = gec_chart("GEC-12 North Abutment, HP 12x74 (Table D-6) against the engine", published, rows)
    layers = [("1, silty fine sand, φ 33°", 0, 20), ("2, medium dense sand, φ 36°", 20, 45),
              ("3, dense gravel, φ 36° shaft / 40° toe", 45, 92)]
    g2 = gain(rows, 25, 44, False) / gain(rows, 25, 44, True)
    g3 = gain(rows, 50, 91, False) / gain(rows, 50, 91, True)
    g1 = gain(rows, 6, 19, False) / gain(rows, 6, 19, True)
    at_long, at_short = alpha_t_33(45), alpha_t_33(20)
    toe5 = [r for r in rows if r[0] == 5][0]
    short_toe = short.toe[short.tip]
    pub5 = [r for r in published if r[0] == 5][0][2]
    worst = worst_window(rows)
    out.append(f"""## 4. FHWA GEC-12 North Abutment: HP 12x74 in sand and gravel, capacity against depth

**What it checks.** The FHWA method in cohesionless soil: Nordlund shaft resistance of an H-pile and the
FHWA toe αt N'q σ'v limited by qL, as a table of shaft, toe and total against penetration (GEC-12, 2016,
Appendix D, Table D-6, 96 rows, computed by FHWA's program).

**Runs.** Soil entered from the original ground (σ'v = 0.525 ksf at the footing, as the published toe
shows) with a zero friction length of 5 ft; engine depths are read 5 ft deeper than the table's. The
water table 10 ft below the footing and the effective unit weights are reconstructed from the boring's
stress steps, and the box of the standard HP 12x74 (12.1 × 12.2 in, not printed in the appendix) gives the
perimeter 48.6 in and the toe area 147.6 in², the area the published clay toes of the same manual imply.
Two runs, as the case needs: `validation/{name}-shaft.in`
(tip area 21.8 in², the steel area, which the engine also takes as the displaced volume V = 0.151 ft³/ft;
Layer 3 φ 36°) gives the shaft, `{name}-toe.in` (tip area 147.6 in², the box; Layer 3 φ 40°) gives the toe;
engine total = shaft of the one + toe of the other. Layer 3 is carried below the rock at 92 ft (an
assumption: the engine needs soil two diameters below the tip). `{name}-toe-10ft.in` is the toe run with
the tip 5 ft below the footing. Compared at every whole-foot row.

![North Abutment: published and engine shaft, toe and total against depth](validation/gec12-north-abutment.svg)

Ratio engine / published per layer (the toe ratio leaves out the rows within 1.5 diameters of a step of
the published toe or of the table's top, where the engine's tip averaging applies, item 4):

{layer_summary(rows, layers)}

**Why the numbers differ.**

1. *Kδ between the displaced-volume charts (shaft, all layers).* The engine interpolates Kδ linearly in V
   between the FHWA charts for V = 0.1 and 1.0 ft³/ft; FHWA practice, and the published program,
   log-linearly. For V = 0.151 ft³/ft: {kdelta_text(36)}; {kdelta_text(33)}. The unit shaft resistance is
   proportional to Kδ, all else being the same rule: the engine's shaft gained from 25 to 44 ft (Layer 2,
   φ 36°) is {g2:.3f} of the published, from 50 to 91 ft (Layer 3, φ 36°) {g3:.3f}, from 6 to 19 ft
   (Layer 1, φ 33°) {g1:.3f}.
2. *Start of friction at the footing.* The node at the zero friction length gets its full unit friction and
   the increment above it carries half, so the engine's shaft starts about half a foot of friction ahead of
   the table: {num(shaft.at("shaft", 5.0), 2)} kips at the footing, where the table has 0.0 (ratios above 1 in
   the first feet; {num(shaft.at("shaft", 5.0) / (shaft.at("friction", 5.0) * H_PERIMETER_FT), 2)} ft of the
   footing node's unit friction).
3. *αt from the pile as entered (toe, Layer 1).* The engine reads the Nordlund toe factor αt at the embedment
   ratio of the pile it is given, L/D = 97 / {H_DIAMETER_FT:.3f} = {97 / H_DIAMETER_FT:.0f} (the r = 45 curve) at every
   node of the table; the published program uses each depth's own ratio (below 20 in Layer 1). At φ 33°
   αt = {at_long:.4f} against {at_short:.4f}: ratio {at_long / at_short:.3f}; the engine's toe at 5 ft is
   {toe5[5] / toe5[2]:.3f} of the published. With the tip put at 5 ft below the footing
   (`{name}-toe-10ft.in`, L/D = {10 / H_DIAMETER_FT:.1f}, the r = 20 curve) the engine's toe at its tip is
   {num(short_toe, 1)} kips against the published {pub5:g} (ratio {short_toe / pub5:.3f}). In Layer 2 (φ 36°, where
   the curves for r = 20 and 45 differ by 1 %: 0.693 against 0.687) the toe agrees within 1 %; in Layer 3
   (φ 40°: above 36.5° the curves coincide) and where qL governs (51.3, 155.4 and 428.1 kips) it agrees to
   the printed digit.
4. *Tip averaging near the steps (toe).* The engine averages the toe over 1.5 diameters
   ({H_WINDOW_FT:.2f} ft) above and below the tip; the published toe steps at 20 and 45 ft. Averaged over the
   same window, the published toe gives the engine's value: largest departure at {worst[0]:g} ft, engine
   {num(worst[5], 1)} against {num(worst[7], 1)} kips ({worst[5] / worst[7]:.3f}), see the full table.

**What to expect from the engine:** a Nordlund shaft about {1 - g2:.0%} below FHWA's program for an H-pile
(V = 0.151 ft³/ft) because of the linear Kδ interpolation, and a toe equal to the program's where the
friction angle is 36.5° or more or qL governs. Largest difference left: shaft ratio {g3:.3f} in Layer 3
(Kδ interpolation, item 1); toe {toe5[5] / toe5[2]:.3f} in Layer 1 (αt, item 3).

<details><summary>Every whole-foot row: published beside the engine</summary>

{full_table(rows)}

</details>
""")
    summary = {"case": "4. GEC-12 North Abutment (sand)", "published": "Table D-6, 96 rows",
               "engine": f"total at 91 ft {num([r for r in rows if r[0] == 91][0][6], 1)} kips "
                         f"(published {[r for r in rows if r[0] == 91][0][3]:g})",
               "ratio": f"shaft {g3:.3f}; toe 1.000 in Layers 2 and 3 away from steps",
               "left": f"shaft {g3:.3f}: Kδ linear in V, not log-linear; Layer 1 toe "
                       f"{toe5[5] / toe5[2]:.3f}: αt at the entered pile's L/D"}
    return summary, chart


def clay_adhesion_rows(rows: list, shaft: Table, capped: Table, sublayers: list, offset: float,
                       offset_top: float = -1.0) -> list:
    """Per clay sublayer (top, bottom, su below the cap): the published
    adhesion from the shaft gained inside the sublayer, the engine's unit
    friction at its middle and alpha, and the sublayer's shaft gain."""
    published = {r[0]: r[1] for r in rows}
    out = []
    for top, bottom, su in sublayers:
        # Inside the sublayer; below a first foot at the cap, whose friction
        # follows the rule for clay at the ground surface.
        a, b = (top + 2 if top == offset_top else top + 1), bottom - 1
        pub_gain = published[b] - published[a]
        ca = pub_gain / (b - a) / H_PERIMETER_FT
        mid = (top + bottom) // 2
        f = shaft.at("friction", mid + offset)
        eng_gain = shaft.at("shaft", b + offset) - shaft.at("shaft", a + offset)
        cap_gain = capped.at("shaft", b + offset) - capped.at("shaft", a + offset)
        out.append((f"{top:g} – {bottom:g}", f"{su:.2f}", f"{ca:.3f}", f"{ca / su:.3f}", f"{f:.3f}",
                    f"{f / su:.3f}", f"{eng_gain / pub_gain:.3f}", f"{cap_gain / pub_gain:.3f}"))
    return out


ADHESION_HEADER = ["sublayer below the cap (ft)", "su (ksf)", "published adhesion (ksf)", "published α",
                   "engine α su at mid-layer (ksf)", "engine α", "shaft gain, engine / published",
                   "the same, published adhesion put in"]


def case_pier2(out: list) -> tuple:
    name = "gec12-pier2-hp12x74"
    published = published_table(name)
    shaft, toe = Table(run(name + "-shaft"), "FHWA"), Table(run(name + "-toe"), "FHWA")
    capped = Table(run(name + "-shaft-published-adhesion"), "FHWA")
    rows = gec_rows(published, shaft, toe, 10.0)
    chart = gec_chart("GEC-12 Pier 2, HP 12x74 (Table D-51) against the engine", published, rows)
    sus = [3.10, 3.21, 3.25, 3.30, 3.34, 3.40]
    sublayers = [(10 + 5 * i, 15 + 5 * i, s) for i, s in enumerate(sus)]
    adhesion = clay_adhesion_rows(rows, shaft, capped, sublayers, 10.0)
    layers = [("2, extremely dense gravel, φ 36° / 43°", 0, 10), ("3, very stiff clay, 6 sublayers", 10, 40),
              ("4, hard gravel, φ 36° / 38°", 40, 60)]
    clay_ratio = gain(rows, 11, 39, False) / gain(rows, 11, 39, True)
    clay_capped = (capped.at("shaft", 49) - capped.at("shaft", 21)) / gain(rows, 11, 39, True)
    g4 = gain(rows, 41, 59, False) / gain(rows, 41, 59, True)
    g2 = gain(rows, 2, 9, False) / gain(rows, 2, 9, True)
    total59 = [r for r in rows if r[0] == 59][0]
    capped59 = capped.at("shaft", 69) + toe.at("toe", 69)
    worst = worst_window(rows)
    out.append(f"""## 5. FHWA GEC-12 Pier 2: HP 12x74 through gravel, very stiff clay and gravel

**What it checks.** The FHWA method in a layered profile: Nordlund shaft and FHWA toe in two gravel layers
(separate shaft and toe friction angles), α-method shaft and 9 su toe in six clay sublayers (GEC-12, 2016,
Appendix D, Table D-51, 70 rows, pre-scour, computed by FHWA's program).

**Runs.** Soil from the original ground, 10 ft above the cap with 43 pcf (σ'v = 0.43 ksf at the cap, as the
published toe requires; a modelling choice), zero friction length 10 ft; engine depths read 10 ft deeper.
`validation/{name}-shaft.in` (tip area 21.8 in², gravels φ 36°) gives the shaft, `{name}-toe.in` (tip area
147.6 in², gravel φ 43° above and 38° below the clay) the toe; `{name}-shaft-published-adhesion.in` is the
shaft run with each clay sublayer's published adhesion entered as its maximum unit friction. Layer 4 is
carried below the rock at 60 ft (an assumption); the 60.01-ft row (the pile on rock) is outside the
comparison.

![Pier 2: published and engine shaft, toe and total against depth](validation/gec12-pier2.svg)

{layer_summary(rows, layers)}

**Why the numbers differ.**

1. *Clay: a different adhesion chart.* The published program uses the adhesion chart of the FHWA α-method
   in GEC-12 (2016). The engine uses Tomlinson's three families and, the clay lying below gravel, the family
   for clay below sand or gravel, whose α is 1 for the first ten diameters and falls with the penetration
   ratio. Shaft gained in the clay (11 to 39 ft): engine / published {clay_ratio:.3f}. Per sublayer:

{md_table(ADHESION_HEADER, adhesion)}

   With the published adhesion put in as the maximum unit friction, the engine's clay shaft gain is
   {clay_capped:.3f} of the published: the rest of the rule agrees.
2. *Gravels: Kδ linear in V* (as at the North Abutment): {kdelta_text(36)}; shaft gained 2 to 9 ft
   {g2:.3f}, 41 to 59 ft {g4:.3f} of the published. As there, the increment above the cap carries half the
   cap node's friction: {num(shaft.at("shaft", 10.0), 2)} kips at the cap, where the table has 0.0.
3. *Toe.* Clay: both 9 su At, agreeing to the printed digit away from the steps. Gravel: φ 43° and 38° lie
   above 36.5°, where αt does not depend on the embedment ratio, and qL governs from 45 ft; the toe agrees.
   Near the steps (10 and 40 ft, and the small ones between clay sublayers) the engine averages over {H_WINDOW_FT:.2f} ft above and below; averaged
   over that window the published toe gives the engine's value (largest departure at {worst[0]:g} ft:
   {num(worst[5], 1)} against {num(worst[7], 1)} kips, {worst[5] / worst[7]:.3f}). The 1-ft row's window
   reaches above the cap, into the soil entered for the overburden.

**What to expect from the engine:** in clay below sand or gravel, the Tomlinson family for that case, here up
to {max(float(a[6]) for a in adhesion):.1f} times the shaft of GEC-12's adhesion chart; the total at 59 ft is
{num(total59[6], 1)} kips against the published {total59[3]:g} ({total59[6] / total59[3]:.3f}), and
{num(capped59, 1)} kips ({capped59 / total59[3]:.3f}) with the published adhesion put in. The engine keeps the
three families because its FHWA clay rule is defined by them; an engineer who wants GEC-12's adhesion can
enter it as the maximum unit friction, as done here. Largest difference left: the clay shaft (item 1); in
the gravels, shaft {g4:.3f} (item 2).

<details><summary>Every whole-foot row: published beside the engine</summary>

{full_table(rows)}

</details>
""")
    summary = {"case": "5. GEC-12 Pier 2 (gravel, clay)", "published": "Table D-51, 70 rows",
               "engine": f"total at 59 ft {num(total59[6], 1)} kips (published {total59[3]:g})",
               "ratio": f"clay shaft {clay_ratio:.2f}; gravel shaft {g4:.3f}; toe 1.000 away from steps",
               "left": f"clay shaft {clay_ratio:.2f}: Tomlinson clay-below-gravel α against GEC-12's adhesion "
                       f"chart ({clay_capped:.3f} with that adhesion put in)"}
    return summary, chart


def case_south_abutment(out: list) -> tuple:
    name = "gec12-south-abutment-hp12x74"
    published = published_table(name)
    table = Table(run(name), "FHWA")
    capped = Table(run(name + "-published-adhesion"), "FHWA")
    rows = gec_rows(published, table, table, 0.0)
    chart = gec_chart("GEC-12 South Abutment, HP 12x74 (Table D-100) against the engine", published, rows)
    sus = [0.66, 0.68, 0.70, 0.72, 1.79, 1.83, 1.93, 2.00, 3.11, 3.19, 3.30, 3.36, 3.39, 3.50, 3.55,
           3.58, 3.60, 3.65]
    sublayers = [(5 * i, 5 * i + 5 if i < 17 else 90, s) for i, s in enumerate(sus)]
    adhesion = clay_adhesion_rows(rows, table, capped, sublayers, 0.0, offset_top=0.0)
    layers = [("1, su 0.66 – 0.72 ksf", 0, 20), ("2, su 1.79 – 2.00 ksf", 20, 40),
              ("3, su 3.11 – 3.65 ksf", 40, 90)]
    row90 = [r for r in rows if r[0] == 90][0]
    cap90 = capped.at("shaft", 90.0)
    l3 = gain(rows, 41, 89, False) / gain(rows, 41, 89, True)
    l3c = (capped.at("shaft", 89) - capped.at("shaft", 41)) / gain(rows, 41, 89, True)
    l1 = gain(rows, 1, 19, False) / gain(rows, 1, 19, True)
    worst = worst_window(rows)
    out.append(f"""## 6. FHWA GEC-12 South Abutment: HP 12x74 in 91 ft of clay (18 sublayers)

**What it checks.** The FHWA α-method shaft of an H-pile over 18 clay sublayers (su 0.66 to 3.65 ksf) and
the clay toe 9 su At (GEC-12, 2016, Appendix D, Table D-100, 110 rows; its 91.25-ft rock-toe row is a hand
calculation and outside the comparison).

**Runs.** `validation/{name}.in`: soil entered from the cap (depths as in the table), each sublayer a pair of
records, tip area 147.6 in² (the box; in clay the tip area does not enter the shaft), the last sublayer
carried below the rock at 91 ft (an assumption). `{name}-published-adhesion.in`: each sublayer's published
adhesion entered as its maximum unit friction.

![South Abutment: published and engine shaft, toe and total against depth](validation/gec12-south-abutment.svg)

{layer_summary(rows, layers)}

**Why the numbers differ.**

1. *Adhesion chart and case.* The published program uses GEC-12's adhesion chart (constant adhesion
   above su ≈ 3.1 ksf: every foot of Layer 3 adds 5.1 kips). The engine uses Tomlinson's three families and
   chooses the family from the soil above the first clay increment: soft clay (su below 0.8 ksf) at the top,
   so the soft-clay-above family for the whole pile, the stiff clay of Layers 2 and 3 included. Its α is lower
   than the published in Layers 1 and 2 (su up to 2 ksf) and higher in the stiff clay of Layer 3 (the first
   foot below the cap, at the top of the engine's soil, takes the rule for clay at the ground surface,
   {table.friction[1]:.3f} ksf; the first sublayer's gain is counted from 2 ft):

{md_table(ADHESION_HEADER, adhesion)}

   Shaft gained 1 to 19 ft: engine / published {l1:.3f}; 41 to 89 ft: {l3:.3f}. With the published adhesion
   put in as the maximum unit friction (it can only lower the engine's friction), Layer 3 agrees
   ({l3c:.3f}); Layers 1 and 2, where the engine's α is the lower, keep their difference.
2. *Toe.* Both take 9 su At: the toe agrees to the printed digit away from the steps. Within
   {H_WINDOW_FT:.2f} ft of a sublayer change the engine averages over its window; averaged the same way the
   published toe gives the engine's value (largest departure at {worst[0]:g} ft: {num(worst[5], 2)} against
   {num(worst[7], 2)} kips, {worst[5] / worst[7]:.3f}). The 1-ft row's window reaches above the cap, where the
   engine has no soil.
3. *Published anomalies.* The 0.01-ft row already shows 0.02 kips of shaft, and the shaft grows by only
   0.10 kips from 90 to 91 ft where every other foot of Layer 3 adds 5.1 kips: the comparison of the shaft
   ends at 90 ft.

**What to expect from the engine:** for a soft clay crust over stiff clay, the soft-clay-above Tomlinson
family all the way down, which gives a shaft below GEC-12's chart near the top and above it in the stiff clay;
at 90 ft the engine's shaft is {num(row90[4], 1)} kips against the published {row90[1]:g}
({row90[4] / row90[1]:.3f}), {num(cap90, 1)} kips ({cap90 / row90[1]:.3f}) with the published adhesion put in.
Largest difference left: the shaft, ratio {min(r[4] / r[1] for r in rows if 0 < r[0] <= 90):.3f} to
{max(r[4] / r[1] for r in rows if 0 < r[0] <= 90):.3f} (item 1).

<details><summary>Every whole-foot row: published beside the engine</summary>

{full_table(rows, 2)}

</details>
""")
    summary = {"case": "6. GEC-12 South Abutment (clay)", "published": "Table D-100, 110 rows",
               "engine": f"shaft at 90 ft {num(row90[4], 1)} kips (published {row90[1]:g})",
               "ratio": f"shaft {row90[4] / row90[1]:.3f} at 90 ft; toe 1.000 away from steps",
               "left": f"shaft {min(r[4] / r[1] for r in rows if 0 < r[0] <= 90):.2f} to "
                       f"{max(r[4] / r[1] for r in rows if 0 < r[0] <= 90):.2f}: Tomlinson soft-clay-above α "
                       "against GEC-12's adhesion chart"}
    return summary, chart


# --- the document -----------------------------------------------------------

def build() -> dict:
    """The document and the charts, by path relative to the project root."""
    sections: list = []
    summaries = [case_api_open_pipe(sections), case_fhwa_closed_pipe(sections)]
    charts = {}
    summary, charts["load-test-ltn13.svg"] = case_load_test(sections)
    summaries.append(summary)
    summary, charts["gec12-north-abutment.svg"] = case_north_abutment(sections)
    summaries.append(summary)
    summary, charts["gec12-pier2.svg"] = case_pier2(sections)
    summaries.append(summary)
    summary, charts["gec12-south-abutment.svg"] = case_south_abutment(sections)
    summaries.append(summary)

    overview = md_table(["case", "published", "engine", "ratio engine / published",
                         "largest difference left and its reason"],
                        [(s["case"], s["published"], s["engine"], s["ratio"], s["left"]) for s in summaries])
    document = f"""# Validation: the engine's numbers beside published ones

This document sets the engine's results beside six published sets of numbers: two worked hand
calculations, a measured static load test and three capacity-versus-depth tables of an FHWA manual's design
examples. For every difference that is not rounding it says which part of the method causes it and shows
the number that proves it, mostly by running the engine once more with the published intermediate value
put in where the input format allows.

It is generated: `validation/make_report.py` runs the inputs in `validation/` through the engine's Python
package and writes this file and the charts in `docs/validation/`; the test `ValidationReport` regenerates
both and fails when they differ from what is committed, so a change of the engine that moves a validated
number shows up in review. Do not edit it by hand (see the README on regenerating it).

Conventions: ratio = engine / published. The three GEC-12 tables are compared at their whole-foot rows,
where the engine's nodes lie (1-ft increments); their rows at x.01 and x.99 ft, which mark the published
layer changes, are drawn in the charts. Each section names its source and the input files it runs, and
says which inputs are not printed in the source but reconstructed from its printed numbers (water tables,
unit weights, the H-pile's box dimensions). The engine is never tuned to a published number: where the two differ by design the
section says what to expect from the engine.

## Summary

{overview}

""" + "\n".join(sections)
    files = {"docs/validation.md": document}
    files.update({f"docs/validation/{k}": v for k, v in charts.items()})
    return files


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    args = parser.parse_args()
    files = build()
    if not args.check:
        CHARTS.mkdir(parents=True, exist_ok=True)
        for path, text in files.items():
            (ROOT / path).write_text(text, encoding="utf-8")
            print(f"wrote {path}")
        return 0
    failed = False
    for path, text in files.items():
        target = ROOT / path
        old = target.read_text(encoding="utf-8") if target.exists() else ""
        if old != text:
            failed = True
            print(f"{path} differs from the regenerated text:")
            diff = difflib.unified_diff(old.splitlines(), text.splitlines(), "committed", "regenerated",
                                        lineterm="", n=1)
            for i, line in enumerate(diff):
                if i == 60:
                    print("...")
                    break
                print(line)
    if failed:
        print("A validated number moved. If the change of the engine is meant, regenerate with "
              "validation/make_report.py, explain the moved numbers in docs/validation.md's text if "
              "needed, and commit the result.")
        return 1
    print(f"{len(files)} files agree with the engine")
    return 0


if __name__ == "__main__":
    sys.exit(main())
