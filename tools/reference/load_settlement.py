#!/usr/bin/python3
"""Independent reference calculation of the load-settlement analysis.

Short-term load-settlement behaviour of the pile head by the load-transfer
method (Coyle and Reese 1966; Coyle and Sulaiman 1967): the pile is cut into
N segments, the soil acts on the shaft through t-z curves at N nodes and on
the tip through one q-w curve, thirteen tip movements are imposed and each
segment is solved from the tip upward by a fixed-point iteration on its
mid-point movement.

Curve families:
  * API-type shapes (API RP-2A t-z and q-z curves) for every load-transfer
    method except USACE: the side curve is scaled by the peak movement
    (soil column 18, default 1 % of the diameter) with the residual ratio
    (column 19, default 0.9) after the peak in clay; the tip curve is scaled
    by the diameter;
  * USACE shapes (EM 1110-2-2906) when the load-transfer method is the USACE
    method: fixed movements; softening side curve in clay, hyperbolic side
    curve in sand with the initial stiffness bracketed by the friction
    angle; tip curve (w / wc)^e in sand and silt, square-root curve capped at
    the tip force in clay.

Builds on soil_methods.py (and api_capacity.py), which run both computation
passes in the engine's order, and on cone_methods.py for the four CPT-based
methods of pass 2 (when the CPT switch is 1); the handover of the selected
method's node unit friction and tip end bearing is taken from their records
(see `capacity_handover`).

Usage:
  load_settlement.py INPUT [CPT]            report lines, plot records, tie flags
  load_settlement.py --detail INPUT [CPT]   adds the working values
  load_settlement.py --report INPUT [CPT]   only the report lines, exactly
  load_settlement.py --plot INPUT [CPT]     only the plot records, exactly
  load_settlement.py --machine INPUT [CPT]  differential form, one record per
                                            printed line (see below)

Differential form (`|`-separated, numeric fields stripped of blanks):
  R|<kind>|<field>|...   a report line; literal lines carry their text
                         (kind TEXT; empty lines are R|TEXT|), numeric lines
                         their fields: TZCURVE|seq|points|depth,
                         TZPOINT|t|z, TIP|Q|w, LS|top load|top movement|
                         tip load|tip movement, VCURVE|seq|points|depth,
                         VPOINT|t|z, WARN|segment|tip movement,
                         VSKIP|<text>
  P|<kind>|<field>|...   a plot record: P1|count, P2C|seq|points|depth,
                         P2P|t|z, P3|Q|w, P4|13, P5|x|P|w, P6|..., V1|count,
                         V2C|..., V2P|...
  TIE|<R or P>|<line number in its file part>|<kind>|<field>|<value>|<printed>
                         a printed value within 1e-6 (relative) of a
                         rounding tie of its field
  NEAR|<what>|<detail>   a comparison of the solution within a hair of its
                         threshold (convergence test, depth coincidences)
  STOP|<reason>          the run does not reach the load-settlement analysis
  ERROR|<reason>         an input the reference does not compute (N = 1,
                         load-transfer method outside 1 to 9)
Python: `load_settlement_output(input_text, cpt_text)` returns the records.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import api_capacity as ac  # noqa: E402
import soil_methods as sm  # noqa: E402

TOL = 0.000001
ITERATION_CAP = 1000
CONVERGENCE = 1e-4
TIE_RELATIVE = 1e-6

# movements of the thirteen imposed tip displacements, inches
TIP_MOVEMENTS_IN = [0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.08, 0.1, 0.2, 0.5, 0.8, 1.0, 2.0]

# API-type side curve: z / zPeak and t / tmax
API_Z = [0.0, 0.16, 0.31, 0.57, 0.80, 1.0, 2.0, 3.0, 5.0, 20.0]
API_T = [0.0, 0.30, 0.50, 0.75, 0.90, 1.0]  # then r (clay) or 1.0 (sand)

# USACE side movements (in) and the clay softening shape
USACE_Z_IN = [0.0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10.0]
USACE_CLAY_T = [0.0, 0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93]

# API-type tip curve: w / D and Q / Qtip
API_TIP_W = [0.0, 0.0005, 0.001, 0.002, 0.013, 0.042, 0.073, 0.10, 0.15, 0.20]
API_TIP_Q = [0.0, 0.0625, 0.125, 0.25, 0.50, 0.75, 0.90, 1.0, 1.0, 1.0]

# USACE tip movements (in)
USACE_TIP_W_IN = [0.0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0]

INCH_PER_M = 39.37


# ------------------------------------------------------------ curve models

class Curve:
    def __init__(self, depth, cohesive, tmax, phi):
        self.depth = depth          # see the callers: node curves from the pile
                                    # head (working units), layer and
                                    # verification curves below ground (ft / m)
        self.cohesive = cohesive
        self.tmax = tmax
        self.phi = phi
        self.z = [0.0] * 10
        self.t = [0.0] * 10
        self.zpeak = None
        self.residual = None


def usace_sand_stiffness(phi):
    """Initial stiffness K (psf per inch) of the USACE hyperbolic t-z curve
    in sand, bracketed by the friction angle (degrees)."""
    if phi <= 28:
        return 6000.0
    if phi <= 31:
        return 6000 + 1333.3 * (phi - 28)
    if phi <= 32:
        return 10000.0
    if phi <= 34:
        return 10000 + (14000 - 10000) * (phi - 32) / (34 - 32)
    if phi <= 35:
        return 14000.0
    if phi <= 38:
        return 14000 + 1333.3 * (phi - 35)
    return 18000.0


def fill_cohesive(curve, zpeak_col, residual_col, D, usace, si):
    c = curve.tmax
    if usace:
        for k in range(1, 10):
            curve.z[k] = USACE_Z_IN[k] / INCH_PER_M if si else USACE_Z_IN[k]
            curve.t[k] = USACE_CLAY_T[k] * c
        return
    zpeak = zpeak_col if zpeak_col > 0 else 0.01 * D
    r = residual_col if residual_col > 0 else 0.9
    curve.zpeak, curve.residual = zpeak, r
    for k in range(1, 10):
        curve.z[k] = API_Z[k] * zpeak
        curve.t[k] = (API_T[k] if k <= 5 else r) * c


def fill_cohesionless(curve, zpeak_col, D, usace, si):
    c = curve.tmax
    if usace:
        Qs = 20.89 * c if si else 144 * c
        K = usace_sand_stiffness(curve.phi)
        for k in range(1, 10):
            zin = USACE_Z_IN[k]
            curve.z[k] = zin / INCH_PER_M if si else zin
            if Qs > 1e-9:
                t = zin / (zin / Qs + 1 / K)
                curve.t[k] = t / 20.89 if si else t / 144
            else:
                curve.t[k] = 0.0
        curve.stiffness = K
        return
    zpeak = zpeak_col if zpeak_col > 0 else 0.01 * D
    curve.zpeak = zpeak
    for k in range(1, 10):
        curve.z[k] = API_Z[k] * zpeak
        curve.t[k] = (API_T[k] if k <= 5 else 1.0) * c


def make_tip_curve(qtip, D, code, wc_col, phi, usace, si):
    """Ten points (w_k, Q_k) of the tip curve."""
    w = [0.0] * 10
    q = [0.0] * 10
    info = {}
    if not usace:
        for k in range(1, 10):
            w[k] = API_TIP_W[k] * D
            q[k] = API_TIP_Q[k] * qtip
        return w, q, info
    for k in range(1, 10):
        w[k] = USACE_TIP_W_IN[k] / INCH_PER_M if si else USACE_TIP_W_IN[k]
    if code == 1 or code == 3:
        wc = wc_col if wc_col > 0 else 0.05 * D
        if phi <= 31:
            e = 0.5
        elif phi <= 38:
            e = 0.333
        else:
            e = 0.25
        info.update(wc=wc, exponent=e)
        for k in range(1, 10):
            q[k] = qtip * (w[k] / wc) ** e
    elif code == 2:
        for k in range(1, 10):
            q[k] = min(qtip, 0.5 * qtip * math.sqrt(w[k]) / math.sqrt(2 * D * 0.005))
    # choice: a tip soil code other than 1, 2 or 3 leaves every Q_k at 0
    return w, q, info


def side_value(curve, movement):
    """Unit load transfer of a side curve at a movement (last value beyond
    the last point)."""
    z, t = curve.z, curve.t
    for k in range(1, 10):
        if z[k] == movement:
            return t[k]
        if z[k] > movement:
            return t[k - 1] + (t[k] - t[k - 1]) * (movement - z[k - 1]) / (z[k] - z[k - 1])
    return t[9]


def tip_value(w, q, movement):
    """Tip force at a tip movement; proportional beyond the last point."""
    for k in range(1, 10):
        if w[k] == movement:
            return q[k]
        if w[k] > movement:
            return q[k - 1] + (q[k] - q[k - 1]) * (movement - w[k - 1]) / (w[k] - w[k - 1])
    return q[9] * movement / w[9]


# ------------------------------------------------------------ look-ups

def node_table_value(depths, values, d):
    """Linear look-up over the computation nodes (end values outside)."""
    M = len(depths)
    if d <= depths[0]:
        return values[0]
    if d >= depths[M - 1]:
        return values[M - 1]
    for j in range(1, M):
        if depths[j] > d:
            return values[j - 1] + (values[j] - values[j - 1]) * (d - depths[j - 1]) / (depths[j] - depths[j - 1])
    return values[M - 1]


def soil_value_at_depth(m, col, d):
    """Soil-record column at a depth below ground (ft / m), the records read
    in pairs: records 2k-1 and 2k bound layer k."""
    R = m.nsoil
    z = m.z
    p = m.prop
    if d <= 0:
        return p[1][col]
    if d >= z[R]:
        return p[R][col]
    for k in range(1, R // 2 + 1):
        top, bot = 2 * k - 1, 2 * k
        if d == z[top]:
            return p[top][col]
        if z[bot] > d:
            return p[top][col] + (p[bot][col] - p[top][col]) * (d - z[top]) / (z[bot] - z[top])
    # choice: a depth that no pair holds (an odd record count, below the
    # last pair) takes the last record's value
    return p[R][col]


def layers(m):
    """Consecutive record pairs (i, i + 1) at least 0.11 apart."""
    return [i for i in range(1, m.nsoil) if m.z[i + 1] - m.z[i] >= 0.11]


def node_soil_code(m, d):
    """Soil code at a node at depth d below ground (ft / m)."""
    R = m.nsoil
    if d <= 0:
        return m.prop[1][1]
    if d >= m.z[R]:
        return m.prop[R][1]
    for i in layers(m):
        if m.z[i + 1] >= d:
            return m.prop[i + 1][1]
    return m.prop[R][1]  # choice: no layer reaches the node


def tip_soil_code(m, Lemb):
    for i in range(1, m.nsoil + 1):
        if m.z[i] >= Lemb:
            return m.prop[i][1]
    return m.prop[m.nsoil][1]


def holding_increment_index(m, d):
    """The computation increment holding a depth below ground: top <= d <
    bottom, a depth within 0.000001 of a top belonging to that increment;
    the last increment below the last bottom (choice)."""
    for i in range(1, m.ninc + 1):
        if d < m.inc[i].zb - TOL:
            return i
    return m.ninc


def verification_cohesive(m, d):
    for i in layers(m):
        if m.z[i + 1] >= d:
            return not (m.prop[i][1] == 1 and m.prop[i + 1][1] == 1)
    return True  # choice: no layer found


# ------------------------------------------------------------ handover

class Handover:
    """Node table (vertical depth below ground in ft / m, unit friction in
    ksf / kPa) and the tip end bearing (kips / kN) of the selected method."""


def capacity_handover(m):
    """Runs both computation passes (soil_methods.run, engine order) and
    takes the selected method's node unit friction at every computation node
    and its end bearing at the tip node, the latter as the factored
    end-bearing column divided by the LRFD factor on unit bearing."""
    calls = []
    original = sm.capacity_table

    def recording(mm, mid):
        original(mm, mid)
        calls.append((mid, list(mm.column)))

    sm.capacity_table = recording
    cone = {}
    try:
        if m.cpt_switch == 1:
            # the four cone methods run in pass 2 after API RP-2A
            import cone_methods as cm
            seq, header, cone = cm.run(m)
            tables = [item[1] for item in seq if item[0] == "table"]
        else:
            tables, header = sm.run(m)
    finally:
        sm.capacity_table = original
    M = m.nodes
    h = Handover()
    h.tables, h.header = tables, header
    h.depths = [(k - 1) * m.dv for k in range(1, M + 1)]
    lrfdb = m.inc[M].p[16]
    position = m.lt_method

    def last_column(mid):
        cols = [c for i, c in calls if i == mid]
        return cols[-1]

    if position == 1:
        f = m.fhwa["F"]
        col = last_column(1)[M] * lrfdb
        source = "FHWA node friction; FHWA end-bearing copy of the pass-2 table step"
    elif position == 2:
        f = m.usace["F"]
        col = last_column(2)[M] * lrfdb
        source = "USACE node friction; USACE end-bearing copy of the pass-2 table step"
    elif position == 3:
        f = m.lam["FL"]
        col = last_column(3)[M] * lrfdb
        source = "Lambda node friction; Lambda end bearing retained in pass 2"
    elif position == 4:
        f = m.F
        col = last_column(4)[M] * lrfdb
        source = "API node friction F(k); API end-bearing column"
    elif position == 5:
        if m.user_on:
            f = m.user["f"]
            col = m.col_copy[9][M]
            source = "user unit skin friction of the holding increment; user end bearing"
        else:  # stopped before the computation (sm.uncomputed_transfer_method)
            raise ValueError("user method chosen without user values")
    elif 6 <= position <= 9:
        key = {6: "ngi", 7: "icp", 8: "fugro", 9: "uwa"}[position]
        if key in cone:
            t = cone[key]["t"]
            f = t.f
            col = t.qb[M]
            source = "%s node friction; %s end-bearing column" % (key.upper(), key.upper())
        else:  # stopped before the computation (sm.uncomputed_transfer_method)
            raise ValueError("%s chosen with the CPT switch not 1" % key.upper())
    else:
        raise NotImplementedError("load-transfer method %d outside 1 to 9" % position)
    h.friction = [f[k] for k in range(1, M + 1)]
    # an LRFD factor on unit bearing of 0 at the tip leaves 0 / 0: not defined
    h.qtip = col / lrfdb if lrfdb != 0 else float("nan")
    h.lrfdb = lrfdb
    h.column = col
    h.source = source
    return h


# ------------------------------------------------------------ formatting

def exp_field(v, w, d):
    """0.dddE+ee right-aligned in w columns; asterisks when too wide."""
    if not math.isfinite(v):
        text = "NaN"
    elif v == 0:  # negative zero prints without a sign
        text = "0." + "0" * d + "E+00"
    else:
        s = "%.*e" % (d - 1, abs(v))
        mant, e = s.split("e")
        digits = mant.replace(".", "")
        e = int(e) + 1
        if abs(e) <= 99:
            ex = "E%s%02d" % ("+" if e >= 0 else "-", abs(e))
        else:
            ex = "%s%03d" % ("+" if e >= 0 else "-", abs(e))
        text = ("-" if v < 0 else "") + "0." + digits + ex
    if len(text) > w:
        return "*" * w
    return text.rjust(w)


def int_field(v, w):
    text = "%d" % v
    return text.rjust(w) if len(text) <= w else "*" * w


def exp_mantissa(a, d):
    """(scaled, e): a positive a as scaled * 10 ** (e - d), scaled holding
    the d digits of its 0.dddE+ee mantissa before the point."""
    e = math.floor(math.log10(a)) + 1
    scaled = a / 10 ** e * 10 ** d
    # guard the decade boundary of log10
    if scaled >= 10 ** d:
        scaled /= 10
        e += 1
    elif scaled < 10 ** (d - 1):
        scaled *= 10
        e -= 1
    return scaled, e


def exp_near_tie(v, d):
    """True when v lies within TIE_RELATIVE (relative) of a rounding tie of
    its d-digit mantissa."""
    if v == 0 or not math.isfinite(v):
        return False
    a = abs(v)
    scaled, e = exp_mantissa(a, d)
    frac = scaled - math.floor(scaled)
    distance = abs(frac - 0.5) * 10 ** (e - d)
    return distance < TIE_RELATIVE * a


class Output:
    """Collects report lines and plot records in order, with their fields."""

    def __init__(self):
        self.report = []   # (kind, text, fields)
        self.plot = []
        self.near = []

    def r(self, text="", kind="TEXT", fields=None):
        self.report.append((kind, text, fields))

    def p(self, text, kind, fields):
        self.plot.append((kind, text, fields))


def exp_line(parts):
    """parts: list of ("blank", n) / ("exp", v, w, d) / ("int", v, w) /
    ("text", s). Returns (text, fields) with fields (kind, value, d, text)."""
    out = []
    fields = []
    for part in parts:
        if part[0] == "blank":
            out.append(" " * part[1])
        elif part[0] == "text":
            out.append(part[1])
        elif part[0] == "int":
            s = int_field(part[1], part[2])
            out.append(s)
            fields.append(("int", part[1], None, s.strip()))
        else:
            s = exp_field(part[1], part[2], part[3])
            out.append(s)
            fields.append(("exp", part[1], part[3], s.strip()))
    return "".join(out), fields


# ------------------------------------------------------------ the analysis

def unit_labels(si):
    return {
        "length": "M. " if si else "FT.",
        "transfer": "KPA" if si else "PSI",
        "movement": "M. " if si else "IN.",
        "force": "KN." if si else "KIP",
    }


def closing_notes(m, out):
    out.r()
    out.r()
    out.r(" " * 12 + "NOTES:")
    out.r(" " * 12 + "- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN")
    out.r(" " * 12 + "  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION")
    out.r(" " * 12 + "  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.")
    out.r()
    if m.loading == 1:
        out.r()
        out.r(" " * 12 + "- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE")
        out.r(" " * 12 + "  BOUYANCY EFFECT.")
        out.r()


def banner(out, second, third):
    out.r()
    out.r()
    out.r(" " * 16 + "*************************************************")
    out.r(" " * 16 + second)
    out.r(" " * 16 + third)
    out.r(" " * 16 + "*************************************************")
    out.r()
    out.r()


def tz_heading(out, lab):
    out.r(" " * 8 + "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD " + "TRANSFER   PILE MOVEMENT")
    out.r(" " * 11 + "NO." + " " * 6 + "POINTS" + " " * 8 + lab["length"] + " " * 14 +
          lab["transfer"] + " " * 13 + lab["movement"])
    out.r()


def curve_lines(out, seq, depth_printed, curve, report_kind, plot_kind=None, plot=True):
    text, fields = exp_line([("blank", 8), ("int", seq, 5), ("int", 10, 11), ("exp", depth_printed, 16, 4)])
    out.r(text, report_kind + "CURVE", fields)
    if plot:
        out.p(text, plot_kind + "C", fields)
    for k in range(10):
        text, fields = exp_line([("blank", 40), ("exp", curve.t[k], 17, 4), ("exp", curve.z[k], 16, 4)])
        out.r(text, report_kind + "POINT", fields)
        if plot:
            out.p(text, plot_kind + "P", fields)


class Analysis:
    pass


def solve_load_settlement(m, h, out):
    """Curves, thirteen tip movements, tables and plot records."""
    a = Analysis()
    english = m.unit == 1
    si = not english  # the unit code is 1 or 2 in a valid input
    usace = m.lt_method == 2
    lab = unit_labels(si)
    a.usace = usace
    cb = math.cos(m.batter)
    PSL = m.stickup
    Lemb = m.total_length
    Lf = PSL * cb
    scale = 12.0 if english else 1.0     # ft -> in for lengths along the pile
    N = len(ac.printed_nodes(m))
    if N < 2:
        raise ValueError("fewer than two load-transfer nodes (N = %d)" % N)
    Ltot = (PSL + Lemb) * scale
    dL = Ltot / N
    dzv = Ltot * cb / N
    a.N, a.Ltot, a.dL, a.dzv, a.Lf, a.cb = N, Ltot, dL, dzv, Lf, cb

    # Every soil look-up below (node friction table, soil code, columns
    # 17/18/19, friction angle) takes a depth below ground in ft / m,
    # computed as such: never as (depth from the head - stick-up), so that a
    # curve or a node on a change of soil reads the data at that depth
    # exactly.
    def side_friction(d):
        """tmax (psi / kPa) at a depth below ground (ft / m)."""
        f = node_table_value(h.depths, h.friction, d)
        return f * 1000 / 144 if english else f

    def soil_value(col, d):
        return soil_value_at_depth(m, col, d)

    lf_w = Lf * scale                 # stick-up along the vertical, working units
    span = Lemb * cb * scale          # embedded length along the vertical, working units
    # layer curve positions: depths below ground (ft / m)
    layer_curves = []
    if PSL > 1e-6:
        if english:
            from_head = [0.0, 6 * Lf, 12 * Lf - 0.1]
            depths = [(zz - lf_w) / 12 for zz in from_head]
        else:
            from_head = [0.0, Lf / 2, Lf - 0.1]
            depths = [zz - lf_w for zz in from_head]
        for dd in depths:
            layer_curves.append(Curve(dd, True, 0.0, 0.0))
    stick = len(layer_curves)
    for i in layers(m):
        top, bot = m.z[i], m.z[i + 1]
        if english:
            depths = [top, ((12 * top + 1.1 + 12 * bot - 0.5) / 2) / 12, (12 * bot - 0.5) / 12]
        else:
            depths = [top, (top + bot) / 2, bot - 0.1]
        cohesive = not (m.prop[i][1] == 1 and m.prop[i + 1][1] == 1)
        phis = [m.prop[i][4], (m.prop[i][4] + m.prop[i + 1][4]) / 2, m.prop[i + 1][4]]
        for dd, phi in zip(depths, phis):
            layer_curves.append(Curve(dd, cohesive, 0.0, phi))
    # diameters in working units (metres in SI from here on)
    D = m.od / 1000 if si else m.od
    Di = m.id / 1000 if si else m.id
    a.D, a.Di = D, Di
    for idx, c in enumerate(layer_curves):
        below = c.depth
        c.tmax = 0.0 if idx < stick else side_friction(below)
        zp = soil_value(18, below)
        rr = soil_value(19, below)
        if c.cohesive:
            fill_cohesive(c, zp, rr, D, usace, si)
        else:
            fill_cohesionless(c, zp, D, usace, si)
    a.layer_curves, a.stick = layer_curves, stick
    printed = layer_curves[stick:]
    # t-z curve table and P1, P2
    tz_heading(out, lab)
    out.p("%d" % len(printed), "P1", [("int", len(printed), None, "%d" % len(printed))])
    for seq, c in enumerate(printed, 1):
        curve_lines(out, seq, c.depth, c, "TZ", "P2")
    # node curves: depth from the head (working units) for the segment
    # interpolation, depth below ground (ft / m) for the soil look-ups
    nodes = []
    for i in range(1, N + 1):
        zi = lf_w + (i - 1) * span / (N - 1)
        d = (i - 1) * (Lemb * cb) / (N - 1)
        code = node_soil_code(m, d)
        j = holding_increment_index(m, d)
        phi = m.inc[j].p[4]
        tmax = 0.0 if (PSL > 1e-6 and i == 1) else side_friction(d)
        c = Curve(zi, code == 2, tmax, phi)
        c.code, c.increment, c.below = code, j, d
        zp = soil_value(18, d)
        rr = soil_value(19, d)
        if code == 2:
            fill_cohesive(c, zp, rr, D, usace, si)
        else:
            fill_cohesionless(c, zp, D, usace, si)
        nodes.append(c)
        for r in range(1, m.nsoil + 1):
            if abs(d - m.z[r]) < 1e-6 and d != m.z[r]:
                out.near.append(("node depth", "node %d at %r within 1e-6 of soil record %d at %r" % (i, d, r, m.z[r])))
    a.nodes = nodes
    # section stiffness
    E = m.modulus
    if m.area_option < 2:
        if m.section_area > 1e-5:
            area = m.section_area
        elif m.tip_area > 1e-5:
            area = m.tip_area * 144 if english else m.tip_area
        else:
            area = (D * D - Di * Di) * 0.7854
        section = [(0.0, area * E), (Ltot, area * E)]
        a.area = area
    else:
        section = [(dist * scale, ar * E) for dist, ar in m.section]
        a.area = None
    a.section = section

    def stiffness(x):
        for j, (dist, ea) in enumerate(section):
            if dist >= x:
                if j == 0:
                    return ea  # choice: before the first point, its EA
                d0, e0 = section[j - 1]
                return e0 + (ea - e0) * (x - d0) / (dist - d0)
        return section[-1][1]  # choice: beyond the last point, its EA

    # tip curve
    M = m.nodes
    qtip = h.qtip * 1000 if english else h.qtip
    tip_code = tip_soil_code(m, Lemb)
    tip_inc = m.inc[M]
    wc_col = tip_inc.p[17]
    phi_tip = tip_inc.p[4]
    tw, tq, tinfo = make_tip_curve(qtip, D, tip_code, wc_col, phi_tip, usace, si)
    a.qtip, a.tip_code, a.wc_col, a.phi_tip, a.tip_info = qtip, tip_code, wc_col, phi_tip, tinfo
    a.tip_w, a.tip_q = tw, tq
    for _ in range(3):
        out.r()
    out.r(" " * 8 + "TIP   LOAD" + " " * 8 + "TIP MOVEMENT")
    out.r(" " * 12 + lab["force"] + " " * 15 + lab["movement"])
    out.r()
    for k in range(10):
        qp = tq[k] / 1000 if english else tq[k]
        text, fields = exp_line([("exp", qp, 18, 4), ("exp", tw[k], 19, 4)])
        out.r(text, "TIP", fields)
        out.p(text, "P3", fields)
    out.p("13", "P4", [("int", 13, None, "13")])
    # the thirteen tip movements
    zfl = m.zfl * scale
    a.zfl = zfl
    node_depths = [c.depth for c in nodes]
    results = []
    a.iterations = []
    a.warnings = []
    for jmove, win in enumerate(TIP_MOVEMENTS_IN, 1):
        wt = win / INCH_PER_M if si else win
        Pt = tip_value(tw, tq, wt)
        Pb, wb = Pt, wt
        counts = []
        top_load = top_move = None
        for s in range(N):
            x_low = Ltot - s * dL
            x_mid = x_low - dL / 2
            z_mid = Ltot * cb - dzv / 2 - s * dzv
            w = wb
            passes = 0
            while True:
                passes += 1
                # unit load transfer at the mid-point
                if z_mid < node_depths[0]:
                    t = 0.0  # above the ground surface
                else:
                    t = None
                    for i in range(N - 1):  # nodes 1 .. N - 1
                        if node_depths[i] == z_mid:
                            t = side_value(nodes[i], w)
                            break
                        if node_depths[i] > z_mid:
                            t0 = side_value(nodes[i - 1], w)
                            t1 = side_value(nodes[i], w)
                            t = t0 + (t1 - t0) * (z_mid - node_depths[i - 1]) / (node_depths[i] - node_depths[i - 1])
                            break
                    if t is None:
                        t = side_value(nodes[N - 2], w)
                if x_mid < zfl:
                    t = 0.0
                F = t * 3.1416 * D * dL
                EA = stiffness(x_mid)
                P_mid = Pb + F / 2
                P_top = Pb + F
                delta = dL * P_mid / EA
                w_top = wb + delta
                w_new = wb + ((Pb + P_top) / 2 + Pb) * (dL / 4) / EA
                gap = abs(w_new - w)
                if abs(gap - CONVERGENCE) < 1e-10:
                    out.near.append(("convergence", "movement %d segment %d pass %d: |w' - w| = %r" % (jmove, s + 1, passes, gap)))
                if gap > CONVERGENCE:
                    if passes >= ITERATION_CAP:
                        a.warnings.append((jmove, s + 1))
                        warning_line(out, wt, s + 1, lab)
                        break
                    w = w_new
                    continue
                break
            counts.append(passes)
            xp = x_mid / 12 if english else x_mid
            pp = P_mid / 1000 if english else P_mid
            text, fields = exp_line([("blank", 3), ("exp", xp, 10, 3), ("blank", 3), ("exp", pp, 10, 3),
                                     ("blank", 3), ("exp", w_new, 10, 3)])
            out.p(text, "P5", fields)
            Pb, wb = P_top, w_top
            top_load, top_move = P_top, w_top
        a.iterations.append(counts)
        results.append((top_load, top_move, Pt, wt))
    a.results = results
    return a


def warning_line(out, wt, segment, lab):
    """Written into the report where the solution meets a segment that did
    not settle within 1000 passes (after the tip curve table, before the
    load-versus-settlement table): 8 blanks, "WARNING: SEGMENT", int 4 (the
    segment counted from the pile tip, 1 = lowest), " NOT CONVERGED, TIP
    MOVEMENT", exp 11.4 (the imposed tip movement), 1 blank, movement label.
    The values of the 1000th pass are kept and the run goes on."""
    text, fields = exp_line([("blank", 8), ("text", "WARNING: SEGMENT"), ("int", segment, 4),
                             ("text", " NOT CONVERGED, TIP MOVEMENT"),
                             ("exp", wt, 11, 4), ("blank", 1), ("text", lab["movement"])])
    out.r(text, "WARN", fields)


def load_settlement_table(m, a, out):
    english = m.unit == 1
    lab = unit_labels(not english)
    for _ in range(3):
        out.r()
    out.r(" " * 22 + "LOAD VERSUS SETTLEMENT CURVE")
    out.r(" " * 22 + "****************************")
    for _ in range(3):
        out.r()
    out.r(" " * 8 + "TOP  LOAD     TOP MOVEMENT       TIP  LOAD " + " " * 5 + "TIP MOVEMENT")
    out.r(" " * 11 + lab["force"] + " " * 13 + lab["movement"] + " " * 14 + lab["force"] +
          " " * 12 + lab["movement"])
    for top_load, top_move, tip_load, tip_move in a.results:
        tl = top_load / 1000 if english else top_load
        pl = tip_load / 1000 if english else tip_load
        text, fields = exp_line([("exp", tl, 17, 4), ("exp", top_move, 16, 4), ("exp", pl, 16, 4),
                                 ("exp", tip_move, 16, 4)])
        out.r(text, "LS", fields)
        out.p(text, "P6", fields)


def verification_curves(m, h, a, out):
    english = m.unit == 1
    si = not english
    lab = unit_labels(si)
    banner(out, "* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
           "* (t-z) CURVES FOR VERIFICATION                 *")
    last = m.z[m.nsoil]
    flags = [0 <= d <= last for d in m.tz_depths]
    C = sum(flags)
    tz_heading(out, lab)
    out.p("%d" % C, "V1", [("int", C, None, "%d" % C)])
    a.verification = []
    for i, (d, ok) in enumerate(zip(m.tz_depths, flags), 1):
        if not ok:
            text, fields = exp_line([("blank", 8), ("int", i, 5), ("int", 10, 11), ("exp", d, 16, 4)])
            out.r(text, "VCURVE", fields)
            out.r(" " * 15 + "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE", "VSKIP")
            a.verification.append(None)
            continue
        f = node_table_value(h.depths, h.friction, d)
        tmax = f * 1000 / 144 if english else f
        cohesive = verification_cohesive(m, d)
        j = holding_increment_index(m, d)
        c = Curve(d, cohesive, tmax, m.inc[j].p[4])
        c.increment = j
        zp = soil_value_at_depth(m, 18, d)
        rr = soil_value_at_depth(m, 19, d)
        if cohesive:
            fill_cohesive(c, zp, rr, a.D, a.usace, si)
        else:
            fill_cohesionless(c, zp, a.D, a.usace, si)
        a.verification.append(c)
        curve_lines(out, i, d, c, "V", "V2")


def analyse(input_text, cpt_text="0 0\n"):
    """Runs the whole calculation. Returns (model, handover, analysis,
    output) or raises StopRun."""
    m = sm.read_model(input_text, cpt_text)
    if not m.check_ok:
        raise StopRun("soil-depth check (Dreq = %r)" % m.dreq)
    if m.ninc > 500:
        raise StopRun("%d increments" % m.ninc)
    try:
        h = capacity_handover(m)
    except sm.TransferMethodNotComputed as e:
        raise StopRun("load-transfer method not computed: %s" % e, e.lines)
    out = Output()
    closing_notes(m, out)
    banner(out, "* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
           "* CURVES FOR AXIAL LOADING                      *")
    a = solve_load_settlement(m, h, out)
    load_settlement_table(m, a, out)
    if m.tz_depths:
        verification_curves(m, h, a, out)
    return m, h, a, out


class StopRun(Exception):
    """The input checks stop the run; `lines` holds the message the run
    writes (for the stops this reference writes), else None."""

    def __init__(self, what, lines=None):
        Exception.__init__(self, what)
        self.lines = lines


# ------------------------------------------------------------ output forms

def tie_records(out):
    recs = []
    for part, lines in (("R", out.report), ("P", out.plot)):
        for n, (kind, text, fields) in enumerate(lines, 1):
            for idx, (fk, v, d, s) in enumerate(fields or [], 1):
                if fk == "exp" and exp_near_tie(v, d):
                    recs.append(("TIE", part, n, kind, idx, repr(v), s))
    return recs


def load_settlement_output(input_text, cpt_text="0 0\n"):
    """Machine records as tuples, in order: report lines, plot records,
    tie flags, near-threshold notes."""
    try:
        m, h, a, out = analyse(input_text, cpt_text)
    except StopRun as e:
        return [("STOP", str(e))]
    recs = []
    for kind, text, fields in out.report:
        if fields is None:
            recs.append(("R", kind, text))
        else:
            recs.append(("R", kind) + tuple(f[3] for f in fields))
    for kind, text, fields in out.plot:
        recs.append(("P", kind) + tuple(f[3] for f in fields))
    recs += tie_records(out)
    for what, detail in out.near:
        recs.append(("NEAR", what, detail))
    return recs


def machine(input_text, cpt_text, w):
    for rec in load_settlement_output(input_text, cpt_text):
        if rec[0] == "TIE":
            w("TIE|%s|%d|%s|%d|%s|%s" % rec[1:])
        else:
            w("|".join(str(x) for x in rec))


def human(input_text, cpt_text, w, name, detail=False, only=None):
    try:
        m, h, a, out = analyse(input_text, cpt_text)
    except StopRun as e:
        w("stopped by the input checks: %s" % e)
        return
    if only == "report":
        for kind, text, fields in out.report:
            w(text)
        return
    if only == "plot":
        for kind, text, fields in out.plot:
            w(text)
        return
    w("input: %s" % name)
    w("unit %d  load-transfer method %d (%s shapes)  loading %s  N = %d load-transfer nodes"
      % (m.unit, m.lt_method, "USACE" if a.usace else "API-type",
         "tension" if m.loading == 1 else "compression", a.N))
    w("handover: %s" % h.source)
    w("tip end bearing: column %r / LRFDb %r = %r (%s)" % (
        h.column, h.lrfdb, h.qtip, "kips" if m.unit == 1 else "kN"))
    w("")
    w("report (from the closing notes of the capacity tables on):")
    w("-" * 78)
    for kind, text, fields in out.report:
        w(text)
    w("-" * 78)
    w("")
    w("plot file records written by the load-settlement analysis:")
    w("-" * 78)
    for kind, text, fields in out.plot:
        w(text)
    w("-" * 78)
    w("")
    ties = tie_records(out)
    w("printed values within 1e-6 (relative) of a rounding tie: %s" % (
        "none" if not ties else ""))
    for t in ties:
        w("  %s line %d (%s) field %d: %s printed %s" % t[1:])
    w("near-threshold comparisons: %s" % ("none" if not out.near else ""))
    for what, d in out.near:
        w("  %s: %s" % (what, d))
    w("segments not converged within %d passes: %s" % (
        ITERATION_CAP, "none" if not a.warnings else a.warnings))
    if detail:
        write_detail(m, h, a, w)


def write_detail(m, h, a, w):
    english = m.unit == 1
    w("")
    w("working values (%s):" % ("in, lb, psi" if english else "m, kN, kPa"))
    w("  Ltot=%r dL=%r dzv=%r Lf=%r cos=%r D=%r Di=%r ZFL=%r" % (
        a.Ltot, a.dL, a.dzv, a.Lf, a.cb, a.D, a.Di, a.zfl))
    w("  section (distance, EA): %r  area=%r" % (a.section, a.area))
    w("  node table (depth, unit friction) as handed over:")
    for d, f in zip(h.depths, h.friction):
        w("    %r %r" % (d, f))
    w("  tip: Qtip=%r code=%r column17=%r phi=%r %r" % (a.qtip, a.tip_code, a.wc_col, a.phi_tip, a.tip_info))
    w("  tip curve: %r" % list(zip(a.tip_w, a.tip_q)))
    w("  layer curves (depth below ground, ft / m):")
    for i, c in enumerate(a.layer_curves):
        w("    %2d%s depth=%r %s tmax=%r phi=%r zpeak=%r r=%r" % (
            i + 1, " (stick-up)" if i < a.stick else "", c.depth,
            "cohesive" if c.cohesive else "cohesionless", c.tmax, c.phi, c.zpeak, c.residual))
    w("  node curves:")
    for i, c in enumerate(a.nodes, 1):
        w("    %2d depth=%r below=%r code=%r inc=%d phi=%r tmax=%r zpeak=%r r=%r" % (
            i, c.depth, c.below, c.code, c.increment, c.phi, c.tmax, c.zpeak, c.residual))
    w("  iterations per segment (tip upward), per tip movement:")
    for j, counts in enumerate(a.iterations, 1):
        w("    %2d %r" % (j, counts))
    w("  results (top load, top movement, tip load, tip movement) full precision:")
    for r in a.results:
        w("    %r" % (r,))



# ------------------------------------------------------------ worked numbers

def english_input(od=12, idd=11, E=29e6, TL=20, PSL=0, zfl=0, dz=1, p=5, lt=5,
                  records=None, tip=1, deepest=40, tz=(), loading=2):
    """An English input data file for the worked numbers: a steel pipe
    pile, the method switches all off, area option 0."""
    lines = ["WORKED NUMBER", "LOAD-SETTLEMENT CHECKS", "LS-CHK",
             "1 %d %d %d" % (p, len(records), tip),
             "0 0 %r %r %r %r %r" % (od, idd, E, TL, PSL),
             "0 0 0",
             "%r %r 1 0 %d 0 0" % (zfl, dz, lt),
             "0 0 0 0 0 0 0 0 0",
             "%r 0" % deepest]
    for r in records:
        lines.append(" ".join("%r" % v for v in r[:6]))
        lines.append(" ".join("%r" % v for v in r[6:]))
    if tz:
        lines += ["1", "%d" % len(tz)] + ["%r" % d for d in tz]
    else:
        lines.append("0")
    lines += ["%d 1.0" % loading, "0 0 0", "0 0", "0 0", ""]
    return "\n".join(lines)


def clay(z, fu, qu, c18=0.1, c19=0.9, su=1000):
    # depth, type, K, gamma, phi, Nq | FMAX, QMAX, su, sur, N, PI, qc, fu, qu,
    # LRFDf, LRFDb, col 17, col 18, col 19
    return (z, 2, 0.8, 60, 0, 0, 0, 0, su, su, 0, 20, 0, fu, qu, 1, 1, 0, c18, c19)


def checks(w):
    D = 12.0

    def show(name, value):
        w("  %-58s %r" % (name, value))

    w("USACE sand stiffness K (psf/in):")
    for phi in (28, 29.5, 31, 31.5, 32, 33, 34, 35, 36.5, 38, 39):
        show("phi %r" % phi, usace_sand_stiffness(phi))

    w("API-type side curves, tmax 10 psi, peak movement 0.1 in, r 0.8:")
    c = Curve(0.0, True, 10.0, 0.0)
    fill_cohesive(c, 0.1, 0.8, D, False, False)
    show("cohesive z", c.z)
    show("cohesive t", c.t)
    c = Curve(0.0, False, 10.0, 0.0)
    fill_cohesionless(c, 0.0, D, False, False)
    show("cohesionless, column 18 = 0 (zPeak = 0.12 in): z", c.z)
    show("cohesionless t", c.t)
    c = Curve(0.0, True, 10.0, 0.0)
    fill_cohesive(c, 0.0, 0.0, D, False, False)
    show("cohesive, columns 18/19 = 0: t_6 (r = 0.9)", c.t[6])
    show("evaluated at 0.05 in: (0.5 + 0.25 (0.05 - 0.0372)/0.0312) tmax", side_value(c, 0.05))
    show("evaluated at 5 in (beyond the last point)", side_value(c, 5.0))

    w("USACE side curves, tmax 10 psi:")
    c = Curve(0.0, True, 10.0, 0.0)
    fill_cohesive(c, 0.0, 0.0, D, True, False)
    show("cohesive t", c.t)
    c = Curve(0.0, False, 10.0, 30.0)
    fill_cohesionless(c, 0.0, D, True, False)
    show("cohesionless phi 30: K", c.stiffness)
    show("cohesionless phi 30: t (psi)", c.t)
    c = Curve(0.0, False, 10.0 * 144 / 20.89, 30.0)
    fill_cohesionless(c, 0.0, D / 39.37, True, True)
    show("SI, tmax 68.932503 kPa (= 10 psi): z (m)", c.z)
    show("SI: t (kPa)", c.t)
    c = Curve(0.0, False, 0.0, 30.0)
    fill_cohesionless(c, 0.0, D, True, False)
    show("tmax 0: t", c.t)

    w("Tip curves, Qtip 100000 lb, D 12 in:")
    tw, tq, _ = make_tip_curve(100000.0, D, 1, 0.0, 30.0, False, False)
    show("API-type w", tw)
    show("API-type Q", tq)
    show("API-type at 0.01 in", tip_value(tw, tq, 0.01))
    tw, tq, _ = make_tip_curve(100000.0, 8.0, 1, 0.0, 30.0, False, False)
    show("API-type D 8 in at 2.0 in (beyond w_9 = 1.6: x 2/1.6)", tip_value(tw, tq, 2.0))
    for phi in (31, 35, 39):
        tw, tq, info = make_tip_curve(100000.0, D, 1, 0.0, phi, True, False)
        show("USACE sand phi %r, wc 0.05 D = 0.6 in: exponent %r, Q" % (phi, info["exponent"]), tq)
    tw, tq, info = make_tip_curve(100000.0, D, 3, 0.3, 35.0, True, False)
    show("USACE silt phi 35, column 17 = 0.3 in: Q (above Qtip past 0.3 in)", tq)
    tw, tq, info = make_tip_curve(100000.0, D, 2, 0.0, 0.0, True, False)
    show("USACE clay: Q = min(Qtip, 0.5 Qtip sqrt(w / 0.12))", tq)

    # --- pile cases (user-specified unit load transfers, uniform clay)
    def run(text):
        m, h, a, out = analyse(text)
        return m, h, a, out

    w("Rigid pile (E 1e20 psi), 20 ft, D 12 in, fu 1000 psf, qu 20000 psf, N = 5:")
    recs = [clay(0, 1000, 20000), clay(40, 1000, 20000)]
    m, h, a, out = run(english_input(E=1e20, records=recs))
    tmax = 1.0 * 1000 / 144
    show("tmax (psi)", tmax)
    show("Qtip (lb) = 20 ksf x 0.7853975 ft2 x 1000", a.qtip)
    for j in (4, 8, 13):
        top, topw, tip, tipw = a.results[j - 1]
        t = side_value(a.nodes[0], tipw)
        F = t * 3.1416 * D * a.dL
        show("movement %r in: t(w_t) psi" % tipw, t)
        show("  tip load", tip)
        show("  tip + 5 t pi D dL (hand)", tip + 5 * F)
        show("  top load (reference)", top)
        show("  top movement (reference)", topw)

    w("Friction-free pile (fu 0, qu 20000 psf), E 29e6 psi, area 0.7854 (144 - 121):")
    recs = [clay(0, 0, 20000), clay(40, 0, 20000)]
    m, h, a, out = run(english_input(records=recs))
    EA = 0.7854 * (144 - 121) * 29e6
    show("EA (lb)", EA)
    for j in (8, 13):
        top, topw, tip, tipw = a.results[j - 1]
        show("movement %r: top load = tip load" % tipw, (top, tip))
        show("  top - tip movement (reference)", topw - tipw)
        show("  P L / EA = P 240 / EA (hand)", tip * a.Ltot / EA)

    w("Stick-up 5 ft (TL 25 ft), rigid, fu 1000 psf: segment mids 270/210/150/90/30 in,")
    w("nodes at 60/120/180/240/300 in; the top segment is above ground, the next")
    w("one takes half of node 2's curve (node 1 has tmax 0):")
    recs = [clay(0, 1000, 20000), clay(40, 1000, 20000)]
    m, h, a, out = run(english_input(E=1e20, TL=25, PSL=5, records=recs))
    show("node depths (in)", [c.depth for c in a.nodes])
    show("node tmax (psi)", [c.tmax for c in a.nodes])
    top, topw, tip, tipw = a.results[3]
    t = side_value(a.nodes[1], tipw)
    F = t * 3.1416 * D * a.dL
    show("movement 0.01: t(w) of node 2 (psi), dL (in)", (t, a.dL))
    show("  tip + (3 + 0.5) t pi D dL (hand)", tip + 3.5 * F)
    show("  top load (reference)", top)
    rows = [r for r in out.plot if r[0] == "P5"][15:20]
    show("  P5 rows of movement 4 (x ft, P kips, w in)", [r[1] for r in rows])

    w("Pile shorter than the zero-friction length (ZFL 25 ft > 20 ft), fu 1000 psf:")
    m, h, a, out = run(english_input(zfl=25, records=recs))
    show("top load = tip load at every movement", all(r[0] == r[2] for r in a.results))

    w("N = 2 (print interval 20, n = 20), rigid, fu 500 -> 2500 psf over 0-40 ft:")
    recs = [clay(0, 500, 20000), clay(40, 2500, 20000)]
    m, h, a, out = run(english_input(E=1e20, p=20, records=recs))
    show("N, segment length dL (in)", (a.N, a.dL))
    show("node friction handed over at nodes 1 and 21 (ksf)", (h.friction[0], h.friction[-1]))
    show("node tmax (psi)", [c.tmax for c in a.nodes])
    top, topw, tip, tipw = a.results[3]
    t = side_value(a.nodes[0], tipw)
    show("movement 0.01: both segments use node 1's curve: tip + 2 t pi D dL", tip + 2 * t * 3.1416 * D * a.dL)
    show("  top load (reference)", top)

    w("Segment that does not settle (N = 2, 40 ft, E 1e6 psi, peak movement 0.06 in,")
    w("residual ratio 0.1: the fixed point lies on the softening branch, where the")
    w("map's slope is below -1, and the passes alternate):")
    recs = [clay(0, 1000, 20000, c18=0.06, c19=0.1), clay(60, 1000, 20000, c18=0.06, c19=0.1)]
    m, h, a, out = run(english_input(E=1e6, TL=40, p=40, deepest=60, records=recs))
    show("segments not converged (movement, segment from the tip)", a.warnings)
    warn = [r[1] for r in out.report if r[0] == "WARN"]
    show("first warning line", warn[0] if warn else None)
    show("passes per segment, first movement", a.iterations[0])


def main(argv):
    args = [x for x in argv[1:] if not x.startswith("--")]
    flags = [x for x in argv[1:] if x.startswith("--")]
    if "--checks" in flags:
        checks(lambda s="": sys.stdout.write(s + "\n"))
        return 0
    if not args:
        print(__doc__)
        return 2
    text = open(args[0]).read()
    cpt = open(args[1]).read() if len(args) > 1 else "0 0\n"

    def w(s=""):
        sys.stdout.write(s + "\n")
    if "--machine" in flags:
        try:
            machine(text, cpt, w)
        except (NotImplementedError, ValueError) as e:
            w("ERROR|%s" % e)
    else:
        only = "report" if "--report" in flags else ("plot" if "--plot" in flags else None)
        human(text, cpt, w, os.path.basename(args[0]), "--detail" in flags, only)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
