#!/usr/bin/python3
"""Differential check of the capacity result tables: engine against the
reference calculation (soil_methods.py / api_capacity.py).

Generates random valid input data files (reproducible from the seed and the
case number), runs the engine's command line on each, runs the reference on
the same input and compares, as printed text and field by field:

  * every row of every capacity result table of the report (GENERAL METHOD,
    FED. HWY., ARMY CORPS, LAMBDA 2, API RP-2A);
  * the header record of the plot file and every plot row of those tables.

A field that differs where the reference finds the printed value within
1e-6 of a rounding tie is not counted as a failure when the engine printed
the other rounding; those are listed separately.

Usage:
  differential.py [-n N] [--seed S] [--zirpo PATH] [--keep DIR]
                  [--case K] [--reference-only] [--write-only] [--quiet]

  -n N              number of cases (default 20)
  --seed S          seed (default 1); case k uses its own generator seeded
                    from "S:k", so one case can be rerun alone with --case
  --case K          run case K only (of the same seed)
  --zirpo PATH      engine command line (default build/release/zirpo)
  --keep DIR        folder for the input files of the cases that differ or
                    fail (default differential-kept in the current folder);
                    with --write-only every generated input goes there
  --reference-only  no engine: run every generated input through the
                    reference and check that it runs and prints the tables
  --write-only      only write the generated inputs to the --keep folder
  --max-lines M     differences listed per case (default 12)

Output: one block per case that differs (case, seed, kept input, table,
node, field, engine text, reference text), the tie differences, and the
final line "N passed, M failed".
"""

import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import api_capacity as ac  # noqa: E402
import soil_methods as sm  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_ZIRPO = os.path.join(ROOT, "build", "release", "zirpo")
EMPTY_CPT = "0 0\n"


# ------------------------------------------------------------ input writer

def num(v, places=4):
    """A real value as the input file takes it: integral values without a
    decimal point, others with at most `places` decimals; text as given."""
    if isinstance(v, str):
        return v
    if isinstance(v, int):
        return str(v)
    r = round(v, places)
    if r == int(r):
        return str(int(r))
    text = ("%." + str(places) + "f") % r
    return text.rstrip("0").rstrip(".")


class Writer:
    """Free-format records, sometimes with commas, a comment after the last
    value, or a record spread over two lines."""

    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.commas = rng.random() < 0.15
        self.comments = rng.random() < 0.3

    def text(self, line):
        self.lines.append(line)

    def record(self, values, comment=None, split=False):
        items = [num(v) for v in values]
        sep = ", " if self.commas else " "
        if split and len(items) > 3:
            cut = self.rng.randint(1, len(items) - 1)
            self.lines.append(sep.join(items[:cut]))
            self.lines.append(sep.join(items[cut:]))
            return
        line = sep.join(items)
        if comment and self.comments:
            line = line.ljust(30) + " " + comment
        self.lines.append(line)

    def result(self):
        return "\n".join(self.lines) + "\n"


# ------------------------------------------------------------ generator

def choose(rng, *weighted):
    """choose(rng, (weight, value), ...)"""
    total = sum(w for w, _ in weighted)
    x = rng.random() * total
    for w, v in weighted:
        x -= w
        if x < 0:
            return v
    return weighted[-1][1]


def pile_geometry(rng, si, ptype):
    """(perimeter, tip area, OD, ID, modulus, taper, tip condition) in the
    units of the input (in, in2, psi / mm, m2, kPa)."""
    inch = 25.4 if si else 1.0
    P = At = 0.0
    ID = 0.0
    taper = 0.0
    tip = rng.randint(0, 1)
    steel = 200000000 if si else 29000000
    concrete = 30000000 if si else 4200000
    timber = 11000000 if si else 1600000
    if ptype == 1:
        OD = rng.choice([10.75, 12.75, 16, 18, 20, 24, 30, 36])
        wall = rng.choice([0.375, 0.5, 0.625, 0.75, 1.0])
        ID = OD - 2 * wall
        tip = 0 if rng.random() < 0.7 else 1
        if rng.random() < 0.1:
            ID = 0.0  # solid steel section
        E = steel
    elif ptype == 2:
        OD = rng.choice([10, 12, 13, 14, 16])
        E = timber
    elif ptype == 3:
        if rng.random() < 0.6:
            B = rng.choice([12, 14, 16, 18, 20, 24])  # square, by perimeter
            P = 4 * B
            At = B * B
            OD = 0.0
        else:
            OD = rng.choice([16, 24, 36, 54])
            if OD >= 36 and rng.random() < 0.6:
                ID = OD - 2 * rng.choice([5, 6])  # cylinder pile
        E = concrete
    elif ptype == 4:
        OD = rng.choice([12, 14, 16, 18])
        taper = choose(rng, (2, 0.0), (1, rng.choice([0.1, 0.2, 0.3])))
        E = concrete
    elif ptype == 5:
        OD = rng.choice([14, 16, 18])
        taper = rng.choice([0.2, 0.3, 0.4, 0.5, 0.6])
        E = concrete
    elif ptype == 6:
        d, bf, area = rng.choice([(9.99, 10.225, 15.5), (11.78, 12.045, 15.5),
                                  (13.61, 14.585, 21.4), (13.83, 14.695, 26.1),
                                  (12.28, 12.295, 24.6)])
        P = 2 * (d + bf)
        At = d * bf if rng.random() < 0.6 else area  # box or steel area
        OD = 0.0
        E = steel
    else:
        OD = rng.choice([12, 14, 16, 18])
        taper = rng.choice([0.14, 0.25, 0.33, 0.5])
        E = steel
    if si:
        P = round(P * inch, 1)
        OD = round(OD * inch, 1)
        ID = round(ID * inch, 1)
        At = round(At * 0.00064516, 5)  # in2 -> m2
    else:
        P = round(P, 3)
        At = round(At, 3)
    if rng.random() < 0.2:
        E = "%.4ge%d" % (E / 10 ** int(math.log10(E)), int(math.log10(E)))
    return P, At, OD, ID, E, taper, tip


def layer_values(rng, si, kind, user):
    """Top and bottom values of one layer's 19 properties (as written in the
    file: psf / kPa, blow count of sand in the ninth position)."""
    g_dry = (16.0, 20.5) if si else (105.0, 130.0)
    g_sub = (7.0, 11.5) if si else (45.0, 70.0)
    stress = 47.88 if si else 1000.0  # ksf -> file unit

    def pair(lo, hi, ratio=(0.6, 1.8)):
        a = rng.uniform(lo, hi)
        return a, a * rng.uniform(*ratio)

    top = [0.0] * 20
    bot = [0.0] * 20
    top[1] = bot[1] = kind
    dry = rng.random() < 0.4
    g = rng.uniform(*(g_dry if dry else g_sub))
    top[3] = round(g, 1)
    bot[3] = round(g * rng.uniform(0.95, 1.05), 1)
    if kind == 1:
        k = choose(rng, (1, 0.0), (3, round(rng.uniform(0.5, 1.5), 2)))
        top[2] = bot[2] = k
        if rng.random() < 0.25:
            # friction angle from the blow count
            a, b = pair(5, 50, (0.7, 1.6))
            top[9], bot[9] = round(a), round(b)
        else:
            a = rng.uniform(26, 40)
            top[4] = round(a, 1)
            bot[4] = round(min(42.0, a + rng.uniform(-2, 3)), 1)
            if rng.random() < 0.4:
                top[9] = bot[9] = rng.randint(8, 40)
        if rng.random() < 0.3:
            top[5] = round(rng.uniform(8, 40), 1)
            bot[5] = round(top[5] * rng.uniform(0.9, 1.3), 1)
        fm = choose(rng, (3, "none"), (2, "value"), (2, "table"), (1, "huge"))
        if fm == "value":
            top[6] = bot[6] = round(rng.uniform(1.0, 3.0) * stress, 0)
        elif fm == "table":
            top[6] = bot[6] = 9999
        elif fm == "huge":
            top[6] = bot[6] = 9999999
        qm = choose(rng, (3, "none"), (2, "value"), (1, "huge"))
        if qm == "value":
            top[7] = bot[7] = round(rng.uniform(40, 250) * stress, 0)
        elif qm == "huge":
            top[7] = bot[7] = 9999999
    else:
        top[2] = bot[2] = round(rng.uniform(0.6, 1.2), 2)
        if kind == 3:
            a = rng.uniform(22, 32)
            top[4], bot[4] = round(a, 1), round(a + rng.uniform(0, 2), 1)
        if rng.random() < 0.2:
            # undrained strength from the cone resistance
            a, b = pair(8.0, 60.0)
            top[12], bot[12] = round(a * stress, 0), round(b * stress, 0)
        else:
            a, b = pair(0.2, 4.0)
            top[8], bot[8] = round(a * stress, 1), round(b * stress, 1)
            top[9] = round(top[8] * rng.uniform(0.3, 1.0), 1)
            bot[9] = round(bot[8] * rng.uniform(0.3, 1.0), 1)
        top[10] = bot[10] = round(rng.uniform(1.0, 4.0), 2)
        if rng.random() < 0.3:
            top[6] = bot[6] = round(rng.uniform(0.5, 3.0) * stress, 0)
        if rng.random() < 0.3:
            top[7] = bot[7] = round(rng.uniform(10, 60) * stress, 0)
    top[11] = bot[11] = round(rng.uniform(8, 45), 1)
    if kind == 1 and rng.random() < 0.3:
        top[12] = bot[12] = round(rng.uniform(50, 300) * stress, 0)
    if user:
        a, b = pair(0.2, 2.0)
        top[13], bot[13] = round(a * stress, 0), round(b * stress, 0)
        a, b = pair(5.0, 150.0)
        top[14], bot[14] = round(a * stress, 0), round(b * stress, 0)
    top[15] = bot[15] = choose(rng, (2, 1), (2, round(rng.uniform(0.6, 1.0), 2)))
    top[16] = bot[16] = choose(rng, (2, 1), (2, round(rng.uniform(0.6, 1.0), 2)))
    # property 17: tip reference movement (in / mm); 1, 2 or 3 (1000 to
    # 3999 mm in SI) also selects a Tomlinson case
    mm = 1000.0 if si else 1.0
    p17 = choose(rng, (1, 0.0), (3, rng.choice([0.1, 0.2, 0.4, 0.5])),
                 (3, rng.choice([1, 1.5, 2, 2.5, 3, 3.7])), (1, rng.choice([4, 4.5, 6])))
    top[17] = bot[17] = round(p17 * mm, 1)
    if rng.random() < 0.2:
        bot[17] = round(rng.choice([0.4, 1, 2, 3]) * mm, 1)
    top[18] = bot[18] = round(rng.choice([0.1, 0.15, 0.2]) * (25.4 if si else 1.0), 2)
    top[19] = bot[19] = rng.choice([0.7, 0.8, 0.9, 1.0])
    return top, bot


def generate(rng):
    """One random valid input data file; returns (text, summary)."""
    si = rng.random() < 0.5
    unit = 2 if si else 1
    ft = 0.3048 if si else 1.0  # file length unit per ft
    small = 1000.0 if si else 12.0  # small unit per length unit
    ptype = choose(rng, (3, 1), (1, 2), (1, 3), (1, 4), (1, 5), (1, 6), (1, 7))
    P, At, OD, ID, E, taper, tip = pile_geometry(rng, si, ptype)
    D_small = P / 3.1416 if P > 1e-10 else OD
    D = D_small / small  # outside diameter in the length unit
    if P > 1e-10:
        ID = 0.0
    dz = rng.choice([0.25, 0.5, 0.5, 1.0] if si else [0.5, 1.0, 1.0, 2.0])
    L = round(rng.uniform(15, 100) * ft, 1)
    if rng.random() < 0.4:
        L = round(L / dz) * dz
    psl = choose(rng, (2, 0.0), (3, round(rng.uniform(0.5, 10) * ft, 1)))
    batter = choose(rng, (3, 0), (1, rng.randint(1, 10)), (1, round(rng.uniform(0.5, 8), 1)))
    cosb = math.cos(3.1415927 * batter / 180)
    # a tapered pile keeps at least 40 % of its diameter at the tip
    while taper > 0 and D - 2 * math.tan(0.01745 * taper) * (psl + L) < 0.4 * D:
        taper = round(taper / 2, 3)
    zfl = choose(rng, (2, 0.0), (1, round(rng.uniform(0.5, 8) * ft, 1)))
    # soil depth: pile tip times cos(batter) plus two diameters plus margin
    need = L * cosb + 2 * D
    deepest = math.ceil((need + 2 * dz + rng.uniform(0.2, 8) * ft) / dz) * dz
    while int(deepest / dz + 1e-6) >= 500:
        dz *= 2
        deepest = math.ceil((need + 2 * dz) / dz) * dz
    user = rng.random() < 0.6
    # layers
    nlayers = rng.randint(1, 5)
    z_last = deepest + choose(rng, (2, 0.0), (1, round(rng.uniform(1, 20) * ft, 1)))
    cuts = set()
    tries = 0
    while len(cuts) < nlayers - 1 and tries < 100:
        tries += 1
        c = rng.uniform(0.05, 0.95) * z_last
        c = round(c / dz) * dz if rng.random() < 0.7 else round(c, 2)
        if all(abs(c - x) >= 3 * dz for x in cuts | {0.0, z_last}):
            cuts.add(c)
    bounds = [0.0] + sorted(cuts) + [z_last]
    first = choose(rng, (3, 1), (2, 2), (1, 3))
    records = []
    kind = first
    previous_kind = None
    paired = rng.random() < 0.6
    for li in range(len(bounds) - 1):
        top, bot = layer_values(rng, si, kind, user)
        # a soil change is a pair of records at one depth; a layer of the
        # same kind may continue from the bottom record of the one above
        if paired or kind != previous_kind:
            records.append((bounds[li], top))
        else:
            # the interval from the record above reads both records: keep
            # "no limit" (0) from being interpolated with a limit
            bot[6], bot[7] = records[-1][1][6], records[-1][1][7]
        records.append((bounds[li + 1], bot))
        previous_kind = kind
        kind = rng.choice([k for k in (1, 2, 3) if k != kind] + [kind] * 2)
    if rng.random() < 0.2 and len(records) >= 2:
        # a record less than one increment below another (moved by the
        # adjustment to the increment length)
        i = rng.randrange(0, len(records) - 1)
        z0 = records[i][0]
        z1 = records[i + 1][0]
        extra = round(z0 + rng.uniform(0.1, 0.9) * dz, 3)
        if z1 - extra >= 2 * dz:
            records.insert(i + 1, (extra, list(records[i][1])))
    # options
    loading = choose(rng, (2, 2), (1, 1))
    rt = round(rng.uniform(0.5, 1.0), 2) if loading == 1 else choose(rng, (4, 1.0), (1, 0.8))
    plug = choose(rng, (2, 0), (1, 1), (1, 2))
    crit = rng.randint(0, 2)
    crit_depth = round(rng.uniform(2, 15) * ft, 1) if crit == 2 else (
        round(rng.uniform(0, 20) * ft, 1) if crit == 1 and rng.random() < 0.5 else 0.0)
    area_option = choose(rng, (6, 0), (3, 1), (1, 2))
    if si:
        area = round(rng.uniform(0.005, 0.2), 4)
    else:
        area = round(rng.uniform(10, 300), 1)
    switches = [1, 1, 1, rng.randint(0, 1), 1] + [rng.randint(0, 1) for _ in range(4)]
    lt_method = rng.randint(1, 5)
    p_interval = rng.randint(1, 7)
    enh_len, enh_id = 0.0, 0.0
    if ptype == 1 and ID > 0 and rng.random() < 0.25:
        enh_len = round(rng.uniform(1, 6) * ft, 1)
        enh_id = choose(rng, (1, 0.0), (2, round(ID - 2 * (12.7 if si else 0.5), 1)))

    w = Writer(rng)
    w.text("DIFFERENTIAL CASE %s PILE TYPE %d" % ("SI" if si else "ENGLISH", ptype))
    w.text("GENERATED")
    w.text("RANDOM INPUT")
    w.record([unit, p_interval, len(records), tip], "units, print interval, records, tip")
    w.record([float(P), float(At), float(OD), float(ID), E, L + psl, psl],
             "P, tip area, OD, ID, E, TL, PSL")
    w.record([enh_len, float(enh_id), float(batter)], "enhanced end, its ID, batter")
    w.record([zfl, dz, ptype, float(taper), lt_method, 0, rng.randint(0, 1)],
             "ZFL, dz, type, taper, method, CPT, factored")
    w.record(switches, "method switches")
    w.record([deepest, area], "deepest soil, cross-section area")
    for z, p in records:
        w.record([z] + p[1:6])
        w.record(p[6:20], split=rng.random() < 0.1)
    if rng.random() < 0.1:
        depths = sorted(round(rng.uniform(0.1, 0.9) * L, 1) for _ in range(rng.randint(1, 3)))
        w.record([1])
        w.record([len(depths)])
        for d in depths:
            w.record([d])
    else:
        w.record([0], "no t-z curve depths")
    w.record([loading, rt], "loading, reduction factor")
    w.record([rng.randint(0, 1), plug, rng.randint(0, 1)], "ICP clay, plug, long pile")
    if area_option == 2:
        pts = [(0.0, area), (round((L + psl) / 2, 1), area), (L + psl, round(area * 0.9, 4))]
        w.record([len(pts), 2])
        for d, a in pts:
            w.record([d, a])
    else:
        w.record([0, area_option], "section points, area option")
    w.record([crit, crit_depth], "critical depth method, depth")
    summary = ("%s type %d %s D=%.3f L=%g PSL=%g batter=%g dz=%g %s plug %d crit %d%s%s"
               % ("SI" if si else "English", ptype, "closed" if tip else "open", D, L, psl,
                  batter, dz, "tension RT %g" % rt if loading == 1 else "compression",
                  plug, crit, " user" if user else "", " API" if switches[3] else ""))
    return w.result(), summary


# ------------------------------------------------------------ reference side

def reference(text):
    """Tables as the reference prints them: header tuple and a list of
    (title, [(node, row fields, plot fields, tie names)])."""
    m = sm.read_model(text, EMPTY_CPT)
    if not m.check_ok or m.ninc > 500:
        raise ValueError("the reference stops this input (Dreq %r, %d increments)"
                         % (m.dreq, m.ninc))
    tables, header = sm.run(m)
    out = []
    for t in tables:
        rows = []
        for j in ac.printed_nodes(m):
            row = [(name, ac.fixed(v, w, d), v, d) for name, v, w, d in sm.row_fields(m, t, j)]
            if sm.has_core(m, t):
                row.insert(-2, ("marker", "*" if t.mark[j] == 2 else " ", None, None))
            plot = [(name, ac.fixed(v, w, d), v, d) for name, v, w, d in sm.plot_fields(t, j)]
            tie = set(name for name, _, _ in sm.ties(m, t, j))
            rows.append((j, row, plot, tie))
        out.append((t.title, rows))
    return header, out, m


def row_spans(names):
    """Column spans of the report row fields, by the row layouts."""
    width = {"L": 7, "V": 7, "Qs": 8, "Qb": 8, "marker": 1, "Qult": 9, "core": 9}
    gap = {"L": 11, "V": 6, "Qs": 6, "Qb": 6, "marker": 0, "core": 3}
    spans = []
    col = 0
    core = "marker" in names
    for name in names:
        if name == "Qult":
            g = 3 if core else 4
        else:
            g = gap[name]
        col += g
        spans.append((name, col, col + width[name]))
        col += width[name]
    return spans


PLOT_SPANS = [("L", 2, 9), ("Qs", 11, 19), ("Qb", 21, 29), ("Qult", 31, 40), ("f", 42, 51)]


# ------------------------------------------------------------ engine side

TITLE_LINES = {
    "* GENERAL METHOD *": "GENERAL METHOD",
    "*  FED. HWY. METHOD  *": "FED. HWY. METHOD",
    "* ARMY CORPS METHOD  *": "ARMY CORPS METHOD",
    "*  LAMBDA 2 METHOD   *": "LAMBDA 2 METHOD",
    "*  API RP-2A (2010)  *": "API RP-2A (2010)",
}


def parse_report(text):
    """[(title, [row lines])] in report order."""
    lines = text.split("\n")
    lines = [ln.rstrip("\r") for ln in lines]
    out = []
    i = 0
    while i < len(lines):
        key = lines[i].strip()
        if key in TITLE_LINES:
            j = i + 1
            seen = 0
            # star line, empty line, two heading lines, units line
            while j < len(lines) and seen < 4:
                if lines[j].strip():
                    seen += 1
                j += 1
            rows = []
            while j < len(lines) and lines[j].strip():
                rows.append(lines[j].rstrip())
                j += 1
            out.append((TITLE_LINES[key], rows))
            i = j
        else:
            i += 1
    return out


def parse_plot(text, tables, rows_per_table):
    lines = text.split("\n")
    header = lines[0].split() if lines else []
    body = lines[1:1 + tables * rows_per_table]
    return header, [ln.rstrip("\r").rstrip() for ln in body]


def run_engine(zirpo, text):
    work = tempfile.mkdtemp(prefix="zirpo-diff-")
    try:
        with open(os.path.join(work, "input.dat"), "w") as f:
            f.write(text)
        with open(os.path.join(work, "cpt.dat"), "w") as f:
            f.write(EMPTY_CPT)
        try:
            p = subprocess.run([zirpo, "run", "--input", "input.dat", "--output", "report.out",
                                "--plot", "plot.plt", "--cpt", "cpt.dat"],
                               cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=120)
        except subprocess.TimeoutExpired:
            return None, "", "", "timed out after 120 s"
        report = plot = ""
        if os.path.exists(os.path.join(work, "report.out")):
            report = open(os.path.join(work, "report.out"), errors="replace").read()
        if os.path.exists(os.path.join(work, "plot.plt")):
            plot = open(os.path.join(work, "plot.plt"), errors="replace").read()
        err = (p.stderr.decode(errors="replace") + p.stdout.decode(errors="replace")).strip()
        return p.returncode, report, plot, err
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ------------------------------------------------------------ comparison

def other_rounding(value, d):
    """The two texts a value at a rounding tie may print as."""
    s = 10 ** d
    lo = math.floor(abs(value) * s) / s
    hi = lo + 1.0 / s
    sign = -1 if value < 0 else 1
    return {format(sign * lo, ".%df" % d), format(sign * hi, ".%df" % d)}


def compare_field(diffs, ties, where, name, eng, ref, value, d, tie_names):
    if eng.strip() == ref.strip():
        return
    item = (where, name, eng.strip(), ref.strip())
    if name in tie_names and value is not None and eng.strip() in other_rounding(value, d):
        ties.append(item)
    else:
        diffs.append(item)


def compare(text, engine_report, engine_plot):
    header, ref_tables, m = reference(text)
    diffs = []
    ties = []
    eng_tables = parse_report(engine_report)
    ref_titles = [t for t, _ in ref_tables]
    eng_titles = [t for t, _ in eng_tables]
    if ref_titles != eng_titles:
        diffs.append(("report", "tables", " / ".join(eng_titles) or "(none)",
                      " / ".join(ref_titles) or "(none)"))
    eng_by_title = {}
    for t, rows in eng_tables:
        eng_by_title.setdefault(t, rows)
    for title, rows in ref_tables:
        erows = eng_by_title.get(title)
        if erows is None:
            continue
        if len(erows) != len(rows):
            diffs.append(("report " + title, "row count", str(len(erows)), str(len(rows))))
        for (j, row, _, tie), eline in zip(rows, erows):
            spans = row_spans([name for name, _, _, _ in row])
            where = "report %s node %d" % (title, j)
            for (name, a, b), (_, rtext, v, d) in zip(spans, row):
                compare_field(diffs, ties, where, name, eline[a:b], rtext, v, d, tie)
            end = spans[-1][2]
            if eline[end:].strip():
                diffs.append((where, "after the last field", eline[end:].strip(), ""))
    # plot file
    N = header[1]
    ph, prows = parse_plot(engine_plot, len(ref_tables), N)
    ref_header = [str(x) for x in header]
    if ph != ref_header:
        diffs.append(("plot header", "record", " ".join(ph), " ".join(ref_header)))
    k = 0
    for title, rows in ref_tables:
        for j, _, plot, tie in rows:
            where = "plot %s node %d" % (title, j)
            if k >= len(prows):
                diffs.append((where, "row", "(missing)", "".join("  " + t for _, t, _, _ in plot)))
                k += 1
                continue
            line = prows[k]
            k += 1
            for (name, a, b), (_, rtext, v, d) in zip(PLOT_SPANS, plot):
                compare_field(diffs, ties, where, name, line[a:b], rtext, v, d, tie)
            if line[PLOT_SPANS[-1][2]:].strip():
                diffs.append((where, "after the last field", line[PLOT_SPANS[-1][2]:].strip(), ""))
    return diffs, ties, header, ref_tables


# ------------------------------------------------------------ driver

def case_rng(seed, k):
    return random.Random("%s:%d" % (seed, k))


def keep_input(keep, seed, k, text):
    os.makedirs(keep, exist_ok=True)
    path = os.path.join(keep, "case-%s-%04d.inp" % (seed, k))
    with open(path, "w") as f:
        f.write(text)
    return path


def main(argv):
    args = {"n": 20, "seed": "1", "zirpo": DEFAULT_ZIRPO, "keep": "differential-kept",
            "case": None, "max": 12}
    flags = set()
    it = iter(argv[1:])
    for a in it:
        if a in ("-n", "--count"):
            args["n"] = int(next(it))
        elif a == "--seed":
            args["seed"] = next(it)
        elif a == "--zirpo":
            args["zirpo"] = next(it)
        elif a == "--keep":
            args["keep"] = next(it)
        elif a == "--case":
            args["case"] = int(next(it))
        elif a == "--max-lines":
            args["max"] = int(next(it))
        elif a in ("--reference-only", "--write-only", "--quiet"):
            flags.add(a)
        elif a in ("-h", "--help"):
            print(__doc__)
            return 0
        else:
            sys.stderr.write("unknown argument %s\n" % a)
            return 64
    seed = args["seed"]
    cases = [args["case"]] if args["case"] is not None else range(1, args["n"] + 1)
    engine = "--reference-only" not in flags and "--write-only" not in flags
    if engine and not os.path.exists(args["zirpo"]):
        sys.stderr.write("engine not found: %s (use --zirpo PATH or --reference-only)\n"
                         % args["zirpo"])
        return 2
    passed = failed = 0
    tie_total = 0
    for k in cases:
        text, summary = generate(case_rng(seed, k))
        if "--write-only" in flags:
            keep_input(args["keep"], seed, k, text)
            passed += 1
            continue
        if not engine:
            try:
                header, tables, m = reference(text)
                problems = []
                if header[1] != len(ac.printed_nodes(m)):
                    problems.append("plot header N %d" % header[1])
                for title, rows in tables:
                    for j, row, plot, _ in rows:
                        if any(set(t.strip()) == {"*"} for name, t, _, _ in row + plot
                               if name != "marker" and t.strip()):
                            problems.append("%s node %d field overflow" % (title, j))
                            break
                        if any(v is not None and not math.isfinite(v) for _, _, v, _ in row + plot):
                            problems.append("%s node %d not finite" % (title, j))
                            break
            except Exception as e:  # a reference failure is a finding
                problems = ["reference error: %s: %s" % (type(e).__name__, e)]
            if problems:
                failed += 1
                path = keep_input(args["keep"], seed, k, text)
                print("case %d (seed %s) %s\n  input: %s" % (k, seed, summary, path))
                for p in problems[:args["max"]]:
                    print("  " + p)
            else:
                passed += 1
                if "--quiet" not in flags:
                    print("case %d ok: %s; tables %s, %d rows" % (
                        k, summary, ", ".join(t for t, _ in tables),
                        len(tables[0][1]) if tables else 0))
            continue
        status, report, plot, err = run_engine(args["zirpo"], text)
        if status != 0:
            failed += 1
            path = keep_input(args["keep"], seed, k, text)
            print("case %d (seed %s) %s\n  input: %s\n  engine status %r: %s"
                  % (k, seed, summary, path, status, err[-400:]))
            continue
        try:
            diffs, ties, header, tables = compare(text, report, plot)
        except Exception as e:
            diffs, ties = [("reference", "error", "", "%s: %s" % (type(e).__name__, e))], []
        tie_total += len(ties)
        if diffs:
            failed += 1
            path = keep_input(args["keep"], seed, k, text)
            print("case %d (seed %s) %s\n  input: %s\n  %d differing fields:"
                  % (k, seed, summary, path, len(diffs)))
            for where, name, e, r in diffs[:args["max"]]:
                print("    %s %s: engine %r, reference %r" % (where, name, e, r))
            if len(diffs) > args["max"]:
                print("    ... %d more" % (len(diffs) - args["max"]))
        else:
            passed += 1
            if "--quiet" not in flags:
                print("case %d ok: %s" % (k, summary))
        for where, name, e, r in ties:
            print("  case %d tie (not counted): %s %s: engine %r, reference %r"
                  % (k, where, name, e, r))
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
