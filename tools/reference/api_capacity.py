#!/usr/bin/python3
"""Independent reference calculation of the API RP-2A (2010) capacity table.

A plain, line-by-line reimplementation of what one run needs to produce the
API RP-2A result table and its plot rows, written apart from the engine so
that golden report files can be checked against a second calculation:

  * reading the input data file with its conversions (tip area in2 -> ft2,
    enhanced-end defaults, sand blow count moved to the tenth property,
    submerged-soil depth, psf -> ksf, mm -> m, 9999999 for "no limit");
  * the derived values of the echo and after it (length below ground, batter
    in radians, soil depths adjusted to the increment, increment count,
    vertical increment);
  * the increments of each pass: mid-depth interpolation, effective
    stresses, missing friction angle from the blow count chart (every soil
    type without a friction angle, clay included, where the tenth property is
    the yield stress ratio), missing su = qc / 15, critical depth and capped
    stresses;
  * API RP-2A unit side friction: K sv tan(phi - 5 deg) limited by the
    friction-angle table in sand, alpha su in clay (API RP-2A 2010); the
    sand coefficient K tan(phi - 5 deg) is never taken below zero (also for
    the friction inside the pile), and the "use the table" maximum unit
    friction 9999 is recognised as held and, in English units, as 9999 psf
    typed (9.999 ksf held);
  * API end bearing: Nq sv limited by the friction-angle table in sand,
    9 su in clay; the capacity table with the soil-plug check, the
    three-diameter averaging of the tip force, the self weight in tension;
  * LRFD factoring per node, the printed rows and the plot rows.

Shared state that the FHWA, USACE and revised Lambda capacity-table steps of
pass 2 leave for API RP-2A (Nq of sand filled from the API table, the stress
floor of clay increments, the water table raised to 0.1 ft / m) is applied
before the API step, as those steps would leave it.

Node indexing: node k lies at depth (k - 1) dv. The cumulative side
resistance is held per interval, Qs(0) = 0 .. Qs(n); node j prints Qs(j - 1),
so node 1 at the ground surface carries no side resistance.

soil_methods.py builds on this module for the FHWA, USACE, revised Lambda
and user-specified tables and runs the two passes in the engine's order.

Usage: api_capacity.py INPUT [CPT] [--variant NAME ...]
Prints the intermediate values, the table rows at full precision with their
fields, and flags every printed value within 1e-6 of a rounding tie.

Variants (sensitivity checks, not the reference):
  zb-plus-dv      bottom of increment = top + dv instead of i dv
  clamp-mid       clamp the mid-depth to the interval of the two records
"""

import math
import sys

TOL = 0.000001
NO_LIMIT = 9999999.0


# ---------------------------------------------------------------- reading

class FreeReader:
    """Free-format records: blanks and/or commas, r*v repeats, a slash ends
    the record (values not read keep their previous value)."""

    def __init__(self, text):
        self.lines = text.split("\n")
        self.pos = 0

    def text(self, width=72):
        line = self.lines[self.pos]
        self.pos += 1
        return line[:width].ljust(width)

    def record(self, previous):
        """Reads len(previous) values; returns the list with what was read."""
        values = list(previous)
        count = len(values)
        got = 0
        while got < count:
            line = self.lines[self.pos]
            self.pos += 1
            tokens = []
            stop = False
            for part in line.replace(",", " , ").split():
                if part.startswith("/"):
                    stop = True
                    break
                tokens.append(part)
            # commas: an empty value between two commas leaves it unchanged
            items = []
            last_was_comma = True
            for t in tokens:
                if t == ",":
                    if last_was_comma:
                        items.append(None)
                    last_was_comma = True
                else:
                    items.append(t)
                    last_was_comma = False
            for item in items:
                if got >= count:
                    break
                if item is None:
                    got += 1
                    continue
                if "*" in item:
                    r, v = item.split("*")
                    for _ in range(int(r)):
                        if got < count:
                            values[got] = self._value(v, previous[got])
                            got += 1
                else:
                    values[got] = self._value(item, previous[got])
                    got += 1
            if stop:
                break
        return values

    @staticmethod
    def _value(token, like):
        if isinstance(like, int):
            return int(token)
        return float(token)


class Model:
    pass


def read_input(text):
    m = Model()
    r = FreeReader(text)
    m.title = r.text()
    m.designer = r.text()
    m.job = r.text()
    m.unit, m.p_interval, m.nsoil, m.tip_condition = r.record([0, 0, 0, 0])
    (m.perimeter, m.tip_area, m.od, m.id, m.modulus, m.total_length,
     m.stickup) = r.record([0.0] * 7)
    english = m.unit == 1
    si = m.unit == 2
    m.tip_area_as_read = m.tip_area
    if english:
        m.tip_area = m.tip_area / 144.0
    if m.perimeter > 1e-10:
        m.od = m.perimeter / 3.1416
        m.id = 0.0
    m.enh_length, m.enh_id, m.batter = r.record([0.0] * 3)
    if m.enh_length < 1e-5:
        m.enh_id = m.id
        m.enh_length = m.total_length - 1e-7
    (m.zfl, m.dz, m.pile_type, m.taper, m.lt_method, m.cpt_switch,
     m.factored) = r.record([0.0, 0.0, 0, 0.0, 0, 0, 0])
    m.switch = r.record([0] * 9)
    m.deepest, m.section_area = r.record([0.0, 0.0])
    m.submerged = 99999.0
    m.z = [None]
    m.prop = [None]
    m.fric_marker = [None]
    m.bear_marker = [None]
    for i in range(1, m.nsoil + 1):
        a = r.record([0.0] * 6)
        b = r.record([0.0] * 14)
        z = a[0]
        p = [None] + a[1:] + b  # p[1..19]
        fm = 0
        bm = 0
        if p[1] == 1:
            p[10] = p[9]
            p[9] = 0.0
        if m.submerged == 99999.0:
            if (english and p[3] < 75) or (si and p[3] < 12):
                m.submerged = z
        if english:
            for k in (6, 7, 8, 9):
                p[k] = p[k] / 1000.0
        elif si:
            for k in (17, 18):
                p[k] = p[k] / 1000.0
        if p[6] < 1e-10:
            p[6] = NO_LIMIT
            fm = 1
        if p[7] < 1e-10:
            p[7] = NO_LIMIT
            bm = 1
        m.z.append(z)
        m.prop.append(p)
        m.fric_marker.append(fm)
        m.bear_marker.append(bm)
    (m.tz_switch,) = r.record([0])
    m.tz_depths = []
    if m.tz_switch == 1:
        (np_,) = r.record([0])
        for _ in range(max(np_, 0)):
            m.tz_depths.append(r.record([0.0])[0])
    m.loading, m.rt = r.record([0, 1.0])
    m.icp_clay, m.plug, m.long_pile = r.record([0, 0, 0])
    m.npoints, m.area_option = r.record([0, 0])
    m.section = []
    for _ in range(max(m.npoints, 0)):
        m.section.append(r.record([0.0, 0.0]))
    m.crit_method, m.crit_depth = r.record([0, 0.0])
    return m


def read_cpt(m, text):
    r = FreeReader(text)
    m.cpt_lead, m.cpt_count = r.record([0, 0])
    m.cpt = [r.record([0.0, 0.0]) for _ in range(m.cpt_count)]


def derive(m):
    """Checks (values only), echo conversions and the increment set-up."""
    b = 3.1415927 * m.batter / 180.0
    m.cos_batter = math.cos(b)
    if m.unit == 1:
        m.dreq = (m.total_length - m.stickup) * m.cos_batter + 2 * m.od / 12
    elif m.unit == 2:
        m.dreq = (m.total_length - m.stickup) * m.cos_batter + 2 * m.od / 1000
    else:
        m.dreq = 0.0
    m.check_ok = not (m.dreq > m.z[m.nsoil] or m.dreq > m.deepest)
    # during the echo
    m.total_length_as_read = m.total_length
    if m.area_option == 0:
        if m.pile_type == 6 or (m.pile_type == 3 and m.perimeter > 0):
            m.section_area = m.tip_area_as_read
        else:
            if m.pile_type == 1 or (m.pile_type == 3 and m.perimeter == 0):
                a = 0.7854 * (m.od * m.od - m.id * m.id)
            else:
                a = 0.7854 * m.od * m.od
            if m.unit == 2:
                a = a / 1000 / 1000
            m.section_area = a
    m.total_length = m.total_length - m.stickup  # length below ground
    m.batter_degrees = m.batter
    m.batter = 3.1415927 * m.batter / 180.0     # radians
    # after the echo
    m.z_as_read = list(m.z)
    for i in range(1, m.nsoil):
        d = m.z[i + 1] - m.z[i]
        if d < m.dz / 2:
            m.z[i + 1] = m.z[i]
        elif d < m.dz:
            m.z[i + 1] = m.z[i] + m.dz
    m.ninc = int(m.deepest / m.dz + 1e-6)
    m.dv = m.dz * m.cos_batter


# ------------------------------------------------------------ tables

def lin(points, x):
    """Linear between consecutive points; end values outside."""
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


CURVE_C = [(0, 0), (2, 32), (4, 34), (6, 36), (10, 38), (15, 42), (20, 45)]
CURVE_B = [(6, 30), (10, 32), (15, 34), (20, 36), (25, 37), (30, 39), (35, 40),
           (40, 41), (45, 42), (50, 44), (55, 45)]
CURVE_A = [(10, 31), (15, 32), (20, 34), (25, 35), (30, 36), (35, 36), (40, 37),
           (45, 38), (50, 39), (55, 39), (60, 40), (65, 41), (70, 42), (75, 42),
           (80, 43), (85, 44), (90, 44)]
BOUND_N = [3, 4, 10, 30, 60]
BOUND_0 = [30, 32, 35, 40, 43]
BOUND_40 = [25, 27, 30, 35, 38]


def friction_angle_from_blow_count(N, s, previous):
    """Friction angle (degrees) from blow count N and stress s (psi).
    previous is None when no angle was derived yet in the pass: the bound
    itself is then returned where the chart keeps the previous value."""
    fC = lin(CURVE_C, N)
    fB = lin(CURVE_B, N)
    fA = lin(CURVE_A, N)
    keep = object()
    if s <= 20:
        if N < 6:
            phi = fC - (s / 20) * (fC - 30)
        elif N < 20:
            phi = fC - (fC - fB) * s / 20
        elif N < 55:
            phi = fB + (20 - s) * (45 - fB) / 20
        elif N == 55:
            phi = fB - (s - 20) * (fB - fA) / 20
        elif N < 90:
            phi = fA + (40 - s) * (45 - fA) / 20
        else:
            phi = 50.0
    elif s < 40:
        if N <= 6:
            phi = 30.0
        elif N < 10:
            phi = 30 + 0.5 * (N - 6)
        elif N <= 55:
            phi = fB - (s - 20) * (fB - fA) / 20
        elif N < 90:
            phi = fA + (40 - s) * (45 - fA) / 20
        elif N > 90:
            phi = 50.0
        else:
            phi = keep
    else:
        if 10 < N < 90:
            phi = fA
        else:
            phi = keep
    b0 = lin(list(zip(BOUND_N, BOUND_0)), N)
    b40 = lin(list(zip(BOUND_N, BOUND_40)), N)
    if s <= 0:
        bound = b0
    elif s >= 40:
        bound = b40
    else:
        bound = b0 + (b40 - b0) * s / 40
    if phi is keep:
        phi = bound if previous is None else previous
    return min(phi, bound)


def api_bearing_factor(delta):
    return lin([(15, 8), (20, 12), (25, 20), (30, 40), (35, 50)], delta)


def api_friction_limit(delta, si):
    """fd of API RP-2A sand, ksf (times 47.8 for kPa)."""
    fd = lin([(15, 1.0), (20, 1.4), (25, 1.7), (30, 2.0), (35, 2.4)], delta)
    return fd * 47.8 if si else fd


def api_bearing_limit(phi, si):
    if not si:
        if phi <= 20:
            return 40.0
        if phi <= 25:
            return 40 + 20 * (phi - 20) / 5
        if phi <= 30:
            return 60 + 40 * (phi - 25) / 5
        if phi <= 35:
            return 100 + 100 * (phi - 30) / 5
        if phi <= 40:
            return 200 + 50 * (phi - 35) / 5
        return 250.0
    if phi <= 20:
        return 1900.0
    if phi <= 25:
        return 1900 + 1000 * (phi - 20) / 5
    if phi <= 30:
        return 2900 + 1900 * (phi - 25) / 5
    if phi <= 35:
        return 4800 + 4800 * (phi - 30) / 5
    if phi <= 40:
        return 9600 + 2400 * (phi - 35) / 5
    return 12000.0


def api_node_friction_limit(phi, si):
    """Node maximum unit friction of a sand increment whose FMAX is 9999."""
    if not si:
        if phi <= 20:
            return 1.0
        if phi <= 25:
            return 1.0 + 0.4 * (phi - 20) / 5
        if phi <= 30:
            return 1.4 + 0.3 * (phi - 25) / 5
        if phi <= 35:
            return 1.7 + 0.3 * (phi - 30) / 5
        if phi <= 40:
            return 2.0 + 0.4 * (phi - 35) / 5
        return 2.4
    if phi <= 20:
        return 47.8
    if phi <= 25:
        return 47.8 + 19.2 * (phi - 20) / 5
    if phi <= 30:
        return 67.0 + 16.1 * (phi - 25) / 5
    if phi <= 35:
        return 83.1 + 12.4 * (phi - 30) / 5
    if phi <= 40:
        return 95.5 + 19.3 * (phi - 35) / 5
    return 114.8


def api_alpha(su, sv):
    psi = max(0.0000000001, su / sv)
    if psi > 1:
        alpha = 0.5 / psi ** 0.25
    else:
        alpha = 0.5 / math.sqrt(psi)
    return min(1.0, alpha)


# ------------------------------------------------------------ increments

class Inc:
    pass


def prepare_increments(m, variants):
    english = m.unit == 1
    si = m.unit == 2
    N = m.ninc
    dv = m.dv
    inc = [None]
    V = 1
    for i in range(1, N + 1):
        e = Inc()
        e.zt = (i - 1) * dv
        e.zb = e.zt + dv if "zb-plus-dv" in variants else i * dv
        e.th = e.zb - e.zt
        while V + 1 <= m.nsoil and m.z[V + 1] - e.zt <= TOL:
            V += 1
        zm = e.zt + dv / 2
        e.record = V
        e.zm = zm
        p = [None] * 20
        W = min(V + 1, m.nsoil)
        z0, z1 = m.z[V], m.z[W]
        if "clamp-mid" in variants:
            zm = min(max(zm, z0), z1)
        for c in range(2, 19):
            a0 = m.prop[V][c]
            a1 = m.prop[W][c]
            if z1 != z0:
                p[c] = a0 + (a1 - a0) * (zm - z0) / (z1 - z0)
            else:
                p[c] = a0
            # Extrapolated below record V+1: a value that leaves the sign the
            # two records share takes record V+1's value.
            if zm > z1:
                if a0 > 0 and a1 > 0 and not p[c] > 0:
                    p[c] = a1
                elif a0 >= 0 and a1 >= 0 and p[c] < 0:
                    p[c] = a1
        p[1] = m.prop[V][1]
        p[19] = m.prop[V][19]
        if english:
            p[13] = p[13] * m.rt / 1000
            p[14] = p[14] * m.rt / 1000
        e.p = p
        inc.append(e)
    # stresses
    inc[1].svt = 0.0
    for i in range(1, N + 1):
        e = inc[i]
        if english:
            e.svb = e.svt + e.th * e.p[3] / 1000
        else:
            e.svb = e.svt + e.th * e.p[3]
        if i < N:
            inc[i + 1].svt = e.svb
    # missing friction angle and su; critical depth of option 1 (reset here,
    # once per pass, and nowhere else)
    previous = None
    if m.crit_method == 1:
        m.crit_depth = 0.0
    for i in range(1, N + 1):
        e = inc[i]
        s = e.svb * 1000 / 144 if english else e.svb / 6.8948
        e.s_psi = s
        e.phi_derived = False
        if e.p[4] < 0.0000000001:
            if e.p[10] > 0:
                e.p[4] = friction_angle_from_blow_count(e.p[10], s, previous)
                previous = e.p[4]
                e.phi_derived = True
            else:
                e.p[4] = previous if previous is not None else 0.0
        if e.p[8] < 0.0000000001:
            qc = e.p[12] / 1000 if english else e.p[12]
            e.p[8] = qc / 15
        if m.crit_method == 1 and i >= 2:
            limit = 3.5 if english else 167.58
            if e.svb > limit and m.crit_depth < 0.00001:
                m.crit_depth = e.zb
    # capped stress
    Dlen = m.od / 12 if english else m.od / 1000
    deepest_sand = 0.0
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] < 1.5:
            deepest_sand = sand_critical_depth(e.p[4], Dlen)
    inc[1].capped_b = inc[1].svb
    zi_prev = deepest_sand
    for i in range(2, N + 1):
        e = inc[i]
        if m.crit_method == 0:
            if e.p[1] < 1.5:
                zi = sand_critical_depth(e.p[4], Dlen)
            else:
                zi = zi_prev
        else:
            zi = m.crit_depth
        zi_prev = zi
        if e.zb >= zi:
            k = 2
            while k < N and inc[k].zb < zi:
                k += 1
            mm = k - 1
            g = inc[mm]
            prod = (zi - g.zt) * g.p[3]
            e.capped_b = g.svt + (prod / 1000 if english else prod)
        else:
            e.capped_b = e.svb
    inc[1].capped_t = 0.0
    for i in range(2, N + 1):
        inc[i].capped_t = inc[i - 1].capped_b
    m.inc = inc
    m.n = int(m.total_length / m.dz + 0.000001)
    m.nodes = m.n + 1


def sand_critical_depth(phi, Dlen):
    if phi < 33:
        return 10 * Dlen
    if phi < 36:
        return 15 * Dlen
    return 20 * Dlen


def shared_state_of_earlier_table_steps(m):
    """What the FHWA, USACE and revised Lambda capacity-table steps of the
    pass leave in the increments and the model for API RP-2A."""
    for i in range(1, m.ninc + 1):
        e = m.inc[i]
        if e.p[1] == 1:
            if e.p[5] == 0:
                e.p[5] = api_bearing_factor(e.p[4] - 5)
        else:
            e.svb = max(e.svb, 0.0000000001)
    if m.submerged < 1.0:  # the self-weight step stores the raised water table
        m.submerged = 0.1


# ------------------------------------------------------------ API RP-2A

def holding_increment(m, x):
    """First increment whose cumulative thickness reaches x - TOL (increment
    1 for x not deeper than TH(1) + TOL); returns (j, top of j along the
    cumulative thickness)."""
    inc = m.inc
    if x <= inc[1].th + TOL:
        return 1, 0.0
    j = 1
    c = inc[1].th
    while x - c > TOL:
        j += 1
        c += inc[j].th
    return j, c - inc[j].th


def is_table_friction_marker(fmax, english):
    """A maximum unit friction of 9999 asks for the friction-angle table. In
    English units the user types it in psf, so 9999 psf is held as 9.999 ksf
    after the conversion; both forms are recognised."""
    return fmax == 9999 or (english and fmax == 9999.0 / 1000.0)


def run_api_method(m):
    english = m.unit == 1
    si = m.unit == 2
    inc = m.inc
    N = m.ninc
    P = 3.14159 * m.od / 12 if english else 3.14159 * m.od / 1000
    n = m.n
    top = [None] * (N + 2)
    bot = [None] * (N + 2)
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] == 1:
            delta = e.p[4] - 5
            # a friction angle below 5 degrees gives no negative friction
            beta = max(0.0, e.p[2] * math.tan(delta / 57.2958))
            fd = api_friction_limit(delta, si)
            top[i] = min(fd, beta * e.svt)
            bot[i] = min(fd, beta * e.svb)
        else:
            e.svb = max(e.svb, 0.0000000001)
            alpha = api_alpha(e.p[8], e.svb)
            e.alpha = alpha
            top[i] = bot[i] = alpha * e.p[8]
    m.api_top, m.api_bot = top, bot
    F = [None] * (n + 2)
    for k in range(1, n + 2):
        z = (k - 1) * m.dv
        if z - m.zfl <= -0.000001:
            F[k] = 0.0
        else:
            j, ztop = holding_increment(m, z)
            F[k] = top[j] + (bot[j] - top[j]) * (z - ztop) / inc[j].th
    Fm = [None] * (n + 2)
    for k in range(1, n + 2):
        e = inc[k]
        Fm[k] = e.p[6]
        if is_table_friction_marker(e.p[6], english) and e.p[1] == 1:
            Fm[k] = api_node_friction_limit(e.p[4], si)
            e.p[6] = Fm[k]
    if m.loading == 1:
        for k in range(1, n + 2):
            F[k] = F[k] * m.rt
    h = m.dz * P / 2
    dQ = [0.0] * (n + 1)
    for k in range(1, n + 1):
        Dk = (F[k] + F[k + 1]) * h
        Mk = (Fm[k] + Fm[k + 1]) * h
        dQ[k] = Dk if Dk - Mk <= 0.000001 else Mk
    ltf = [None] + [min(F[k], Fm[k]) for k in range(1, n + 2)]
    Qs = [0.0] * (n + 1)
    QsF = [0.0] * (n + 1)
    for k in range(1, n + 1):
        Qs[k] = Qs[k - 1] + dQ[k]
        QsF[k] = QsF[k - 1] + dQ[k] * inc[k + 1].p[15]
    m.api_method_side = list(Qs) if m.factored == 0 else list(QsF)
    for k in range(1, n + 1):
        Qs[k] = QsF[k]
    m.F, m.Fm, m.dQ, m.Qs, m.ltf, m.perimeter_ft = F, Fm, dQ, Qs, ltf, P


def compute_unit_end_bearing(m):
    """API RP-2A: Nq sv limited by the friction-angle table in sand (or the
    input maximum), 9 su in clay."""
    si = m.unit == 2
    q = [None] * (2 * m.ninc + 3)
    for i in range(1, m.ninc + 1):
        e = m.inc[i]
        if e.p[1] - 1 > 0.000001:
            t = b = 9 * e.p[8]
            if e.p[7] != NO_LIMIT:
                t = min(e.p[7], t)
                b = min(e.p[7], b)
        else:
            if e.p[5] == 0:
                e.p[5] = api_bearing_factor(e.p[4] - 5)
            Nq = e.p[5]
            qlim = e.p[7] if e.p[7] != NO_LIMIT else api_bearing_limit(e.p[4], si)
            t = min(qlim, Nq * e.svt)
            b = min(qlim, Nq * e.svb)
        q[2 * i - 1] = t
        q[2 * i] = b
    return q


def read_profile(m, values, x):
    """A per-point profile (tops 2j-1, bottoms 2j) read at depth x."""
    j, ztop = holding_increment(m, x)
    o = x - ztop
    t = values[2 * j - 1]
    b = values[2 * j]
    return t + (b - t) * o / m.inc[j].th


def build_capacity_table(m):
    english = m.unit == 1
    inc = m.inc
    N = m.ninc
    unit = 12.0 if english else 1000.0
    D = m.od
    Di = m.enh_id
    q = compute_unit_end_bearing(m)
    m.q = q
    # end-bearing force on the annulus (or on the input tip area)
    force = [None] * (2 * N + 3)
    for p in range(1, 2 * N + 1):
        if m.tip_area > 0.0001:
            force[p] = q[p] * m.tip_area
        else:
            force[p] = 0.7853975 * q[p] * (D * D - Di * Di) / (144 if english else 1000000)
    # inside (plug) friction and its cumulative profile
    pf = [None] * (2 * N + 3)
    prof = [None] * (2 * N + 3)
    prof[1] = 0.0
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] != 1:
            e.svb = max(e.svb, 0.0000000001)
            pf[2 * i - 1] = pf[2 * i] = api_alpha(e.p[8], e.svb) * e.p[9]
        else:
            beta = max(0.0, e.p[2] * math.tan((e.p[4] - 5) / 57.2958))
            pf[2 * i - 1] = min(e.p[6], beta * e.svt)
            pf[2 * i] = min(e.p[6], beta * e.svb)
        value = prof[2 * i - 1] + e.th * (3.14159 / 2) * Di * (pf[2 * i - 1] + pf[2 * i]) / unit
        prof[2 * i] = value
        prof[2 * i + 1] = value
    if m.plug == 2:
        prof = [None] + [0.0] * (2 * N + 2)
    m.plug_friction, m.plug_profile = pf, prof
    # full-section tip force per point
    A = full_section_tip_area(m)
    QT = [None] * (2 * N + 3)
    for p in range(1, 2 * N + 1):
        QT[p] = q[p] * A
    shared = plug_check_table(m, force, prof, QT, A, Di)
    m.force, m.eef, m.step, m.nab, m.tip = force, shared["eef"], shared["step"], shared["nab"], shared["tip"]
    m.QT, m.QM, m.column, m.mark = QT, shared["QM"], shared["column"], shared["mark"]
    m.core_f, m.core_l = shared["core_f"], shared["core_l"]
    m.Wb, m.Ws, m.Wp, m.branch = shared["Wb"], shared["Ws"], shared["Wp"], shared["branch"]
    m.zk, m.A_tip = shared["zk"], A


def full_section_tip_area(m):
    """Area of the full section at the tip (the input tip area when given),
    the diameter reduced by the taper over the whole pile."""
    unit = 12.0 if m.unit == 1 else 1000.0
    dt = m.od / unit
    if m.taper > 0:
        dt = dt - (m.stickup + m.total_length) * 2 * math.tan(m.taper * 0.01745)
    return m.tip_area if m.tip_area > 0.0001 else 0.7853975 * dt * dt


def plug_check_table(m, force, prof, QT, A, mark_di):
    """The part of the capacity-table step every method shares, once its
    annulus force, inside-friction profile prof and full-section tip force
    QT (per point) are known: inside friction over the
    enhanced end per node, tip force averaged over three diameters around
    the node, self weight, the plug check and the core length. mark_di is
    the inside diameter of the coring branch's mark rule."""
    english = m.unit == 1
    inc = m.inc
    N = m.ninc
    n = m.n
    D = m.od
    Dlen = D / (12.0 if english else 1000.0)
    Le = m.enh_length
    eef = [None] * (n + 2)
    step = [None] * (n + 2)
    zk = [None] + [(k - 1) * m.dv for k in range(1, n + 2)]
    for k in range(1, n + 2):
        F1 = 0.0 if k == 1 else read_profile(m, prof, zk[k])
        F2 = read_profile(m, prof, zk[k] - Le) if zk[k] - Le > 0.000001 else 0.0
        eef[k] = F1 - F2
        step[k] = eef[1] if k == 1 else eef[k] - eef[k - 1]
    nab = [None] * (n + 2)
    nab[1] = force[1]
    for k in range(2, n + 2):
        nab[k] = read_profile(m, force, zk[k])
    core_f = [0.0] * (n + 2)
    core_l = [0.0] * (n + 2)
    # full-section tip force and the three-diameter averaging
    QM = [None] * (N + 2)
    BI = [None] * (N + 2)
    MI = [None] * (N + 2)
    for i in range(1, N + 1):
        QM[i] = inc[i].p[7] * A
        BI[i] = (QT[2 * i - 1] + QT[2 * i]) / 2 * inc[i].th
        MI[i] = QM[i] * inc[i].th

    def integrals(x):
        j, ztop = holding_increment(m, x)
        o = x - ztop
        qx = QT[2 * j - 1] + (QT[2 * j] - QT[2 * j - 1]) * o / inc[j].th
        ib = sum(BI[1:j]) + (QT[2 * j - 1] + qx) / 2 * o
        im = sum(MI[1:j]) + QM[j] * o
        return ib, im

    tip = [None] * (n + 2)
    prev_above = (0.0, 0.0)
    for k in range(1, n + 2):
        above = zk[k] - 1.5 * Dlen
        below = zk[k] + 1.5 * Dlen
        if above < 0.0001:
            ib_a, im_a = prev_above
        else:
            ib_a, im_a = integrals(above)
        prev_above = (ib_a, im_a)
        ib_b, im_b = integrals(below)
        t = (ib_b - ib_a) / (3 * Dlen)
        cap = (im_b - im_a) / (3 * Dlen)
        if t - cap > 0.000001:
            t = cap
        tip[k] = t
    # self weight (used in tension)
    if m.pile_type == 2:
        gp = 0.05 if english else 7.854351
    elif m.pile_type == 3:
        gp = 0.15 if english else 23.563051
    else:
        gp = 0.49 if english else 76.972633
    gw = 0.0624 if english else 9.8
    gb = gp - gw
    Af = 0.7853975 * D * D / (144 if english else 1000000)
    Am = 0.7853975 * (D * D - m.id * m.id) / (144 if english else 1000000)
    Ac = m.section_area
    if Ac > 0.000001:
        Am = Ac / 144 if english else Ac
    if m.submerged < 1.0:
        m.submerged = 0.1
    WT = m.submerged
    Wb = [None] * (n + 2)
    Ws = [None] * (n + 2)
    for k in range(1, n + 2):
        z = zk[k]
        if z > WT:
            Wb[k] = gp * Am * WT + gb * Am * (z - WT)
        else:
            Wb[k] = gp * Am * z
        Ws[k] = Wb[k]
        if z > WT and Ac > 0.00001 and (m.pile_type in (4, 5, 7) or
                                        (m.pile_type == 1 and m.tip_condition == 1)):
            Ws[k] = gp * Am * z - gw * Af * (z - WT)
    Wp = gp * Am * m.stickup
    tension = m.loading == 1
    column = [None] * (n + 2)
    mark = [None] * (n + 2)
    branch = [None] * (n + 2)
    for k in range(1, n + 2):
        T = tip[k]
        if m.tip_condition == 1 or m.id < 0.0000000001:
            column[k] = Ws[k] + Wp if tension else T
            mark[k] = 1
            branch[k] = "full"
            continue
        R = nab[1] if k == 1 else core_f[k - 1] + step[k] + nab[k]
        if R - T <= 0.000001 or m.plug == 2:
            branch[k] = "coring"
            value = Wb[k] if tension else R
            if k >= 2:
                core_f[k] = core_f[k - 1] + step[k]
                core_l[k] = core_l[k - 1] + (zk[k] - zk[k - 1])
            if m.plug == 1:
                value = Wb[k] if tension else T
                mk = 1
            elif m.plug == 2:
                mk = 2
            else:
                mk = 1 if (mark_di < 0.0001 and Le > 0.0001) else 2
            column[k] = value
            mark[k] = mk
        else:
            branch[k] = "plugged"
            value = Wb[k] + Wp if tension else T
            mark[k] = 1
            if k >= 2:
                E = value - core_f[k - 1] - nab[k]
                if E > 0.000001:
                    core_f[k] = core_f[k - 1] + E
                    # In tension E is measured on the self weight and may
                    # reach the inside friction gained over the step (or find
                    # none): the core then advances by the whole step.
                    advance = zk[k] - zk[k - 1]
                    core_l[k] = core_l[k - 1] + (
                        advance * E / step[k] if step[k] > E else advance)
                else:
                    core_f[k] = core_f[k - 1]
                    core_l[k] = core_l[k - 1]
            column[k] = value
        branch[k] += " R=%r" % R
    return {"eef": eef, "step": step, "nab": nab, "tip": tip, "QM": QM,
            "column": column, "mark": mark, "branch": branch, "core_f": core_f,
            "core_l": core_l, "Wb": Wb, "Ws": Ws, "Wp": Wp, "zk": zk}


def factor_and_totals(m):
    n = m.n
    m.qb = [None] * (n + 2)
    m.qs = [None] * (n + 2)
    m.qult = [None] * (n + 2)
    for j in range(1, n + 2):
        m.qb[j] = m.column[j] * m.inc[j].p[16]
        m.qs[j] = m.Qs[j - 1]
        m.qult[j] = m.qs[j] + m.qb[j]


# ------------------------------------------------------------ output

def fixed(v, w, d):
    text = format(v, ".%df" % d)  # correctly rounded, ties to even
    return text.rjust(w) if len(text) <= w else "*" * w


def near_tie(v, d):
    scaled = abs(v) * 10 ** d
    frac = scaled - math.floor(scaled)
    return abs(frac - 0.5) / 10 ** d < 1e-6


def printed_nodes(m):
    M = m.nodes
    p = m.p_interval
    nodes = list(range(1, M + 1, p))
    if nodes[-1] != M:
        nodes.append(M)
    return nodes


def report(m, out):
    def w(s=""):
        out.write(s + "\n")

    english = m.unit == 1
    w("unit %d  n=%d nodes=%d increments=%d dz=%r dv=%r cos=%r" %
      (m.unit, m.n, m.nodes, m.ninc, m.dz, m.dv, m.cos_batter))
    w("L below ground=%r  Le=%r  Di=%r  ID=%r  tip area=%r  section area=%r" %
      (m.total_length, m.enh_length, m.enh_id, m.id, m.tip_area, m.section_area))
    w("submerged-soil depth / water table=%r  Dreq=%r  checks %s" %
      (m.submerged, m.dreq, "pass" if m.check_ok else "FAIL"))
    w("soil depths adjusted: %r" % (m.z[1:],))
    w("perimeter=%r  tip area A=%r" % (m.perimeter_ft, m.A_tip))
    w()
    w("increments (pile part and three diameters below):")
    w("  i rec type      ZT        ZB     svt        svb       phi      K       su"
      "      sur     FMAX      QMAX   Nq   LRFDf  LRFDb  top f  bot f   q top  q bot")
    last = min(m.ninc, m.n + 1 + int(math.ceil(1.5 * m.od / (12 if english else 1000) / m.dv)) + 1)
    for i in range(1, last + 1):
        e = m.inc[i]
        w("%3d %2d %3g %9.5f %9.5f %10.6f %10.6f %8.4f%s %5.2f %8.4f %8.4f %9.6g %9.6g %6.3f %6.4f %6.4f %9.6f %9.6f %9.4f %9.4f" % (
            i, e.record, e.p[1], e.zt, e.zb, e.svt, e.svb, e.p[4],
            "*" if e.phi_derived else " ", e.p[2], e.p[8], e.p[9], e.p[6], e.p[7],
            e.p[5], e.p[15], e.p[16], m.api_top[i], m.api_bot[i], m.q[2 * i - 1], m.q[2 * i]))
    w("  (* friction angle from the blow count chart, psi of svb)")
    w()
    w("nodes:")
    w("  k   depth        F(k)              Fm(k)     dQ(k)             Qs(k)=QsF"
      "            tip force          annulus            EEF step        column  mark core length  branch")
    for k in range(1, m.nodes + 1):
        dq = m.dQ[k] if k <= m.n else float("nan")
        qs = m.Qs[k] if k <= m.n else float("nan")
        w("%3d %9.5f %r %.6g %r %r %r %r %r %r %d %r %s" % (
            k, m.zk[k], m.F[k], m.Fm[k], dq, qs, m.tip[k], m.nab[k], m.step[k],
            m.column[k], m.mark[k], m.core_l[k], m.branch[k]))
    w()
    w("printed rows (full precision):")
    nodes = printed_nodes(m)
    two = m.batter_degrees != 0
    core = (m.loading != 1 and m.tip_condition == 0 and m.id >= 1e-10 and m.plug == 0)
    ties = []
    for j in nodes:
        L = m.zk[j] / math.cos(m.batter)
        V = m.zk[j]
        values = [("L", L, 7, 2), ("V", V, 7, 2), ("Qs", m.qs[j], 8, 1), ("Qb", m.qb[j], 8, 1),
                  ("Qult", m.qult[j], 9, 1), ("core", m.core_l[j], 9, 2), ("f", m.F[j], 9, 3)]
        w("node %2d  L=%r V=%r Qs=%r Qb=%r Qult=%r core=%r mark=%d f=%r" % (
            j, L, V, m.qs[j], m.qb[j], m.qult[j], m.core_l[j], m.mark[j], m.F[j]))
        for name, v, fw, d in values:
            if near_tie(v, d):
                ties.append("node %d %s=%r (%d decimals)" % (j, name, v, d))
    w()
    w("report rows:")
    for j in nodes:
        L = m.zk[j] / math.cos(m.batter)
        row = " " * 11 + fixed(L, 7, 2)
        if two:
            row += " " * 6 + fixed(m.zk[j], 7, 2)
        row += " " * 6 + fixed(m.qs[j], 8, 1) + " " * 6 + fixed(m.qb[j], 8, 1)
        if core:
            row += ("*" if m.mark[j] == 2 else " ") + " " * 3 + fixed(m.qult[j], 9, 1)
            row += " " * 3 + fixed(m.core_l[j], 9, 2)
        else:
            row += " " * 4 + fixed(m.qult[j], 9, 1)
        w(row + "|")
    w()
    w("plot rows:")
    for j in nodes:
        L = m.zk[j] / math.cos(m.batter)
        w("  " + fixed(L, 7, 2) + "  " + fixed(m.qs[j], 8, 1) + "  " + fixed(m.qb[j], 8, 1) +
          "  " + fixed(m.qult[j], 9, 1) + "  " + fixed(m.F[j], 9, 3) + "|")
    w()
    tables = sum(1 for k in range(1, 10) if m.switch[k - 1] == 1 and
                 (k <= 5 or m.cpt_switch == 1))
    w("plot header: T=%d N=%d unit=%d method=%d" % (tables, len(nodes), m.unit, m.lt_method))
    w("values within 1e-6 of a rounding tie: %s" % (", ".join(ties) if ties else "none"))


def main(argv):
    args = []
    variants = set()
    it = iter(argv[1:])
    for a in it:
        if a == "--variant":
            variants.add(next(it))
        else:
            args.append(a)
    m = read_input(open(args[0]).read())
    read_cpt(m, open(args[1]).read() if len(args) > 1 else "0 0\n")
    derive(m)
    if not m.check_ok:
        print("stopped by the soil-depth checks: Dreq=%r" % m.dreq)
        return 1
    if m.ninc > 500:
        print("stopped: %d increments" % m.ninc)
        return 1
    for _pass in (1, 2):
        prepare_increments(m, variants)
        shared_state_of_earlier_table_steps(m)
    run_api_method(m)
    build_capacity_table(m)
    factor_and_totals(m)
    report(m, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
