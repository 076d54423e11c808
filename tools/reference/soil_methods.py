#!/usr/bin/python3
"""Independent reference calculation of the soil-parameter capacity tables.

Extends api_capacity.py (reading, derived values, increments, the API
RP-2A method) with the other methods that work on the soil parameters, and
runs the two computation passes in the engine's order so that the state one
step leaves for the next is the state the engine has:

  pass 1: increments and stresses; capacity-table steps for FHWA, USACE and
          revised Lambda (with the method friction records still empty);
          plot header; user-specified unit load transfers (skipped when no
          increment has a user friction or bearing) with its self-weight
          table step in tension and its factoring; its table; FHWA
          (Nordlund / Tomlinson) and its table step; USACE and its table
          step; revised Lambda and its table step; per-node factoring and
          totals; the FHWA, USACE and Lambda tables;
  pass 2: increments again; the three table steps; factoring; API RP-2A, its
          table step, factoring and table.

Methods modelled:
  * revised Lambda (Kraft 1991 revision of Vijayvergiya & Focht 1972):
    lambda from the pile-soil compressibility number, floor 0.14;
  * FHWA (Hannigan et al. 2006): Nordlund (1963, 1979) in sand with the
    Kd / CF / delta-ratio charts, Tomlinson (1979) adhesion in clay; the
    Nordlund tip rule with the Thurman (1964) alpha-t and limiting tip
    resistance charts;
  * USACE (EM 1110-2-2906, 1991): K sv' tan(delta) in sand with the critical
    depth, the alpha rule in clay, both added in silt, the batter term;
  * unit load transfers given by the user ("GENERAL METHOD");
  * API RP-2A (2010), as api_capacity.py computes it.

Choices taken where the engine's behaviour had to be settled are listed in
soil_methods_checks.md (first section); they are marked "choice:" below.

Node indexing: node k lies at depth (k - 1) dv. Methods whose cumulative
side resistance is held per interval (FHWA, USACE, API: Qs(0) = 0 .. Qs(n))
print Qs(j - 1) at node j; methods that hold it per node (revised Lambda
QL(k), user method QsU(k)) print their value at node j.

Usage:
  soil_methods.py INPUT [CPT]             tables as the report prints them,
                                          plot rows, full-precision values
                                          and rounding-tie flags
  soil_methods.py --switches=111110000 INPUT [CPT]
                                          the same with the nine method
                                          switches replaced (for checks)
  soil_methods.py --detail INPUT [CPT]    adds the working values per
                                          increment / node
  soil_methods.py --machine INPUT [CPT]   one line per printed row:
        HEADER|T|N|unit|method
        ROW|<title>|<node>|<field>|<field>|...     (report row fields)
        PLOT|<title>|<node>|L|Qs|Qb|Qult|f         (plot row fields)
        TIE|<title>|<node>|<name>|<value>          (values near a tie)
  Python: printed_tables(input_text, cpt_text) returns the same as a list.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import api_capacity as ac  # noqa: E402

TOL = 0.000001
NO_LIMIT = 9999999.0


# ------------------------------------------------------------ tables

def lin(points, x):
    """Piecewise linear; exact table value at a table point; end values
    outside the table."""
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x < x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def between_columns(xs, values, x):
    """Linear between column values at the column abscissas xs; first
    column at or below xs[0], last at or above xs[-1]."""
    if x <= xs[0]:
        return values[0]
    if x >= xs[-1]:
        return values[-1]
    for i in range(len(xs) - 1):
        if x < xs[i + 1]:
            return values[i] + (values[i + 1] - values[i]) * (x - xs[i]) / (xs[i + 1] - xs[i])
    return values[-1]


# FHWA friction-angle ratio delta / phi against displaced volume (ft3/ft),
# per pile type (Nordlund 1979 chart as in Hannigan et al. 2006)
RATIO_V = [0.08, 0.1, 0.2, 0.3, 0.4, 0.52, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.9]
RATIO_BY_TYPE = {
    1: [0.342, 0.342, 0.342, 0.342, 0.41, 0.476, 0.516, 0.593, 0.652, 0.697, 0.733, 0.763, 0.798],
    2: [0.404, 0.404, 0.404, 0.404, 0.466, 0.527, 0.562, 0.637, 0.693, 0.734, 0.766, 0.793, 0.825],
    3: [0.466, 0.466, 0.466, 0.466, 0.525, 0.59, 0.63, 0.708, 0.767, 0.813, 0.848, 0.877, 0.914],
    4: [0.571, 0.571, 0.571, 0.571, 0.637, 0.699, 0.736, 0.814, 0.873, 0.917, 0.953, 0.985, 1.024],
    5: [0.801, 0.801, 0.801, 0.801, 0.845, 0.895, 0.925, 0.994, 1.053, 1.11, 1.159, 1.207, 1.27],
    6: [0.727, 0.747, 0.827, 0.8875, 0.933, 0.972, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98],
    7: [0.643, 0.643, 0.643, 0.643, 0.696, 0.757, 0.792, 0.86, 0.916, 0.958, 0.994, 1.024, 1.062],
}


def fhwa_friction_ratio(V, pile_type):
    # choice: a pile type without a column takes the steel pipe column
    column = RATIO_BY_TYPE.get(int(pile_type), RATIO_BY_TYPE[1])
    return lin(list(zip(RATIO_V, column)), V)


# Kd charts (Nordlund): omega points, then columns for V = 0.1, 1.0, 10
KD_CHARTS = {
    25: ([0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2],
         [[0.7, 0.739, 0.817, 0.922, 1.042, 1.194, 1.4, 1.808, 2.322, 2.917],
          [0.85, 0.902, 0.992, 1.085, 1.206, 1.353, 1.536, 1.886, 2.337, 2.917],
          [1.0, 1.05, 1.136, 1.237, 1.349, 1.478, 1.646, 1.944, 2.316, 2.917]]),
    30: ([0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 1.9],
         [[0.85, 1.043, 1.26, 1.551, 2.017, 2.56, 3.18, 4.332, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494],
          [1.15, 1.408, 1.629, 1.958, 2.435, 2.928, 3.444, 4.421, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494],
          [1.45, 1.745, 1.978, 2.339, 2.746, 3.18, 3.638, 4.499, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494]]),
    35: ([0, 0.1, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.75, 0.88, 1.0, 1.11, 2.0],
         [[1.15, 1.47, 2.0, 2.32, 2.9, 4.18, 5.42, 6.81, 8.55, 9.75, 10.18, 10.34, 10.34],
          [1.75, 2.01, 2.59, 2.98, 3.56, 4.66, 5.65, 6.85, 8.55, 9.75, 10.18, 10.34, 10.34],
          [2.35, 2.76, 3.37, 3.72, 4.26, 5.19, 6.08, 7.12, 8.55, 9.75, 10.18, 10.34, 10.34]]),
    40: ([0, 0.1, 0.15, 0.22, 0.3, 0.4, 0.43, 0.5, 0.56, 2.0],
         [[1.7, 5.12, 7.36, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54],
          [3.0, 6.352, 8.0, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54],
          [4.3, 7.04, 8.48, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54]]),
}


def kd_one_chart(chart, omega, V):
    pts, cols = KD_CHARTS[chart]
    values = [lin(list(zip(pts, col)), omega) for col in cols]
    return between_columns([0.1, 1.0, 10.0], values, V)


def fhwa_kdelta(phi, omega, V):
    if phi < 25:
        return kd_one_chart(25, omega, V)
    if phi >= 40:
        return kd_one_chart(40, omega, V)
    lo = 25 if phi < 30 else (30 if phi < 35 else 35)
    a = kd_one_chart(lo, omega, V)
    b = kd_one_chart(lo + 5, omega, V)
    return a + (b - a) * (phi - lo) / 5


CF_PHI = [14, 18, 22, 26, 30, 34, 38, 42, 45]
CF_RATIO = [0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4]
CF_COLUMNS = [
    [0.83, 0.77, 0.71, 0.64, 0.58, 0.5, 0.42, 0.32, 0.24],
    [0.9, 0.85, 0.8, 0.74, 0.69, 0.63, 0.56, 0.49, 0.43],
    [0.95, 0.92, 0.89, 0.85, 0.82, 0.77, 0.72, 0.66, 0.62],
    [0.99, 0.98, 0.97, 0.95, 0.94, 0.92, 0.9, 0.87, 0.84],
    [1.0] * 9,
    [1.01, 1.02, 1.02, 1.02, 1.03, 1.05, 1.07, 1.09, 1.12],
    [1.02, 1.03, 1.03, 1.04, 1.06, 1.08, 1.1, 1.13, 1.16],
]


def fhwa_correction_factor(ratio, phi):
    values = [lin(list(zip(CF_PHI, col)), phi) for col in CF_COLUMNS]
    return between_columns(CF_RATIO, values, ratio)


SU_POINTS = [0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5]
TOMLINSON = {
    "A1": [1.0] * 10,
    "B1": [1.0, 1.0, 1.0, 1.0, 0.95, 0.875, 0.75, 0.75, 0.75, 0.75],
    "C1": [1.0, 1.0, 0.9, 0.815, 0.68, 0.5, 0.44, 0.4, 0.4, 0.4],
    "A2": [0.7, 0.519, 0.398, 0.334, 0.298, 0.272, 0.246, 0.226, 0.206, 0.186],
    "B2": [0.97, 0.84, 0.746, 0.694, 0.675, 0.656, 0.626, 0.599, 0.568, 0.54],
    "A3": [1.0, 0.984, 0.923, 0.829, 0.688, 0.443, 0.303, 0.245, 0.238, 0.238],
    "B3": [1.0, 1.0, 1.0, 1.0, 0.9, 0.701, 0.502, 0.388, 0.315, 0.299],
}


def tomlinson_case_override(value):
    """Case selected by the interpolated property 17: its integer part when
    the value is positive and that integer part is 1, 2 or 3; None (the case
    stays as it was) otherwise, e.g. for a tip reference movement of 0.4."""
    if value > 0:
        whole = int(value)
        if whole in (1, 2, 3):
            return whole
    return None


UNCASED = 3  # case used by a clay increment that has none (no strata above)


def tomlinson_alpha(case, su, r):
    """Adhesion factor (Tomlinson 1979), su in ksf, r the penetration ratio,
    case 1, 2 or 3."""
    def c(name):
        return lin(list(zip(SU_POINTS, TOMLINSON[name])), su)
    if case == 1:
        a1, b1, c1 = c("A1"), c("B1"), c("C1")
        if r < 10:
            return a1
        if r < 20:
            return b1 + (20 - r) * (a1 - b1) / 10
        if r < 40:
            return c1 + (40 - r) * (b1 - c1) / 20
        return c1
    if case == 2:
        a2, b2 = c("A2"), c("B2")
        if r < 10:
            return a2
        if r < 20:
            return a2 + (r - 10) * (b2 - a2) / 10
        return b2
    if case == 3:
        a3, b3 = c("A3"), c("B3")
        if r < 10:
            return a3
        if r < 40:
            return a3 + (r - 10) * (b3 - a3) / 30
        return b3
    raise ValueError("Tomlinson case %r" % (case,))


USACE_NQ = [(0, 1.0), (5, 1.6), (10, 2.7), (15, 4.4), (20, 7.4), (30, 23), (32, 30), (36, 56),
            (38, 68), (39, 79), (40, 88), (45, 200), (50, 415.1)]
NORDLUND_NQ = [(15, 4.8), (17.5, 6.2), (20, 8.2), (22.5, 12), (25, 15), (27.5, 21), (30, 30),
               (32.5, 43), (35, 64), (37.5, 98), (40, 160), (42.5, 265), (45, 475)]
LIMIT_TSF = [(30, 6.66), (31.25, 11.25), (32.5, 20), (33.75, 32.5), (35, 53.8), (36.25, 81.3),
             (37.5, 117.5), (38.75, 159.5), (40, 208.8), (41.25, 262.5), (42.5, 318.8),
             (43.75, 368.8)]
ALPHA_T_PHI = [20, 20.5, 22.5, 25, 27.5, 30, 32.5, 35, 36.5, 37.5, 40, 42.5, 45]
ALPHA_T = {
    20: [0.365, 0.375, 0.416, 0.470, 0.525, 0.580, 0.637, 0.680, 0.700, 0.715, 0.750, 0.780, 0.800],
    30: [0.256, 0.267, 0.319, 0.389, 0.400, 0.520, 0.605, 0.670, 0.700, 0.715, 0.750, 0.780, 0.800],
    45: [0.177, 0.190, 0.242, 0.318, 0.400, 0.490, 0.578, 0.660, 0.700, 0.715, 0.750, 0.780, 0.800],
}


def usace_bearing_factor(phi):
    return lin(USACE_NQ, phi)


def nordlund_bearing_factor(phi):
    return lin(NORDLUND_NQ, phi)


def limiting_tip_resistance(phi):
    return lin(LIMIT_TSF, phi)


def nordlund_tip_factor(phi, r):
    def curve(rv):
        return lin(list(zip(ALPHA_T_PHI, ALPHA_T[rv])), phi)
    if r < 30:
        rs, rn = 20, 30
    elif r < 45:
        rs, rn = 30, 45
    else:
        return curve(45)
    a1 = curve(rs)
    if r > 20:
        a2 = curve(rn)
        return a2 + (rn - r) * (a1 - a2) / (rn - rs)
    return a1


def usace_delta(phi, pile_type):
    if pile_type == 1:
        return 0.75 * phi
    if pile_type == 2:
        return 0.9 * phi
    if pile_type == 3:
        return 0.95 * phi
    if pile_type in (4, 5, 7):
        return 0.75 * phi
    if pile_type == 6:
        return (phi + 0.75 * phi) / 2
    return phi - 5


def usace_alpha(su, si):
    b1, b2 = (24.0, 72.0) if si else (0.5, 1.5)
    if su <= b1:
        return 1.0
    if su <= b2:
        return 1 - 0.5 * (su - b1) / (b2 - b1)
    return 0.5


# ------------------------------------------------------------ shared steps

def capped_stresses(m):
    """Effective stress held constant below the critical depth (USACE).
    As api_capacity computes it, except that a critical depth below 0.00001
    keeps the unlimited stresses (choice)."""
    english = m.unit == 1
    inc = m.inc
    N = m.ninc
    Dlen = m.od / 12 if english else m.od / 1000
    deepest_sand = 0.0
    for i in range(1, N + 1):
        if inc[i].p[1] < 1.5:
            deepest_sand = ac.sand_critical_depth(inc[i].p[4], Dlen)
    inc[1].capped_b = inc[1].svb
    zi_prev = deepest_sand
    for i in range(2, N + 1):
        e = inc[i]
        if m.crit_method == 0:
            zi = ac.sand_critical_depth(e.p[4], Dlen) if e.p[1] < 1.5 else zi_prev
        else:
            zi = m.crit_depth
        zi_prev = zi
        if zi < 0.00001:
            e.capped_b = e.svb
        elif e.zb >= zi:
            k = 2
            while k < N and inc[k].zb < zi:
                k += 1
            g = inc[k - 1]
            prod = (zi - g.zt) * g.p[3]
            e.capped_b = g.svt + (prod / 1000 if english else prod)
        else:
            e.capped_b = e.svb
    inc[1].capped_t = 0.0
    for i in range(2, N + 1):
        inc[i].capped_t = inc[i - 1].capped_b


def holding(m, z):
    """(j, C): the first increment whose cumulative thickness C reaches
    z - 0.000001 (increment 1 for z not deeper than TH(1) + 0.000001)."""
    inc = m.inc
    j = 1
    c = inc[1].th
    if z - c <= TOL:
        return 1, c
    while z - c > TOL:
        j += 1
        c += inc[j].th
    return j, c


def node_friction(m, top, bot, k):
    """Unit friction at node k from the increment top / bottom values."""
    inc = m.inc
    z = (k - 1) * m.dv
    if z - m.zfl <= -TOL:
        return 0.0
    t1 = inc[1].th
    if z - t1 <= TOL:
        return top[1] + (bot[1] - top[1]) / t1 * z
    j, c = holding(m, z)
    return top[j] + (bot[j] - top[j]) / inc[j].th * (inc[j].th + z - c)


def interpolate_cpt(m, z):
    """Sounding read at depth z: first value at or above the first point,
    last value below the last point, linear between."""
    pts = m.cpt
    if z <= pts[0][0]:
        return pts[0][1]
    for j in range(len(pts)):
        if pts[j][0] >= z:
            d1, q1 = pts[j]
            d0, q0 = pts[j - 1]
            return q1 - (d1 - z) * (q1 - q0) / (d1 - d0)
    return pts[-1][1]


def cone_resistance_for_bearing(m, i):
    """Cone resistance of increment i (ksf / kPa) with the end-bearing
    blow-count constant 2.8 pa (pa = 2.1168 ksf or 100 kPa)."""
    english = m.unit == 1
    e = m.inc[min(i, m.ninc)]  # choice: below the last increment, the last
    z = (i - 1) * m.dv
    if e.p[12] >= 0.00001:
        v = e.p[12]
    elif m.cpt_count >= 1:
        v = interpolate_cpt(m, z)
    else:
        pa = 2.1168 if english else 100.0
        return e.p[10] * (2.8 * pa)
    return v / 1000 if english else v


def unit_end_bearing(m, mid):
    """Unit end bearing at the top and bottom of every increment for
    method mid (1 FHWA, 2 USACE, 3 Lambda, 4 API, 9 user)."""
    english = m.unit == 1
    si = m.unit == 2
    inc = m.inc
    N = m.ninc
    q = m.ueb  # kept between calls: the user method keeps the sand values
    Dlen = m.od / 12 if english else m.od / 1000
    if m.crit_method in (1, 2):
        zc10 = zc15 = zc20 = m.crit_depth
        # choice: no held stress when the critical depth is below 0.00001
        hold = m.crit_depth >= 0.00001
    else:
        zc10, zc15, zc20 = 10 * Dlen + 1.0, 15 * Dlen + 1.0, 20 * Dlen + 1.0
        hold = True
    s15 = s20 = s = 0.0
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] - 1 > 0.000001:
            t = b = 9 * e.p[8]
            if e.p[7] != NO_LIMIT:
                t = min(e.p[7], t)
                b = min(e.p[7], b)
            q[2 * i - 1], q[2 * i] = t, b
            continue
        if e.p[5] == 0:
            e.p[5] = ac.api_bearing_factor(e.p[4] - 5)
        phi = e.p[4]
        qmax = e.p[7]
        if mid == 1:
            r = m.total_length / Dlen
            at = nordlund_tip_factor(phi, r)
            nq = nordlund_bearing_factor(phi)
            ql = limiting_tip_resistance(phi) * 2 if english else limiting_tip_resistance(phi) * 2 * 47.88
            cap = min(qmax, ql)
            q[2 * i - 1] = min(cap, at * nq * e.svt)
            q[2 * i] = min(cap, at * nq * e.svb)
        elif mid == 2:
            nu = usace_bearing_factor(phi)
            z = e.zt
            c = e.capped_b
            if hold:
                if phi <= 33 and z > zc10 and s < 0.00001:
                    s = c
                if phi > 33 and z > zc15:
                    if phi <= 36 and s15 < 0.00001:
                        s15 = c
                    s = s15
                if phi > 36 and z > zc20:
                    if s20 < 0.00001:
                        s20 = c
                    s = s20
            t, b = nu * e.svt, nu * e.svb
            if e.svb > s and s > 0.00001:
                t = b = nu * s
            if qmax != NO_LIMIT and not qmax <= 0.001:
                t = min(qmax, t)
                b = min(qmax, b)
            q[2 * i - 1], q[2 * i] = t, b
        elif mid in (3, 4):
            qlim = qmax if qmax != NO_LIMIT else ac.api_bearing_limit(phi, si)
            q[2 * i - 1] = min(qlim, e.p[5] * e.svt)
            q[2 * i] = min(qlim, e.p[5] * e.svb)
        # mid 9: the sand values of the previous call stay
    return q


def read_points(m, values, x):
    j, c = holding(m, x)
    o = x - (c - m.inc[j].th)
    t = values[2 * j - 1]
    b = values[2 * j]
    return t + (b - t) * o / m.inc[j].th


def capacity_table(m, mid):
    """End bearing, plug check, self weight and core length for method mid;
    leaves the end-bearing column, marks and core length in m.tab[mid] (the
    working values) and the retained copies of FHWA, USACE and the user
    method."""
    english = m.unit == 1
    inc = m.inc
    N = m.ninc
    n = m.n
    unit = 12.0 if english else 1000.0
    D = m.od
    Di = m.enh_id
    Dlen = D / unit
    q = unit_end_bearing(m, mid)
    force = [None] * (2 * N + 3)
    for p in range(1, 2 * N + 1):
        qq = q[p]
        if mid >= 5 and Di > 0.0001:
            i = (p + 1) // 2
            qq = cone_resistance_for_bearing(m, i if p % 2 == 1 else i + 1)
        if m.tip_area > 0.0001:
            force[p] = qq * m.tip_area
        else:
            force[p] = 0.7853975 * qq * (D * D - Di * Di) / (144 if english else 1000000)
    # friction inside the pile
    muf = None
    if mid in (1, 2, 5, 6, 7, 8):
        # the method's own friction record; all 0 until the method has run
        zero = [0.0] * (N + 2)
        muf = m.muf.get(mid, (zero, zero))
    pf = [None] * (2 * N + 3)
    prof = [None] * (2 * N + 3)
    prof[1] = 0.0
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] != 1:
            e.svb = max(e.svb, 0.0000000001)
            if muf is not None:
                pf[2 * i - 1] = pf[2 * i] = muf[0][i]
            else:
                pf[2 * i - 1] = pf[2 * i] = ac.api_alpha(e.p[8], e.svb) * e.p[9]
        else:
            if muf is not None:
                pf[2 * i - 1], pf[2 * i] = muf[0][i], muf[1][i]
            else:
                beta = max(0.0, e.p[2] * math.tan((e.p[4] - 5) / 57.2958))
                pf[2 * i - 1] = min(e.p[6], beta * e.svt)
                pf[2 * i] = min(e.p[6], beta * e.svb)
        value = prof[2 * i - 1] + e.th * (3.14159 / 2) * Di * (pf[2 * i - 1] + pf[2 * i]) / unit
        prof[2 * i] = value
        prof[2 * i + 1] = value
    if m.plug == 2:
        prof = [None] + [0.0] * (2 * N + 2)
    A = ac.full_section_tip_area(m)
    QT = [None] * (2 * N + 3)
    for p in range(1, 2 * N + 1):
        QT[p] = q[p] * A
    shared = ac.plug_check_table(m, force, prof, QT, A, Di)
    column, mark, core_l = shared["column"], shared["mark"], shared["core_l"]
    tip, nab = shared["tip"], shared["nab"]
    m.column = column            # the shared end-bearing column
    m.core_l = core_l            # the working core length
    m.marks[mid] = mark
    if mid in (1, 2, 9):
        m.col_copy[mid] = list(column)
    if mid in (1, 2):
        m.core_copy[mid] = list(core_l)
    m.tip_force, m.nab, m.A_tip = tip, nab, A


# ------------------------------------------------------------ user method

def user_values_given(m):
    for i in range(1, m.ninc + 1):
        if m.inc[i].p[13] != 0 or m.inc[i].p[14] != 0:
            return True
    return False


def run_user_method(m):
    english = m.unit == 1
    inc = m.inc
    n = m.n
    D = m.od
    Di = m.enh_id
    d = D / 12 if english else D / 1000
    P = 3.14159 * d
    if m.plug == 2:
        A = 0.7853975 * (D * D - Di * Di) / (144 if english else 1000000)
    else:
        A = 0.7853975 * d * d
    if m.tip_area > 0.0001:
        A = m.tip_area
    qs = [None] * (n + 2)
    eu = [None] * (n + 2)
    f = [None] * (n + 2)
    qs[1] = 0.0
    eu[1] = inc[1].p[14] * A
    f[1] = inc[1].p[13]  # choice: the node friction is fu of the holding increment
    for k in range(2, n + 2):
        z = (k - 1) * m.dv
        j, _ = holding(m, z)
        qs[k] = qs[k - 1] + inc[j].p[13] * P * m.dz * inc[k].p[15]
        eu[k] = inc[j].p[14] * A
        f[k] = inc[j].p[13]
    m.user = {"qs": qs, "eu": eu, "f": f, "A": A, "P": P}
    m.col_copy[9] = list(eu)


# ------------------------------------------------------------ FHWA

def run_fhwa(m):
    english = m.unit == 1
    si = m.unit == 2
    inc = m.inc
    N = m.ninc
    n = m.n
    unit = 12.0 if english else 1000.0
    D, ID, At = m.od, m.id, m.tip_area
    Dlen = D / unit
    omega = m.taper
    marks = m.marks[1]  # the FHWA marks of the table step at the start of the pass

    def ft2(a):  # in2 -> ft2, or m2 -> ft2
        return a / 144 if english else a / 1000000 / 0.0929

    at_ft2 = At if english else At / 0.0929
    top = [None] * (N + 2)
    bot = [None] * (N + 2)
    mtop = [None] * (N + 2)
    mbot = [None] * (N + 2)
    detail = [None] * (N + 2)
    S = 0.0
    case = None
    Zt = -0.1 if english else 0.0
    Zb = 0.0
    for i in range(1, N + 1):
        e = inc[i]
        phi = e.p[4]
        if e.p[1] <= 1:
            if At < 0.000001:
                V = ft2((D * D - ID * ID) * 0.7853975)
            else:
                V = at_ft2
            mk = marks[i] if i <= n + 1 else 0
            if mk == 1:
                V = ft2(D * D * 0.7854)
            elif mk == 2:
                V = ft2((D * D - ID * ID) * 0.7853975)
            if m.enh_length > 0.001 and m.enh_id < 0.00001:
                if omega <= 0:
                    V = ft2(D * D * 0.7854)
                else:
                    Dt = Dlen - 2 * math.tan(0.01745 * omega) * (m.stickup + e.zb)
                    V = Dt * Dt * 0.7854 if english else Dt * Dt * 0.7854 / 0.0929
            if m.pile_type == 6 and At > 0.000001:
                V = at_ft2
            ratio = fhwa_friction_ratio(V, m.pile_type)
            delta = ratio * phi
            CF = fhwa_correction_factor(ratio, phi)
            Kd = fhwa_kdelta(phi, omega, V)
            g = CF * math.sin((delta + omega) / 57.2958) * Kd / math.cos(omega / 57.2958)
            top[i] = e.svt * g
            bot[i] = e.svb * g
            mtop[i], mbot[i] = top[i], bot[i]
            case = None
            detail[i] = "sand V=%r mark=%r ratio=%r delta=%r CF=%r Kd=%r" % (V, mk, ratio, delta, CF, Kd)
        else:
            if english:
                Zt = -0.1
            for u in range(1, m.nsoil):
                if m.z[u] < e.zb <= m.z[u + 1]:
                    Zt, Zb = m.z[u], m.z[u + 1]
                    break
            if abs(Zb - e.zb) < 0.95:
                S += Zb - Zt
            Lp = min(Zb, m.total_length)
            Davg = Dlen - math.tan(0.01745 * omega) * (Zt + Zb + 2 * m.stickup)
            r = (S - Zt + Lp) / Davg
            if case is None and N > 2 and i > 1:
                above = inc[i - 1]
                if above.p[1] <= 1:
                    case = 1
                else:
                    su_above = above.p[8] / 47.88 if si else above.p[8]
                    case = 3 if su_above >= 0.8 else 2
            override = tomlinson_case_override(e.p[17])
            if override is not None:
                case = override  # stays in force like a case found from above
            # first increment, or 2 increments or fewer: case 3 for this
            # increment only (choice); the case stays undetermined, so the
            # next clay increment takes it from this one
            used = UNCASED if case is None else case
            su_ksf = e.p[8] / 47.88 if si else e.p[8]
            alpha = tomlinson_alpha(used, su_ksf, r)
            top[i] = bot[i] = alpha * e.p[8]
            mtop[i] = mbot[i] = alpha * e.p[9]
            detail[i] = "clay Zt=%r Zb=%r S=%r r=%r case=%r alpha=%r" % (Zt, Zb, S, r, used, alpha)
    m.muf[1] = (mtop, mbot)
    F = [None] * (n + 2)
    G = [None] * (n + 2)
    for k in range(1, n + 2):
        F[k] = node_friction(m, top, bot, k)
        G[k] = inc[k].p[6]
    Qs = [0.0] * (n + 1)
    QsF = [0.0] * (n + 1)
    for k in range(1, n + 1):
        if omega <= 0:
            p = D / unit * 3.14159
        else:
            p = (Dlen - 2 * math.tan(0.01745 * omega) * (k * m.dv + m.stickup)) * 3.14159
        if m.loading == 1:
            F[k + 1] = F[k + 1] * m.rt
        dG = (G[k] + G[k + 1]) / 2 * m.dz * p
        dQ = (F[k] + F[k + 1]) / 2 * m.dz * p
        F[k + 1] = min(F[k + 1], G[k + 1])
        if dQ - dG > 0.000001:
            dQ = dG
        Qs[k] = Qs[k - 1] + dQ
        QsF[k] = QsF[k - 1] + dQ * inc[k + 1].p[15]
    m.fhwa = {"top": top, "bot": bot, "F": F, "Qs": list(QsF), "unfactored": Qs,
              "detail": detail, "marks": list(marks)}


# ------------------------------------------------------------ USACE

def run_usace(m):
    english = m.unit == 1
    si = m.unit == 2
    inc = m.inc
    N = m.ninc
    n = m.n
    # option 1: this step determines the critical depth again by its own
    # rule (sand and silt increments, from the first on), starting from 0;
    # the USACE end bearing uses the value stored last, the capped stresses
    # keep the increments' depth
    if m.crit_method == 1:
        m.crit_depth = 0.0
    kdef = 0.6 if m.loading == 1 else 1.25
    s = math.sin(m.batter)
    c = math.cos(m.batter)
    limit = 3.5 if english else 167.58
    top = [None] * (N + 2)
    bot = [None] * (N + 2)
    mtop = [None] * (N + 2)
    mbot = [None] * (N + 2)
    for i in range(1, N + 1):
        e = inc[i]
        st = e.p[1]
        ft = fb = 0.0
        sandlike = st == 3 or (st <= 1.000001 if si else st <= 1)
        if sandlike:
            t = math.tan(usace_delta(e.p[4], m.pile_type) / 57.2958)
            K = kdef if (m.switch[3] == 1 or e.p[2] == 0) else e.p[2]
            ft = K * e.capped_t * t
            fb = K * e.capped_b * t
            if m.batter > 0:
                ft = (K * c + s) * e.capped_t * t
                fb = (K * c + s) * e.capped_b * t
            if st == 1:
                top[i], bot[i] = ft, fb
                mtop[i], mbot[i] = ft, fb
            if m.crit_method == 1 and e.svb > limit and m.crit_depth < 0.00001:
                m.crit_depth = e.zb
        if st > 1:
            alpha = usace_alpha(e.p[8], si)
            fc = alpha * e.p[8]
            if st == 3:
                top[i], bot[i] = fc + ft, fc + fb
            else:
                top[i] = bot[i] = fc
            mtop[i] = mbot[i] = alpha * e.p[9]
        if top[i] is None:  # a soil type below 1 that is not sand-like cannot occur
            top[i] = bot[i] = mtop[i] = mbot[i] = 0.0
    m.muf[2] = (mtop, mbot)
    F = [None] * (n + 2)
    G = [None] * (n + 2)
    for k in range(1, n + 2):
        F[k] = node_friction(m, top, bot, k)
        G[k] = inc[k].p[6]
    P = m.od / (12 if english else 1000) * 3.14159
    Qs = [0.0] * (n + 1)
    QsF = [0.0] * (n + 1)
    if n + 1 >= 2:
        dG = [0.0] * (n + 1)
        for k in range(1, n + 1):
            dG[k] = (G[k] + G[k + 1]) / 2 * m.dz * P
        if m.loading == 1:
            for k in range(2, n + 2):
                F[k] = F[k] * m.rt
        for k in range(1, n + 1):
            dQ = (F[k] + F[k + 1]) / 2 * m.dz * P
            F[k + 1] = min(F[k + 1], G[k + 1])
            if dQ - dG[k] > 0.000001:
                dQ = dG[k]
            Qs[k] = Qs[k - 1] + dQ
            QsF[k] = QsF[k - 1] + dQ * inc[k + 1].p[15]
    m.usace = {"top": top, "bot": bot, "F": F, "Qs": list(QsF), "unfactored": Qs,
               "crit_depth": m.crit_depth}


# ------------------------------------------------------------ revised Lambda

def run_lambda(m):
    english = m.unit == 1
    inc = m.inc
    N = m.ninc
    n = m.n
    D = m.od
    P = 3.14159 * D / 12 if english else 3.14159 * D / 1000
    c = [None] * (N + 2)
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] == 1:
            if e.p[2] == 0:
                e.p[2] = 1.0
            c[i] = e.p[2] * (e.svt + e.svb) / 2 * math.tan(e.p[4] / 57.2958)
        else:
            c[i] = e.p[8]
    B = 0.0
    for i in range(1, N + 1):
        B += inc[i].th
        if B < m.zfl - TOL:
            c[i] = 0.0
            continue
        if abs(B - m.zfl) <= TOL:
            c[i] = 0.0
        break
    if m.tip_area > 0.0001:
        A = m.tip_area * (144 if english else 1000000)
    else:
        A = 0.7853975 * (D * D - m.enh_id * m.enh_id)
    E = m.modulus
    FL = [None] * (n + 2)
    QL = [0.0] * (n + 2)
    detail = [None] * (n + 2)
    t1 = inc[1]
    for k in range(1, n + 2):
        z = (k - 1) * m.dv
        if z <= t1.th + TOL:
            sz = t1.svt + (t1.svb - t1.svt) * z / t1.th
            sm = (sz + t1.svt) / 2
            cm = c[1]
        else:
            j, C = holding(m, z)
            r = z - (C - inc[j].th)
            g = inc[j]
            sz = g.svt + (g.svb - g.svt) * r / g.th
            ssum = sum(inc[i].th * (inc[i].svt + inc[i].svb) / 2 for i in range(1, j))
            csum = sum(c[i] * inc[i].th for i in range(1, j))
            sm = (ssum + (sz + g.svt) * r / 2) / z
            cm = (csum + c[j] * r) / z
        if english:
            PI = 3141.59 * D * z * z * cm / (A * 0.1 * E)
        else:
            PI = 3141590 * D * z * z * cm / (A * 2.54 * E)
        if PI == 0:
            lam = 0.0
        else:
            # choice: sm of 0 with PI not 0 takes the branch of cm / sm >= 0.4
            if sm == 0 or cm / sm >= 0.4:
                lam = 0.232 - 0.032 * math.log(PI)
            else:
                lam = 0.178 - 0.016 * math.log(PI)
            lam = max(0.14, lam)
        Qt = lam * (2 * cm + sm) * P * z
        prev = QL[k - 1] if k >= 2 else 0.0
        if k == 1:
            o = Qt / (P * m.dz)
        else:
            o = (Qt - prev) / (P * m.dz)
            if o < 0.0000001:
                o = FL[k - 1]
        f = min(inc[k].p[6], o)
        QL[k] = prev + P * m.dz * f
        if m.loading == 1:
            QL[k] = QL[k] * m.rt
            if k == 1:
                FL[k] = QL[1] / (P * m.dz)
            else:
                v = (QL[k] - QL[k - 1]) / (P * m.dz)
                FL[k] = FL[k - 1] if v < 0.0000001 else v
        else:
            FL[k] = f
        detail[k] = "z=%r sm=%r cm=%r PI=%r lambda=%r Qt=%r o=%r f=%r" % (z, sm, cm, PI, lam, Qt, o, f)
    QF = [0.0] * (n + 2)
    QF[1] = QL[1] * inc[1].p[15]
    for k in range(2, n + 2):
        QF[k] = QF[k - 1] + (QL[k] - QL[k - 1]) * inc[k].p[15]
    m.lam = {"FL": FL, "QL": QF, "unfactored": QL, "c": c, "detail": detail, "A": A}


# ------------------------------------------------------------ the run

TITLES = {
    "user": ("* GENERAL METHOD *", 29, 18),
    "fhwa": ("*  FED. HWY. METHOD  *", 28, 22),
    "usace": ("* ARMY CORPS METHOD  *", 28, 22),
    "lambda": ("*  LAMBDA 2 METHOD   *", 28, 22),
    "api": ("*  API RP-2A (2010)  *", 28, 22),
}


class Table:
    def __init__(self, key, nodes):
        self.key = key
        self.title = TITLES[key][0].strip("* ").strip()
        self.L = [None] * (nodes + 1)
        self.V = [None] * (nodes + 1)
        self.qs = [None] * (nodes + 1)
        self.qb = [None] * (nodes + 1)
        self.qult = [None] * (nodes + 1)
        self.core = [0.0] * (nodes + 1)
        self.mark = [1] * (nodes + 1)
        self.f = [None] * (nodes + 1)


def lengths(m, t):
    for j in range(1, m.nodes + 1):
        t.V[j] = (j - 1) * m.dv
        t.L[j] = t.V[j] / math.cos(m.batter)


class TransferMethodNotComputed(Exception):
    """The method chosen for unit load transfers is one this run does not
    compute: the run stops after the input echo (status 1) with `lines` on
    the console and in the report."""

    def __init__(self, lines):
        Exception.__init__(self, lines[-1].strip())
        self.lines = lines


def uncomputed_transfer_method(m):
    """The stop message when the method chosen for unit load transfers (record
    7 value 5) is a cone method (6 to 9) while the CPT switch is not 1, or the
    user method (5) while no soil record gives a unit load transfer (the test
    that decides whether the user table is written); None otherwise. A
    number outside 1 to 9 is no reason to stop."""
    k = m.lt_method
    if 6 <= k <= 9 and m.cpt_switch != 1:
        why = ("RECORD 7 VALUE 5 IS %d, A CPT-BASED METHOD, AND THE CPT SWITCH "
               "(RECORD 7 VALUE 6) IS NOT 1" % k)
    elif k == 5 and not m.user_on:
        why = ("RECORD 7 VALUE 5 IS 5, THE USER-SPECIFIED METHOD, AND NO SOIL RECORD "
               "GIVES A UNIT LOAD TRANSFER")
    else:
        return None
    return ["", "",
            " " * 10 + "COMPUTATION DOES NOT PROCEED BECAUSE THE METHOD CHOSEN FOR UNIT "
            "LOAD TRANSFERS IS NOT COMPUTED:",
            " " * 10 + why]


def run(m):
    """Both passes; returns the result tables in report order (only those
    whose switch is on) and the plot header values."""
    m.muf = {}
    m.marks = {}
    m.col_copy = {}
    m.core_copy = {}
    m.ueb = [0.0] * 1003
    tables = []
    header = None
    for pass_no in (1, 2):
        ac.prepare_increments(m, set())
        capped_stresses(m)
        for mid in (1, 2, 3):
            capacity_table(m, mid)
        n1 = m.nodes
        lrfdb = [None] + [m.inc[j].p[16] for j in range(1, n1 + 1)]
        if pass_no == 1:
            m.user_on = user_values_given(m)
            stop = uncomputed_transfer_method(m)
            if stop is not None:
                raise TransferMethodNotComputed(stop)
            T = 0
            for k in range(1, 10):
                if m.switch[k - 1] != 1:
                    continue
                if k == 5 and not m.user_on:
                    continue
                if k >= 6 and m.cpt_switch != 1:
                    continue
                T += 1
            N = len(ac.printed_nodes(m))
            header = (T, N, m.unit, m.lt_method)
            if m.user_on:
                run_user_method(m)
                if m.loading == 1:
                    capacity_table(m, 9)
                t = Table("user", n1)
                lengths(m, t)
                for j in range(1, n1 + 1):
                    m.col_copy[9][j] = m.col_copy[9][j] * lrfdb[j]
                    t.qs[j] = m.user["qs"][j]
                    t.qb[j] = m.col_copy[9][j]
                    t.qult[j] = t.qb[j] + t.qs[j]
                    t.f[j] = m.user["f"][j]
                if m.switch[4] == 1:
                    tables.append(t)
            run_fhwa(m)
            capacity_table(m, 1)
            run_usace(m)
            capacity_table(m, 2)
            run_lambda(m)
            capacity_table(m, 3)
            tf, tu, tl = Table("fhwa", n1), Table("usace", n1), Table("lambda", n1)
            for t in (tf, tu, tl):
                lengths(m, t)
            for j in range(1, n1 + 1):
                m.column[j] = m.column[j] * lrfdb[j]
                m.col_copy[1][j] = m.col_copy[1][j] * lrfdb[j]
                m.col_copy[2][j] = m.col_copy[2][j] * lrfdb[j]
                tl.qs[j] = m.lam["QL"][j]
                tl.qb[j] = m.column[j]
                tl.qult[j] = tl.qs[j] + tl.qb[j]
                tl.f[j] = m.lam["FL"][j]
                tl.core[j] = m.core_l[j]
                tl.mark[j] = m.marks[3][j]
                tu.qs[j] = m.usace["Qs"][j - 1]
                tu.qb[j] = m.col_copy[2][j]
                tu.qult[j] = tu.qs[j] + tu.qb[j]
                tu.f[j] = m.usace["F"][j]
                tu.core[j] = m.core_copy[2][j]
                tu.mark[j] = m.marks[2][j]
                tf.qs[j] = m.fhwa["Qs"][j - 1]
                tf.qb[j] = m.col_copy[1][j]
                tf.qult[j] = tf.qs[j] + tf.qb[j]
                tf.f[j] = m.fhwa["F"][j]
                tf.core[j] = m.core_copy[1][j]
                tf.mark[j] = m.marks[1][j]
            for key, t, sw in (("fhwa", tf, 0), ("usace", tu, 1), ("lambda", tl, 2)):
                if m.switch[sw] == 1:
                    tables.append(t)
            m.pass1_tables = (tf, tu, tl)
        else:
            for j in range(1, n1 + 1):
                m.column[j] = m.column[j] * lrfdb[j]
                m.col_copy[1][j] = m.col_copy[1][j] * lrfdb[j]
                m.col_copy[2][j] = m.col_copy[2][j] * lrfdb[j]
            ac.run_api_method(m)
            capacity_table(m, 4)
            ta = Table("api", n1)
            lengths(m, ta)
            for j in range(1, n1 + 1):
                m.column[j] = m.column[j] * lrfdb[j]
                ta.qs[j] = m.Qs[j - 1]
                ta.qb[j] = m.column[j]
                ta.qult[j] = ta.qs[j] + ta.qb[j]
                ta.f[j] = m.F[j]
                ta.core[j] = m.core_l[j]
                ta.mark[j] = m.marks[4][j]
            if m.switch[3] == 1:
                tables.append(ta)
    return tables, header


# ------------------------------------------------------------ output

def heading(m, t):
    english = m.unit == 1
    Lb = "FT." if english else "M. "
    Fb = "KIP" if english else "KN."
    text, indent, stars = TITLES[t.key]
    two = m.batter_degrees != 0
    tension = m.loading == 1
    core = has_core(m, t)
    lines = ["", "", "", " " * indent + "*" * stars, " " * indent + text,
             " " * indent + "*" * stars, ""]
    if tension:
        if two:
            a = "PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE"
            b = "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY"
        else:
            a = "   PILE       TOTAL SKIN       SELF      ULTIMATE"
            b = "PENETRATION   FRICTION        WEIGHT     CAPACITY"
    else:
        if two:
            a = "PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE"
            b = "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY"
            if t.key == "user":
                b = "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY"
        else:
            a = "   PILE       TOTAL SKIN       END       ULTIMATE"
            b = "PENETRATION   FRICTION       BEARING     CAPACITY"
    if core:
        a += " " * 8 + "CORE"
        b += " " * 7 + "LENGTH"
    u = " " * 4 + Lb
    if two:
        u += " " * 10 + Lb
    u += " " * 10 + Fb + " " * 11 + Fb + " " * 10 + Fb
    if core:
        u += " " * 10 + Lb
    lines += [" " * 10 + a, " " * 10 + b, " " * 10 + u]
    return lines


def has_core(m, t):
    return (t.key != "user" and m.loading != 1 and m.tip_condition == 0 and
            m.id >= 1e-10 and m.plug == 0)


def row_fields(m, t, j):
    """The printed fields of the report row at node j, as strings, with
    their names and values."""
    two = m.batter_degrees != 0
    out = [("L", t.L[j], 7, 2)]
    if two:
        out.append(("V", t.V[j], 7, 2))
    out += [("Qs", t.qs[j], 8, 1), ("Qb", t.qb[j], 8, 1), ("Qult", t.qult[j], 9, 1)]
    if has_core(m, t):
        out.append(("core", t.core[j], 9, 2))
    return out


def report_row(m, t, j):
    two = m.batter_degrees != 0
    f = ac.fixed
    row = " " * 11 + f(t.L[j], 7, 2)
    if two:
        row += " " * 6 + f(t.V[j], 7, 2)
    row += " " * 6 + f(t.qs[j], 8, 1) + " " * 6 + f(t.qb[j], 8, 1)
    if has_core(m, t):
        row += ("*" if t.mark[j] == 2 else " ") + " " * 3 + f(t.qult[j], 9, 1)
        row += " " * 3 + f(t.core[j], 9, 2)
    else:
        row += " " * 4 + f(t.qult[j], 9, 1)
    return row


def plot_fields(t, j):
    return [("L", t.L[j], 7, 2), ("Qs", t.qs[j], 8, 1), ("Qb", t.qb[j], 8, 1),
            ("Qult", t.qult[j], 9, 1), ("f", t.f[j], 9, 3)]


def plot_row(t, j):
    return "".join("  " + ac.fixed(v, w, d) for _, v, w, d in plot_fields(t, j))


def ties(m, t, j):
    seen = []
    for name, v, w, d in row_fields(m, t, j) + plot_fields(t, j):
        if ac.near_tie(v, d) and name not in [s[0] for s in seen]:
            seen.append((name, v, d))
    return seen


SWITCHES = None  # --switches=DDDDDDDDD replaces the nine method switches
DETAIL = False    # --detail prints the working values of the methods


def read_model(input_text, cpt_text):
    m = ac.read_input(input_text)
    if SWITCHES:
        m.switch = [int(ch) for ch in SWITCHES]
    ac.read_cpt(m, cpt_text)
    ac.derive(m)
    return m


def load(input_path, cpt_path=None):
    m = ac.read_input(open(input_path).read())
    if SWITCHES:
        m.switch = [int(ch) for ch in SWITCHES]
    ac.read_cpt(m, open(cpt_path).read() if cpt_path else "0 0\n")
    ac.derive(m)
    return m


def printed_tables(input_text, cpt_text="0 0\n"):
    """Machine-readable form: a list of records
    ("HEADER", T, N, unit, method), ("ROW", title, node, [fields]),
    ("PLOT", title, node, [fields]), ("TIE", title, node, name, value)."""
    m = read_model(input_text, cpt_text)
    if not m.check_ok or m.ninc > 500:
        return [("STOP",)]
    tables, header = run(m)
    out = [("HEADER",) + header]
    for t in tables:
        out += table_records(m, t)
    return out


def table_records(m, t):
    """The ROW, PLOT and TIE records of one result table."""
    out = []
    for j in ac.printed_nodes(m):
        fields = [ac.fixed(v, w, d) for _, v, w, d in row_fields(m, t, j)]
        if has_core(m, t):
            fields.insert(-2, "*" if t.mark[j] == 2 else " ")
        out.append(("ROW", t.title, j, fields))
        out.append(("PLOT", t.title, j, [ac.fixed(v, w, d).strip()
                                         for _, v, w, d in plot_fields(t, j)]))
        for name, v, d in ties(m, t, j):
            out.append(("TIE", t.title, j, name, repr(v)))
    return out


def write_record(rec, w):
    """One machine-readable record as a line of |-separated fields."""
    if rec[0] == "HEADER":
        w("HEADER|%d|%d|%d|%d" % rec[1:])
    elif rec[0] == "MSG":
        w("MSG|%s|%s" % rec[1:])
    elif rec[0] in ("ROW", "PLOT"):
        w("%s|%s|%d|%s" % (rec[0], rec[1], rec[2], "|".join(x.strip() for x in rec[3])))
    elif rec[0] == "TIE":
        w("TIE|%s|%d|%s|%s" % rec[1:])
    else:
        w("STOP")


def machine(input_path, cpt_path, w):
    cpt_text = open(cpt_path).read() if cpt_path else "0 0\n"
    for rec in printed_tables(open(input_path).read(), cpt_text):
        write_record(rec, w)


def human(input_path, cpt_path, w):
    m = load(input_path, cpt_path)
    if not m.check_ok or m.ninc > 500:
        w("stopped by the input checks (Dreq=%r, increments=%d)" % (m.dreq, m.ninc))
        return
    tables, header = run(m)
    w("input: %s" % os.path.basename(input_path))
    w("unit %d  n=%d nodes=%d increments=%d dz=%r dv=%r batter=%r deg  loading=%s RT=%r"
      % (m.unit, m.n, m.nodes, m.ninc, m.dz, m.dv, m.batter_degrees,
         "tension" if m.loading == 1 else "compression", m.rt))
    w("switches %s  load-transfer method %d  CPT switch %d  user values given: %s"
      % ("".join(str(s) for s in m.switch), m.lt_method, m.cpt_switch,
         "yes" if m.user_on else "no (user method skipped)"))
    w("USACE critical depth after the USACE step: %r  water table used: %r"
      % (m.usace["crit_depth"], m.submerged))
    if m.cpt_switch == 1 and any(m.switch[5:9]):
        w("note: CPT-based tables are counted in T but not computed here")
    w("")
    w("plot header: T=%d N=%d unit=%d method=%d" % header)
    w("")
    nodes = ac.printed_nodes(m)
    plot_lines = []
    tie_notes = []
    for t in tables:
        for line in heading(m, t):
            w(line.rstrip() if line.strip() == "" else line)
        for j in nodes:
            w(report_row(m, t, j))
            plot_lines.append(plot_row(t, j))
            for name, v, d in ties(m, t, j):
                tie_notes.append("%s node %d %s=%r (%d decimals)" % (t.title, j, name, v, d))
    w("")
    w("plot file (header record, then the table blocks):")
    w("%d %d %d %d" % header)
    for line in plot_lines:
        w(line)
    w("")
    w("full precision:")
    for t in tables:
        w("  " + t.title)
        for j in nodes:
            w("    node %2d L=%r V=%r Qs=%r Qb=%r Qult=%r core=%r mark=%r f=%r" % (
                j, t.L[j], t.V[j], t.qs[j], t.qb[j], t.qult[j], t.core[j], t.mark[j], t.f[j]))
    w("")
    w("values within 1e-6 of a rounding tie: %s" % ("; ".join(tie_notes) if tie_notes else "none"))
    if DETAIL:
        detail(m, w)


def detail(m, w):
    """Pass-1 working values of the methods (the increments are those of
    pass 2 for API; FHWA, USACE and Lambda keep their pass-1 records)."""
    w("")
    w("FHWA per increment (top, bottom unit friction; sand: V, mark, ratio, CF, Kd; clay: r, case):")
    for i in range(1, min(m.ninc, m.nodes + 1) + 1):
        w("  %3d %r %r %s" % (i, m.fhwa["top"][i], m.fhwa["bot"][i], m.fhwa["detail"][i]))
    w("USACE per increment (top, bottom unit friction):")
    for i in range(1, min(m.ninc, m.nodes + 1) + 1):
        w("  %3d %r %r" % (i, m.usace["top"][i], m.usace["bot"][i]))
    w("Lambda per node:")
    for k in range(1, m.nodes + 1):
        w("  %3d %s QL=%r FL=%r" % (k, m.lam["detail"][k], m.lam["QL"][k], m.lam["FL"][k]))
    if m.user_on:
        w("user method: A=%r P=%r" % (m.user["A"], m.user["P"]))
    w("marks read by FHWA (its table step at the start of pass 1): %s" % (m.fhwa["marks"][1:],))


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    flags = [a for a in argv[1:] if a.startswith("--")]
    if not args:
        print(__doc__)
        return 2
    cpt = args[1] if len(args) > 1 else None
    global SWITCHES, DETAIL
    DETAIL = "--detail" in flags
    for a in flags:
        if a.startswith("--switches="):
            SWITCHES = a.split("=", 1)[1]

    def w(s=""):
        sys.stdout.write(s + "\n")
    if "--machine" in flags:
        machine(args[0], cpt, w)
    else:
        human(args[0], cpt, w)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
