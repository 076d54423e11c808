#!/usr/bin/python3
"""Differential check of the engine against the reference calculation
(api_capacity.py, soil_methods.py, cone_methods.py, load_settlement.py).

Generates random valid input data files and CPT data files (reproducible from
the seed and the case number), runs the engine's command line on each, runs
the reference on the same input and compares, as printed text and field by
field:

  * every capacity result table of the report (GENERAL METHOD, FED. HWY.,
    ARMY CORPS, LAMBDA 2, API RP-2A and, with the CPT switch 1, NGI, ICP,
    Fugro and UWA): heading lines and every row;
  * the order of the result tables and of the cone methods' message lines
    ("ERROR - NO DATA FOUND FOR PLASTIC INDEX.", "WARNING - h/R SHOULD BE
    GREATER THAN 8."): text and position (a method writes its messages
    while it computes, so they stand right before its table, or before the
    next table or the closing notes when its table is switched off);
  * every line of the report from the closing notes ("NOTES:") to the end:
    the load-settlement banner, the t-z curve table, the tip curve table,
    any non-convergence warning line, the load-versus-settlement table and
    the verification curves (including "CURVE NOT PRINTED" lines);
  * the plot file: the header record, every row of the capacity tables and
    every load-settlement record after them (P1..P6, V1, V2). The
    free-format integer records (header, P1, P4, V1) are compared as
    integers: the engine writes each integer after one blank, the reference
    the bare integer.

A field that differs where the reference finds the printed value within
1e-6 of a rounding tie (fixed fields: absolute, at the printed decimals;
exponent fields 0.dddE+ee: relative, at the printed mantissa digits) is not
counted as a failure when the engine printed the other rounding; those are
listed separately. The reference's own notes of comparisons within a hair of
a threshold (NEAR: a convergence test close to 1e-4, a load-transfer node
within 1e-6 of a soil record depth) are printed with the case; they do not
excuse a difference.

Generated inputs (the generator keeps every input valid):
  * English or SI, pile types 1..7, closed and open piles with an internal
    diameter, enhanced ends, stick-up, batter, zero friction length, print
    interval 1..7, compression or tension, plug conditions 0..2, the ICP clay
    drainage option, area options 0, 1 and a section table;
  * soil records (pairs at each change of soil) with friction angles or blow
    counts, clay strengths with a positive remolded strength where the cone
    methods run, yield stress ratio, plasticity index (now and then negative
    in clay, so that the plasticity-index message shows), layer cone
    resistance, user unit load transfers, LRFD factors, columns 17..19 (0
    now and then, for the defaults of the curve models);
  * the CPT switch 1 in about half of the cases, the four cone switches on or
    off, a CPT sounding of 2 to 1000 points with ascending depths, or the
    layer cone resistance in the soil records instead, or neither (the blow
    count estimate); in sand the cone resistance is kept below 400
    sqrt(pa sv') so that the ICP modulus ratio eta stays below 500 (the
    ICP modulus denominator vanishes near eta = 1048);
  * the load-transfer method 1..9 (6..9 mostly with the CPT switch 1); a
    cone method with the CPT switch 0, or the user method without user load
    transfers, is refused by both after the input echo (status 1, the
    message compared on the console and at the end of the report);
  * now and then a soft clay at the ground surface (FHWA's Tomlinson case
    3 at the first increment, 2 below), a plasticity index of at most 12 in
    the cone methods' clay (NGI's alpha1 below a strength ratio of 0.25),
    and critical-depth option 1 in about a third of the cases (the
    increments' depth may lie in clay, the USACE rule's deeper in sand);
    the closing count "readings exercised" says how many cases reached each;
  * t-z curve depths in about a third of the cases, at 0, inside the pile,
    below the tip, at the last record, and now and then one out of range
    (negative or below the last soil record).

Usage:
  differential.py [-n N] [--seed S] [--zirpo PATH] [--keep DIR]
                  [--case K] [--reference-only] [--write-only] [--quiet]
                  [--max-lines M] [--no-categories]

  -n N              number of cases (default 20)
  --seed S          seed (default 1); case k uses its own generator seeded
                    from "S:k", so one case can be rerun alone with --case
  --case K          run case K only (of the same seed)
  --zirpo PATH      engine command line (default build/release/zirpo)
  --keep DIR        folder for the input files (case-S-KKKK.inp and its CPT
                    file case-S-KKKK.cpt) of the cases that differ or fail
                    (default differential-kept in the current folder); with
                    --write-only every generated input goes there
  --reference-only  no engine: run every generated input through the
                    reference and check that it runs and prints its tables
                    and load-settlement records without overflow or NaN
  --write-only      only write the generated inputs to the --keep folder
  --max-lines M     differences listed per case (default 12)
  --no-categories   leave out the closing list of difference categories

Rerunning a kept case by hand:
  zirpo run --input case-S-K.inp --output r.out --plot r.plt --cpt case-S-K.cpt
  python3 tools/reference/cone_methods.py case-S-K.inp case-S-K.cpt
  python3 tools/reference/load_settlement.py case-S-K.inp case-S-K.cpt

Output: one block per case that differs (case, seed, kept input, summary,
then per difference: where, what, engine text, reference text), the tie
differences, the final line "N passed, M failed" and, unless
--no-categories, one line per difference category with its count of cases
and its first example.
"""

import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import api_capacity as ac  # noqa: E402
import soil_methods as sm  # noqa: E402
import load_settlement as ls  # noqa: E402
import cone_methods as cm  # noqa: E402  (adds the cone titles to sm.TITLES)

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


def layer_values(rng, si, kind, user, cone):
    """Top and bottom values of one layer's 19 properties (as written in the
    file: psf / kPa, blow count of sand in the ninth position). With `cone`
    (CPT switch 1) a clay or silt layer always has a positive remolded
    strength (the ICP clay rule divides by it) and now and then a negative
    plasticity index."""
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
            if cone:
                top[9] = round(top[12] / 15 * rng.uniform(0.3, 0.9), 1)
                bot[9] = round(bot[12] / 15 * rng.uniform(0.3, 0.9), 1)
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
    if cone and kind != 1:
        pi = choose(rng, (6, "as is"), (2, "negative"), (2, "across"), (2, "small"))
        if pi == "negative":
            # no plasticity index: the ICP clay rule writes its message
            top[11] = bot[11] = choose(rng, (2, -1), (1, round(-rng.uniform(0.5, 20), 1)))
        elif pi == "across":
            # across 0, 10 and 12 (NGI raises PI there)
            top[11] = round(rng.uniform(-5, 30), 1)
            bot[11] = round(rng.uniform(-5, 30), 1)
        elif pi == "small":
            # at most 12: NGI's alpha1 raises PI to 12.000001
            top[11] = bot[11] = round(rng.uniform(1, 12), 1)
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
    # properties 18 and 19: side peak movement (in / mm) and residual ratio;
    # 0 takes the defaults of the curve models (1 % of D, 0.9)
    inch = 25.4 if si else 1.0
    peak = rng.choice([0.05, 0.1, 0.15, 0.2, 0.3])
    top[18] = bot[18] = choose(rng, (1, 0.0), (4, round(peak * inch, 2)))
    if rng.random() < 0.15:
        bot[18] = round(rng.choice([0.08, 0.12, 0.25]) * inch, 2)
    top[19] = bot[19] = choose(rng, (1, 0.0), (4, rng.choice([0.5, 0.7, 0.8, 0.9, 1.0])))
    if rng.random() < 0.15:
        bot[19] = rng.choice([0.6, 0.85, 0.95])
    return top, bot


# ------------------------------------------------------------ cone resistance

PA_SHAFT = {False: 2.088554620742798, True: 100.0}       # ksf / kPa
N_TO_QC = {False: 5.847952838489789, True: 279.9999952}  # per blow, ksf / kPa


def cone_limit(si, gmin, dz, dv):
    """Largest cone resistance (file unit: psf / kPa) that a sand increment
    whose top lies at depth z may take: 400 sqrt(pa sv'), sv' at its bottom
    estimated from the smallest effective unit weight of the profile (with a
    margin). It keeps the ICP ratio eta = qc / sqrt(pa sv') below 500. The
    function is concave in z, so values below it at two depths stay below
    it on the chord between them (linear interpolation of records and
    sounding points). Record depths move up by at most half an increment
    when adjusted to the increment length: callers pass z - dz."""
    gk = 0.85 * gmin * (1.0 if si else 0.001)
    per = 1.0 if si else 1000.0

    def limit(z):
        return 400.0 * math.sqrt(PA_SHAFT[si] * gk * (max(z, 0.0) + dv)) * per
    return limit


def fit_sand_cone(rng, si, top, bot, source, bound):
    """Cone data of a sand layer for the chosen source: layer values (file
    property 12) or the blow count (ninth value), both below `bound`; with a
    sounding the layer value is usually left out so that the sounding
    applies."""
    per = 1.0 if si else 1000.0
    stress = 47.88 if si else 1000.0
    if source == "blows":
        top[12] = bot[12] = 0.0
        if top[9] <= 0:
            top[9] = bot[9] = rng.randint(3, 40)
        nmax = max(1, int(bound / per / N_TO_QC[si]))
        top[9] = min(int(top[9]), nmax)
        bot[9] = min(int(bot[9]), nmax)
        return
    keep = source == "layer" or rng.random() < 0.3
    if not keep:
        top[12] = bot[12] = 0.0
        return
    a = top[12] if top[12] > 0 else rng.uniform(40, 400) * stress
    b = a * rng.uniform(0.8, 1.5) if rng.random() < 0.5 else a
    top[12] = float(math.floor(min(a, 0.9 * bound)))
    bot[12] = float(math.floor(min(b, 0.9 * bound)))


def sounding(rng, si, deepest, limit):
    """A CPT data file: 2 to 1000 points with strictly ascending depths
    (ft / m, 3 decimals) and cone resistances (psf / kPa) below `limit`
    (the first one below the limit at the ground surface, since every
    increment above the first point reads it)."""
    ft = 0.3048 if si else 1.0
    K = choose(rng, (2, rng.randint(2, 8)), (3, rng.randint(9, 80)), (2, rng.randint(81, 400)),
               (1, rng.randint(401, 999)), (1, 1000))
    start = choose(rng, (2, 0.0), (3, round(rng.uniform(0.05, 3.0) * ft, 2)))
    span = max(deepest * rng.uniform(0.3, 1.3), 0.004 * K)
    if rng.random() < 0.5:
        steps = [1.0] * (K - 1)
    else:
        steps = [rng.uniform(0.2, 1.8) for _ in range(K - 1)]
    total = sum(steps)
    depths = [start]
    acc = 0.0
    for s in steps:
        acc += s
        d = round(start + span * acc / total, 3)
        if d <= depths[-1]:
            d = round(depths[-1] + 0.001, 3)
        depths.append(d)
    qmin = 200.0 if si else 4000.0
    share = rng.uniform(0.15, 0.7)
    noise = 0.0
    lines = ["%d %d" % (choose(rng, (4, 0), (1, 1), (1, K)), K)]
    for k, d in enumerate(depths):
        noise = 0.9 * noise + rng.gauss(0, 0.12)
        cap = 0.9 * (limit(0.0) if k == 0 else limit(d))
        q = min(share * limit(d) * math.exp(noise), cap)
        q = math.floor(max(q, qmin))
        lines.append("%s %d" % (num(d, 3), q))
    return "\n".join(lines) + "\n", K, depths[0], depths[-1]


# ------------------------------------------------------------ one input

def generate(rng):
    """One random valid input data file with its CPT data file; returns
    (input text, CPT text, summary)."""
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
    zfl = choose(rng, (20, 0.0), (10, round(rng.uniform(0.5, 8) * ft, 1)),
                 (1, round(L + psl + rng.uniform(0.5, 5) * ft, 1)))
    # soil depth: pile tip times cos(batter) plus two diameters plus margin
    need = L * cosb + 2 * D
    deepest = math.ceil((need + 2 * dz + rng.uniform(0.2, 8) * ft) / dz) * dz
    while int(deepest / dz + 1e-6) >= 500:
        dz *= 2
        deepest = math.ceil((need + 2 * dz) / dz) * dz
    dv = dz * cosb
    user = rng.random() < 0.6
    cone = rng.random() < 0.5
    if cone:
        source = choose(rng, (5, "sounding"), (3, "layer"), (2, "blows"))
    else:
        source = choose(rng, (9, "none"), (1, "sounding"))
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
    layer_list = []
    kind = first
    for li in range(len(bounds) - 1):
        top, bot = layer_values(rng, si, kind, user, cone)
        layer_list.append((kind, top, bot))
        kind = rng.choice([k for k in (1, 2, 3) if k != kind] + [kind] * 2)
    if first != 1 and layer_list[0][1][8] > 0 and rng.random() < 0.5:
        # a soft clay or silt at the ground surface (su below 0.8 ksf): FHWA
        # takes case 3 at the first increment and case 2 below it
        layer_list[0][1][8] = round(rng.uniform(0.2, 0.75) * (47.88 if si else 1000.0), 1)
        if cone and rng.random() < 0.5:
            # very soft, low plasticity: the strength ratio falls below 0.25
            # a few feet down, where NGI's inside friction takes alpha1
            for values in layer_list[0][1:]:
                values[8] = round(rng.uniform(0.08, 0.3) * (47.88 if si else 1000.0), 1)
                values[9] = round(values[8] * rng.uniform(0.3, 1.0), 1)
                values[11] = round(rng.uniform(1, 12), 1)
    gmin = min(min(top[3], bot[3]) for _, top, bot in layer_list)
    limit = cone_limit(si, gmin, dz, dv)
    if cone:
        for li, (kind, top, bot) in enumerate(layer_list):
            if kind == 1:
                fit_sand_cone(rng, si, top, bot, source, limit(bounds[li] - dz))
    # every layer is a pair of records, its top and its bottom; a change of
    # soil repeats the depth (the load-settlement look-ups read the records
    # in pairs)
    records = []
    for li, (kind, top, bot) in enumerate(layer_list):
        records.append((bounds[li], top))
        records.append((bounds[li + 1], bot))
    if rng.random() < 0.2:
        # a layer split by a pair of records less than one increment below
        # its top (moved by the adjustment to the increment length)
        i = 2 * rng.randrange(0, len(layer_list))
        z0, z1 = records[i][0], records[i + 1][0]
        extra = round(z0 + rng.uniform(0.1, 0.9) * dz, 3)
        if z1 - extra >= 2 * dz:
            records[i + 1:i + 1] = [(extra, list(records[i][1])), (extra, list(records[i][1]))]
    cpt_text, cpt_note = EMPTY_CPT, ""
    if source == "sounding":
        cpt_text, K, d0, d1 = sounding(rng, si, deepest, limit)
        cpt_note = " sounding %d points %g-%g" % (K, d0, d1)
    # options
    loading = choose(rng, (2, 2), (1, 1))
    rt = round(rng.uniform(0.5, 1.0), 2) if loading == 1 else choose(rng, (4, 1.0), (1, 0.8))
    plug = choose(rng, (2, 0), (1, 1), (1, 2))
    crit = rng.randint(0, 2)
    crit_depth = round(rng.uniform(2, 15) * ft, 1) if crit == 2 else (
        round(rng.uniform(0, 20) * ft, 1) if crit == 1 and rng.random() < 0.5 else 0.0)
    area_option = choose(rng, (6, 0), (3, 1), (2, 2))
    if si:
        area = round(rng.uniform(0.005, 0.2), 4)
    else:
        area = round(rng.uniform(10, 300), 1)
    switches = [1, 1, 1, rng.randint(0, 1), 1] + [rng.randint(0, 1) for _ in range(4)]
    if rng.random() < 0.25:
        for s in (0, 1, 2, 4):
            switches[s] = rng.randint(0, 1)
    if cone:
        lt_method = choose(rng, (1, 1), (1, 2), (1, 3), (2, 4), (1, 5),
                           (2, 6), (2, 7), (2, 8), (2, 9))
    else:
        lt_method = choose(rng, (2, 1), (2, 2), (2, 3), (2, 4), (2, 5), (1, rng.randint(6, 9)))
    p_interval = rng.randint(1, 7)
    enh_len, enh_id = 0.0, 0.0
    if ptype == 1 and ID > 0 and rng.random() < 0.25:
        enh_len = round(rng.uniform(1, 6) * ft, 1)
        enh_id = choose(rng, (1, 0.0), (2, round(ID - 2 * (12.7 if si else 0.5), 1)))
    # t-z curve depths for verification
    tz = []
    if rng.random() < 0.35:
        z_rec = records[-1][0]
        for _ in range(rng.randint(1, 5)):
            tz.append(choose(rng, (6, round(rng.uniform(0.02, 1.0) * L * cosb, 2)),
                             (2, round(rng.uniform(0.0, z_rec), 2)), (1, 0.0), (1, z_rec)))
        if rng.random() < 0.5:
            out = choose(rng, (1, -round(rng.uniform(0.3, 3) * ft, 2)),
                         (2, round(z_rec + rng.uniform(0.5, 10) * ft, 2)))
            tz.insert(rng.randint(0, len(tz)), out)

    w = Writer(rng)
    w.text("DIFFERENTIAL CASE %s PILE TYPE %d" % ("SI" if si else "ENGLISH", ptype))
    w.text("GENERATED")
    w.text("RANDOM INPUT")
    w.record([unit, p_interval, len(records), tip], "units, print interval, records, tip")
    w.record([float(P), float(At), float(OD), float(ID), E, L + psl, psl],
             "P, tip area, OD, ID, E, TL, PSL")
    w.record([enh_len, float(enh_id), float(batter)], "enhanced end, its ID, batter")
    w.record([zfl, dz, ptype, float(taper), lt_method, 1 if cone else 0, rng.randint(0, 1)],
             "ZFL, dz, type, taper, method, CPT, factored")
    w.record(switches, "method switches")
    w.record([deepest, area], "deepest soil, cross-section area")
    for z, p in records:
        w.record([z] + p[1:6])
        w.record(p[6:20], split=rng.random() < 0.1)
    if tz:
        w.record([1], "t-z curve depths")
        w.record([len(tz)])
        for d in tz:
            w.record([d])
    else:
        w.record([0], "no t-z curve depths")
    w.record([loading, rt], "loading, reduction factor")
    w.record([rng.randint(0, 1), plug, rng.randint(0, 1)], "ICP clay, plug, long pile")
    if area_option == 2:
        total = L + psl
        npts = rng.randint(2, 6)
        dists = sorted(set([0.0, round(total, 4)] +
                           [round(rng.uniform(0.05, 0.95) * total, 1) for _ in range(npts - 2)]))
        if rng.random() < 0.2:
            dists[-1] = round(total + rng.uniform(0.5, 3) * ft, 1)
        pts = [(d, round(area * rng.uniform(0.7, 1.3), 4 if si else 1)) for d in dists]
        w.record([len(pts), choose(rng, (3, 2), (1, 3))], "section points, area option")
        for d, a in pts:
            w.record([d, a])
    else:
        w.record([0, area_option], "section points, area option")
    w.record([crit, crit_depth], "critical depth method, depth")
    summary = ("%s type %d %s D=%.3f L=%g PSL=%g batter=%g dz=%g ZFL=%g %s plug %d crit %d%s%s"
               " area %d LT %d CPT %d (%s%s) switches %s%s"
               % ("SI" if si else "English", ptype, "closed" if tip else "open", D, L, psl,
                  batter, dz, zfl, "tension RT %g" % rt if loading == 1 else "compression",
                  plug, crit, " user" if user else "", " API" if switches[3] else "",
                  area_option, lt_method, 1 if cone else 0, source, cpt_note,
                  "".join(str(s) for s in switches),
                  " t-z depths %s" % ",".join("%g" % d for d in tz) if tz else ""))
    return w.result(), cpt_text, summary


# ------------------------------------------------------------ reference side

class Reference:
    """What the reference prints for one input: the plot header, the report
    sequence of result tables and cone messages, and the load-settlement
    report lines and plot records."""


def reference(text, cpt_text):
    """Runs the whole reference once: both computation passes and the cone
    methods (through the handover of load_settlement.py), the load-settlement
    analysis and the verification curves. The report sequence of the cone
    methods (tables and message lines in order) is taken from cone_methods.run
    as the handover calls it."""
    captured = {}
    original = cm.run

    def recording(m):
        result = original(m)
        captured["sequence"] = result[0]
        return result

    cm.run = recording
    try:
        m, h, a, out = ls.analyse(text, cpt_text)
    except ls.StopRun as e:
        if e.lines is None:
            raise ValueError("the reference stops this input (%s)" % e)
        # a stop whose message the reference writes: the run ends there
        r = Reference()
        r.refusal = e.lines
        r.m = None
        r.items, r.tables, r.near, r.warnings = [], [], [], []
        return r
    finally:
        cm.run = original
    sequence = captured.get("sequence") or [("table", t) for t in h.tables]
    r = Reference()
    r.refusal = None
    r.m = m
    r.header = h.header
    r.items = []   # ("msg", title, line) | ("table", title, heading, rows)
    nodes = ac.printed_nodes(m)
    for item in sequence:
        if item[0] == "msg":
            r.items.append(("msg", item[1], item[2]))
            continue
        t = item[1]
        rows = []
        for j in nodes:
            row = [(name, ac.fixed(v, w, d), v, d) for name, v, w, d in sm.row_fields(m, t, j)]
            if sm.has_core(m, t):
                row.insert(-2, ("marker", "*" if t.mark[j] == 2 else " ", None, None))
            plot = [(name, ac.fixed(v, w, d), v, d) for name, v, w, d in sm.plot_fields(t, j)]
            tie = set(name for name, _, _ in sm.ties(m, t, j))
            rows.append((j, row, plot, tie))
        r.items.append(("table", t.title, sm.heading(m, t)[3:], rows))
    r.tables = [(it[1], it[3]) for it in r.items if it[0] == "table"]
    r.ls_report = out.report
    r.ls_plot = out.plot
    r.near = list(out.near)
    r.warnings = list(a.warnings)
    r.analysis = a
    return r


def soil_change_notes(r):
    """Load-transfer nodes, t-z table curves and verification depths that lie
    on (or within 1e-6 of) a depth where the soil records change what the
    look-ups return (soil type, column 18 or 19): there the printed curves
    depend on which side of the record depth the computed depth falls, so
    the last bit of the depth arithmetic decides."""
    m, a = r.m, r.analysis
    jumps = {}
    for i in range(1, m.nsoil):
        if m.z[i + 1] == m.z[i]:
            p, q = m.prop[i], m.prop[i + 1]
            cols = [name for name, k in (("type", 1), ("column 18", 18), ("column 19", 19))
                    if p[k] != q[k]]
            if cols:
                jumps[m.z[i]] = cols
    notes = []

    def on_change(what, d):
        for z, cols in sorted(jumps.items()):
            if abs(d - z) <= 1e-6:
                notes.append("%s at %r on the soil change at %r (%s)"
                             % (what, d, z, ", ".join(cols)))

    if not jumps:
        return notes
    for i, c in enumerate(getattr(a, "nodes", []), 1):
        on_change("load-transfer node %d" % i, c.below)
    for k, c in enumerate(a.layer_curves[a.stick:], 1):
        on_change("t-z table curve %d" % k, c.depth)  # below ground, ft / m
    for i, d in enumerate(m.tz_depths, 1):
        on_change("verification depth %d" % i, d)
    return notes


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

# Load-settlement lines with fields: (name, first column, end column) by the
# layouts of the report blocks and plot records.
_CURVE = [("seq", 8, 13), ("points", 13, 24), ("depth", 24, 40)]
_POINT = [("t", 40, 57), ("z", 57, 73)]
_TIP = [("Q", 0, 18), ("w", 18, 37)]
_LS = [("top load", 0, 17), ("top movement", 17, 33), ("tip load", 33, 49),
       ("tip movement", 49, 65)]
LS_SPANS = {
    "TZCURVE": _CURVE, "VCURVE": _CURVE, "P2C": _CURVE, "V2C": _CURVE,
    "TZPOINT": _POINT, "VPOINT": _POINT, "P2P": _POINT, "V2P": _POINT,
    "TIP": _TIP, "P3": _TIP, "LS": _LS, "P6": _LS,
    "P5": [("x", 3, 13), ("load", 16, 26), ("movement", 29, 39)],
    "WARN": [("segment", 24, 28), ("tip movement", 56, 67)],
}
FREE_FORMAT = ("P1", "P4", "V1")
LS_KIND_NAMES = {
    "TEXT": "text line", "TZCURVE": "t-z curve line", "TZPOINT": "t-z point",
    "TIP": "tip curve point", "LS": "load-settlement point", "WARN": "warning line",
    "VCURVE": "verification curve line", "VPOINT": "verification point",
    "VSKIP": "not-printed line",
    "P1": "P1 (t-z curve count)", "P2C": "P2 t-z curve line", "P2P": "P2 t-z point",
    "P3": "P3 tip curve point", "P4": "P4 (13)", "P5": "P5 load-distribution row",
    "P6": "P6 load-settlement point", "V1": "V1 (curve count)",
    "V2C": "V2 verification curve line", "V2P": "V2 verification point",
}


def ls_labels(entries):
    """A readable place for every load-settlement line or record: the curve
    and point, the tip point, the tip movement and segment."""
    labels = []
    curve = 0
    point = 0
    counters = {}
    p5 = 0
    for kind, text, fields in entries:
        if kind in ("TZCURVE", "VCURVE", "P2C", "V2C"):
            curve = int(fields[0][1])
            point = 0
            labels.append("%s curve %d" % (kind, curve))
        elif kind in ("TZPOINT", "VPOINT", "P2P", "V2P"):
            labels.append("%s curve %d point %d" % (kind, curve, point))
            point += 1
        elif kind == "P5":
            labels.append("P5 row %d" % (p5 + 1))
            p5 += 1
        else:
            counters[kind] = counters.get(kind, 0) + 1
            labels.append("%s %d" % (kind, counters[kind]))
    return labels


def p5_labels(labels, nseg):
    """P5 rows as tip movement j (1..13), segment s from the tip (1..N)."""
    out = []
    for lab in labels:
        if lab.startswith("P5 row ") and nseg:
            k = int(lab.split()[-1]) - 1
            out.append("P5 tip movement %d segment %d" % (k // nseg + 1, k % nseg + 1))
        else:
            out.append(lab)
    return out


# ------------------------------------------------------------ engine side

TITLE_LINES = dict((text.strip(), text.strip("* ").strip()) for text, _, _ in sm.TITLES.values())


def report_lines(text):
    lines = [ln.rstrip("\r") for ln in text.split("\n")]
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def split_report(lines):
    """(result part: the lines after the COMPUTATION RESULT banner and
    before the closing notes, load-settlement part: from the two empty lines
    before "NOTES:" to the end, or None without a NOTES line)."""
    start = 0
    for i, ln in enumerate(lines):
        if "COMPUTATION RESULT" in ln:
            start = i + 1
            break
    notes = None
    for i in range(start, len(lines)):
        if lines[i].strip() == "NOTES:":
            notes = i
            break
    if notes is None:
        return lines[start:], None
    cut = max(start, notes - 2)
    return lines[start:cut], lines[cut:]


ROW_TOKEN = re.compile(r"^(-?\d*\.?\d+\*?|\*+)$")


def is_row(line):
    """A table row: numbers only (the tip-control marker may follow the
    end-bearing value, a field may be asterisks). A message line written
    right after the last row ends the rows."""
    tokens = line.split()
    return bool(tokens) and all(ROW_TOKEN.match(t) for t in tokens)


def parse_results(lines):
    """[("table", title, heading lines, row lines) | ("msg", line)] in report
    order. A table is its star line, its title line, the star line, one empty
    line, two heading lines and the units line, then its rows up to the first
    line that is not a row."""
    items = []
    i = 0
    n = len(lines)
    while i < n:
        s = lines[i].strip()
        if not s:
            i += 1
            continue
        if set(s) == {"*"}:
            if i + 1 < n and lines[i + 1].strip() in TITLE_LINES:
                i += 1
                continue
            if i > 0 and lines[i - 1].strip() in TITLE_LINES:
                i += 1
                continue
            if i < 3:  # the underline of the COMPUTATION RESULT banner
                i += 1
                continue
        if s in TITLE_LINES:
            heading = lines[max(0, i - 1):i + 6]
            j = i + 6
            rows = []
            while j < n and is_row(lines[j]):
                rows.append(lines[j].rstrip())
                j += 1
            items.append(("table", TITLE_LINES[s], heading, rows))
            i = j
            continue
        items.append(("msg", lines[i]))
        i += 1
    return items


def run_engine(zirpo, text, cpt_text):
    work = tempfile.mkdtemp(prefix="zirpo-diff-")
    try:
        with open(os.path.join(work, "input.dat"), "w") as f:
            f.write(text)
        with open(os.path.join(work, "cpt.dat"), "w") as f:
            f.write(cpt_text)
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
    """The two texts a value at a rounding tie may print as (fixed)."""
    s = 10 ** d
    lo = math.floor(abs(value) * s) / s
    hi = lo + 1.0 / s
    sign = -1 if value < 0 else 1
    return {format(sign * lo, ".%df" % d), format(sign * hi, ".%df" % d)}


def exp_roundings(value, d):
    """The two texts 0.dddE+ee a value at a rounding tie of its d-digit
    mantissa may print as."""
    a = abs(value)
    if a == 0 or not math.isfinite(a):
        return set()
    scaled, e = ls.exp_mantissa(a, d)
    lo = math.floor(scaled)
    out = set()
    for mant, ex in ((lo, e), (lo + 1, e)):
        if mant >= 10 ** d:
            mant //= 10
            ex += 1
        out.add("%s0.%0*dE%s%02d" % ("-" if value < 0 else "", d, mant,
                                     "+" if ex >= 0 else "-", abs(ex)))
    return out


class Findings:
    """Differences (counted) and rounding-tie differences (not counted). A
    difference is (category, where, what, engine text, reference text)."""

    def __init__(self):
        self.diffs = []
        self.ties = []

    def diff(self, category, where, what, eng, ref):
        self.diffs.append((category, where, what, eng, ref))

    def tie(self, where, what, eng, ref):
        self.ties.append((where, what, eng, ref))


def compare_field(f, category, where, name, eng, ref, value, d, tie_names):
    if eng.strip() == ref.strip():
        return
    if name in tie_names and value is not None and eng.strip() in other_rounding(value, d):
        f.tie(where, name, eng.strip(), ref.strip())
    else:
        f.diff(category, where, name, eng.strip(), ref.strip())


def compare_sequence(f, eng_items, ref_items):
    """Order of the result tables and position and text of the message
    lines. Each message is compared with the table it stands before (or the
    closing notes)."""
    def skeleton(items, is_ref):
        out = []
        for idx, it in enumerate(items):
            if it[0] == "table":
                out.append(("table", it[1]))
            else:
                line = it[2] if is_ref else it[1]
                before = "the closing notes"
                for later in items[idx + 1:]:
                    if later[0] == "table":
                        before = "table " + later[1]
                        break
                out.append(("msg", line, before))
        return out

    eng = skeleton(eng_items, False)
    ref = skeleton(ref_items, True)
    if eng == ref:
        return
    e_tables = [x[1] for x in eng if x[0] == "table"]
    r_tables = [x[1] for x in ref if x[0] == "table"]
    if e_tables != r_tables:
        f.diff("report: result tables", "report", "tables in order",
               " / ".join(e_tables) or "(none)", " / ".join(r_tables) or "(none)")
    # messages grouped by position, compared in order within each group
    def groups(sk):
        g = {}
        for x in sk:
            if x[0] == "msg":
                g.setdefault(x[2], []).append(x[1])
        return g
    eg, rg = groups(eng), groups(ref)
    for before in sorted(set(eg) | set(rg)):
        el, rl = eg.get(before, []), rg.get(before, [])
        if el == rl:
            continue
        k = 0
        while k < min(len(el), len(rl)) and el[k] == rl[k]:
            k += 1
        what = "message lines before %s (engine %d, reference %d); first difference at line %d" % (
            before, len(el), len(rl), k + 1)
        f.diff("report: cone message lines", "report", what,
               el[k] if k < len(el) else "(none)", rl[k] if k < len(rl) else "(none)")


def compare_tables(f, eng_items, r):
    eng_by_title = {}
    for it in eng_items:
        if it[0] == "table":
            eng_by_title.setdefault(it[1], it)
    for it in r.items:
        if it[0] != "table":
            continue
        _, title, ref_heading, rows = it
        e = eng_by_title.get(title)
        if e is None:
            continue
        _, _, eng_heading, erows = e
        for k, (el, rl) in enumerate(zip(eng_heading, ref_heading)):
            if el.rstrip() != rl.rstrip():
                f.diff("report table heading", "report %s heading line %d" % (title, k + 1), "text",
                       el, rl)
                break
        if len(erows) != len(rows):
            f.diff("report table row count", "report " + title, "row count",
                   str(len(erows)), str(len(rows)))
        category = "report table %s" % title
        for (j, row, _, tie), eline in zip(rows, erows):
            spans = row_spans([name for name, _, _, _ in row])
            where = "report %s node %d" % (title, j)
            for (name, a, b), (_, rtext, v, d) in zip(spans, row):
                compare_field(f, category, where, name, eline[a:b], rtext, v, d, tie)
            end = spans[-1][2]
            if eline[end:].strip():
                f.diff(category, where, "after the last field", eline[end:].strip(), "")


def int_of(text):
    try:
        return int(text.strip())
    except ValueError:
        return None


def compare_ls_line(f, part, label, eng, entry):
    """One load-settlement report line or plot record against the
    reference's (kind, text, fields)."""
    kind, text, fields = entry
    where = "%s %s" % (part, label)
    category = "%s %s" % (part, LS_KIND_NAMES.get(kind, kind))
    if kind in FREE_FORMAT:
        if int_of(eng) != fields[0][1]:
            f.diff(category, where, "integer", eng, text)
        return
    if eng == text:
        return
    spans = LS_SPANS.get(kind)
    if not fields or spans is None:
        f.diff(category, where, "text", eng, text)
        return
    width = max(len(eng), len(text), spans[-1][2])
    masked_e = list(eng.ljust(width))
    masked_r = list(text.ljust(width))
    for (name, a, b), (fk, v, d, s) in zip(spans, fields):
        es, rs = eng[a:b], text[a:b]
        masked_e[a:b] = masked_r[a:b] = "#" * (b - a)
        if es.strip() == rs.strip():
            continue
        if (fk == "exp" and ls.exp_near_tie(v, d) and es == es.strip().rjust(b - a)
                and es.strip() in exp_roundings(v, d)):
            f.tie(where, name, es.strip(), rs.strip())
        else:
            f.diff(category, where, name, es.strip(), rs.strip())
    if "".join(masked_e).rstrip() != "".join(masked_r).rstrip():
        f.diff(category, where, "layout", eng, text)


SHAPE_NUMBER = re.compile(r"^(-?\d+(\.\d*)?([EeDd][-+]?\d+)?|-?\.\d+([EeDd][-+]?\d+)?"
                          r"|\*+|NaN|-?0\.\d+[-+]\d{3})$")


def shape(line):
    return tuple("#" if SHAPE_NUMBER.match(t) else t for t in line.split())


def compare_ls_block(f, part, eng_lines, entries, labels, free_format=()):
    """Lines of equal count are compared one by one. Otherwise the lines
    that agree exactly are matched from the start and from the end; in the
    part between, lines are matched from both ends while their shapes (the
    texts with every number replaced by #) agree, and what remains is
    reported as lines missing or extra."""
    def same(line, entry):
        kind, text, fields = entry
        if kind in free_format:
            return int_of(line) == fields[0][1]
        return line == text

    def shapes_agree(line, entry):
        kind, text, fields = entry
        if kind in free_format:
            return int_of(line) is not None
        return shape(line) == shape(text)

    ne, nr = len(eng_lines), len(entries)
    if ne == nr:
        for k in range(nr):
            compare_ls_line(f, part, labels[k], eng_lines[k], entries[k])
        return
    pairs = []  # (engine index, reference index)
    lo = 0
    while lo < min(ne, nr) and same(eng_lines[lo], entries[lo]):
        lo += 1
    hi = 0
    while hi < min(ne, nr) - lo and same(eng_lines[ne - 1 - hi], entries[nr - 1 - hi]):
        hi += 1
    a = lo
    while a < min(ne - hi, nr - hi) and shapes_agree(eng_lines[a], entries[a]):
        pairs.append((a, a))
        a += 1
    b = 0
    while (b < min(ne - hi, nr - hi) - a and
           shapes_agree(eng_lines[ne - hi - 1 - b], entries[nr - hi - 1 - b])):
        pairs.append((ne - hi - 1 - b, nr - hi - 1 - b))
        b += 1
    for ke, kr in sorted(pairs):
        compare_ls_line(f, part, labels[kr], eng_lines[ke], entries[kr])
    e_mid = eng_lines[a:ne - hi - b]
    r_mid = entries[a:nr - hi - b]
    where = "%s %s" % (part, labels[a] if a < nr else "end")
    if len(e_mid) > len(r_mid):
        f.diff("%s extra lines" % part, where,
               "%d line(s) the reference does not print (engine %d, reference %d lines)"
               % (len(e_mid) - len(r_mid), ne, nr), e_mid[0] if e_mid else "",
               r_mid[0][1] if r_mid else "(none)")
    else:
        f.diff("%s missing lines" % part, where,
               "%d line(s) the engine does not print (engine %d, reference %d lines)"
               % (len(r_mid) - len(e_mid), ne, nr), e_mid[0] if e_mid else "(none)",
               r_mid[0][1] if r_mid else "")


def compare_refusal(f, r, status, engine_report, engine_plot, console):
    """A run the input checks stop: status 1, the report ending with the
    message (after the input echo), the console holding it, no plot rows."""
    if status != 1:
        f.diff("refusal", "run", "status", str(status), "1")
    message = "\n".join(r.refusal) + "\n"
    if not engine_report.endswith(message):
        tail = engine_report[-len(message):] if engine_report else "(none)"
        f.diff("refusal", "report", "last lines", tail, message)
    if "\n".join(r.refusal[2:]) not in console:
        f.diff("refusal", "console", "message", console[-300:], "\n".join(r.refusal[2:]))
    if engine_plot.strip():
        f.diff("refusal", "plot", "records", engine_plot[:80], "(none)")


def compare(text, cpt_text, engine_report, engine_plot, status=0, console=""):
    r = reference(text, cpt_text)
    f = Findings()
    if r.refusal is not None:
        compare_refusal(f, r, status, engine_report, engine_plot, console)
        return f, r
    if status != 0:
        f.diff("engine status", "run", "status", str(status), "0")
        return f, r
    lines = report_lines(engine_report)
    results, ls_part = split_report(lines)
    eng_items = parse_results(results)
    compare_sequence(f, eng_items, r.items)
    compare_tables(f, eng_items, r)
    # load-settlement part of the report
    labels = ls_labels(r.ls_report)
    if ls_part is None:
        f.diff("load-settlement report missing", "report", "NOTES: line", "(none)", "NOTES:")
    else:
        compare_ls_block(f, "load-settlement report", ls_part, r.ls_report, labels)
    # plot file: header, table rows, load-settlement records
    plot = report_lines(engine_plot)
    header = r.header
    ph = [int_of(x) for x in plot[0].split()] if plot else []
    if ph != list(header):
        f.diff("plot header", "plot header", "record", plot[0] if plot else "(none)",
               " ".join(str(x) for x in header))
    k = 1
    for title, rows in r.tables:
        category = "plot table %s" % title
        for j, _, prow, tie in rows:
            where = "plot %s node %d" % (title, j)
            if k >= len(plot):
                f.diff(category, where, "row", "(missing)",
                       "".join("  " + t for _, t, _, _ in prow))
                k += 1
                continue
            line = plot[k].rstrip()
            k += 1
            for (name, a, b), (_, rtext, v, d) in zip(PLOT_SPANS, prow):
                compare_field(f, category, where, name, line[a:b], rtext, v, d, tie)
            if line[PLOT_SPANS[-1][2]:].strip():
                f.diff(category, where, "after the last field",
                       line[PLOT_SPANS[-1][2]:].strip(), "")
    plabels = p5_labels(ls_labels(r.ls_plot), len(ac.printed_nodes(r.m)))
    compare_ls_block(f, "load-settlement plot", plot[k:], r.ls_plot, plabels, FREE_FORMAT)
    scan_rule(f, r, plot, engine_report)
    return f, r


def scan_rule(f, r, plot, engine_report):
    """Whatever the comparison says: a completed run never prints a value
    that is no number (the reference's value not finite, or nan/inf in the
    engine's text), nor a compression capacity below 0."""
    compression = r.m.loading != 1
    for title, rows in r.tables:
        for j, _, prow, _ in rows:
            for (name, _, _), (_, _, v, _) in zip(PLOT_SPANS, prow):
                where = "table %s node %d" % (title, j)
                if not math.isfinite(v):
                    f.diff("scan rule: not a number", where, name, repr(v), "a number")
                elif name == "Qult" and compression and v < 0:
                    f.diff("scan rule: negative capacity", where, name, repr(v), ">= 0")
    for line in report_lines(engine_report) + plot:
        words = line.lower().split()
        if "nan" in words or "inf" in words or "-nan" in words:
            f.diff("scan rule: not a number", "engine output", "line", line.strip(), "a number")


# ------------------------------------------------------------ driver

def reached(r):
    """The readings of the methods' open points that this case exercises,
    for the closing count: a clay layer at the ground surface under FHWA
    (soft: case 3 at increment 1, case 2 below), NGI clay below a strength
    ratio of 0.25 with PI at most 12 (the inside friction's alpha1), USACE
    critical-depth option 1 with the increments' depth in clay (and what the
    USACE rule finds then), and the refusals of an uncomputed load-transfer
    method."""
    if r.refusal is not None:
        if "CPT-BASED" in r.refusal[-1]:
            return ["refusal: cone method without the CPT switch"]
        return ["refusal: user method without user load transfers"]
    m = r.m
    inc, N, si = m.inc, m.ninc, m.unit == 2
    out = []
    if (N > 2 and m.n >= 2 and inc[1].p[1] > 1 and inc[2].p[1] > 1
            and sm.tomlinson_case_override(inc[1].p[17]) is None
            and sm.tomlinson_case_override(inc[2].p[17]) is None):
        su1 = inc[1].p[8] / 47.88 if si else inc[1].p[8]
        out.append("FHWA %s clay at the surface" % ("soft" if su1 < 0.8 else "stiff"))
    if m.cpt_switch == 1:
        for i in range(1, min(N, m.n + 1) + 1):
            e = inc[i]
            if e.p[1] > 1 and e.p[11] <= 12 and e.p[8] / max(e.svb, 1e-10) < 0.25:
                out.append("NGI clay below psi 0.25 with PI at most 12")
                break
    if m.crit_method == 1 and m.crit_depth >= 0.00001:
        holding = [e for e in inc[1:N + 1] if abs(e.zb - m.crit_depth) < 1e-9]
        if holding and holding[0].p[1] == 2:
            own = m.usace["crit_depth"]
            out.append("USACE option 1, increments' depth in clay, USACE rule %s"
                       % ("finds none" if own < 0.00001 else
                          "deeper" if own > m.crit_depth else "not deeper"))
    return out


def case_rng(seed, k):
    return random.Random("%s:%d" % (seed, k))


def keep_input(keep, seed, k, text, cpt_text):
    os.makedirs(keep, exist_ok=True)
    path = os.path.join(keep, "case-%s-%04d.inp" % (seed, k))
    with open(path, "w") as f:
        f.write(text)
    with open(path[:-4] + ".cpt", "w") as f:
        f.write(cpt_text)
    return path


def reference_problems(text, cpt_text):
    """Checks of the reference alone: it runs, its plot header counts the
    printed rows, and no printed field overflows or is not finite."""
    r = reference(text, cpt_text)
    m = r.m
    problems = []
    if r.refusal is not None:
        return problems, r
    if r.header[1] != len(ac.printed_nodes(m)):
        problems.append("plot header N %d" % r.header[1])
    for title, rows in r.tables:
        for j, row, plot, _ in rows:
            if any(set(t.strip()) == {"*"} for name, t, _, _ in row + plot
                   if name != "marker" and t.strip()):
                problems.append("%s node %d field overflow" % (title, j))
                break
            if any(v is not None and not math.isfinite(v) for _, _, v, _ in row + plot):
                problems.append("%s node %d not finite" % (title, j))
                break
    for part, entries in (("load-settlement report", r.ls_report),
                          ("load-settlement plot", r.ls_plot)):
        for n, (kind, line, fields) in enumerate(entries, 1):
            bad = [s for fk, v, d, s in fields or []
                   if set(s) == {"*"} or (v is not None and not math.isfinite(v))]
            if bad:
                problems.append("%s line %d (%s): %s" % (part, n, kind, " ".join(bad)))
                break
    if r.warnings:
        problems.append("load-settlement: %d segment(s) not converged" % len(r.warnings))
    return problems, r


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
        elif a in ("--reference-only", "--write-only", "--quiet", "--no-categories"):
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
    categories = {}  # category -> [cases, first example]
    reach = {}  # reading exercised -> cases
    for k in cases:
        text, cpt_text, summary = generate(case_rng(seed, k))
        if "--write-only" in flags:
            keep_input(args["keep"], seed, k, text, cpt_text)
            passed += 1
            continue
        if not engine:
            try:
                problems, r = reference_problems(text, cpt_text)
            except Exception as e:  # a reference failure is a finding
                problems, r = ["reference error: %s: %s" % (type(e).__name__, e)], None
            if r is not None:
                for point in reached(r):
                    reach[point] = reach.get(point, 0) + 1
            if problems:
                failed += 1
                path = keep_input(args["keep"], seed, k, text, cpt_text)
                print("case %d (seed %s) %s\n  input: %s" % (k, seed, summary, path))
                for p in problems[:args["max"]]:
                    print("  " + p)
            else:
                passed += 1
                if "--quiet" not in flags:
                    print("case %d ok: %s; tables %s, %d rows, %d messages" % (
                        k, summary, ", ".join(t for t, _ in r.tables),
                        len(r.tables[0][1]) if r.tables else 0,
                        sum(1 for x in r.items if x[0] == "msg")))
            continue
        status, report, plot, err = run_engine(args["zirpo"], text, cpt_text)
        if status not in (0, 1):
            failed += 1
            path = keep_input(args["keep"], seed, k, text, cpt_text)
            print("case %d (seed %s) %s\n  input: %s\n  engine status %r: %s"
                  % (k, seed, summary, path, status, err[-400:]))
            cat = "engine status %r" % status
            entry = categories.setdefault(cat, [0, (seed, k, path, "run", "status", str(status),
                                                    "0")])
            entry[0] += 1
            continue
        try:
            f, r = compare(text, cpt_text, report, plot, status, err)
            near = ["NEAR %s: %s" % nd for nd in r.near]
            changes = soil_change_notes(r) if r.refusal is None else []
            for point in reached(r):
                reach[point] = reach.get(point, 0) + 1
        except Exception as e:
            f = Findings()
            f.diff("reference error", "reference", "error", "", "%s: %s" % (type(e).__name__, e))
            near, changes = [], []
        if f.diffs:
            failed += 1
            path = keep_input(args["keep"], seed, k, text, cpt_text)
            print("case %d (seed %s) %s\n  input: %s\n  %d differing fields:"
                  % (k, seed, summary, path, len(f.diffs)))
            for cat, where, name, e, rr in f.diffs[:args["max"]]:
                print("    %s %s: engine %r, reference %r" % (where, name, e, rr))
            if len(f.diffs) > args["max"]:
                print("    ... %d more" % (len(f.diffs) - args["max"]))
            for note in near:
                print("    reference note %s" % note)
            for note in changes:
                print("    note: %s" % note)
            seen = set()
            for cat, where, name, e, rr in f.diffs:
                if (cat.startswith("load-settlement") and "tip curve" not in cat
                        and (near or changes)):
                    cat += " [node, curve or depth on a soil change]"
                if cat in seen:
                    continue
                seen.add(cat)
                entry = categories.setdefault(cat, [0, (seed, k, path, where, name, e, rr)])
                entry[0] += 1
        else:
            passed += 1
            if "--quiet" not in flags:
                print("case %d ok: %s" % (k, summary))
        for where, name, e, rr in f.ties:
            print("  case %d tie (not counted): %s %s: engine %r, reference %r"
                  % (k, where, name, e, rr))
    print("%d passed, %d failed" % (passed, failed))
    if reach:
        print("readings exercised (cases):")
        for point in sorted(reach):
            print("  %s: %d" % (point, reach[point]))
    if categories and "--no-categories" not in flags:
        print("difference categories (cases, first example):")
        for cat in sorted(categories):
            count, (s, k, path, where, name, e, rr) = categories[cat]
            print("  %s: %d case(s); e.g. seed %s case %d (%s): %s %s: engine %r, reference %r"
                  % (cat, count, s, k, path, where, name, e, rr))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
