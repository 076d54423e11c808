#!/usr/bin/python3
"""Independent reference calculation of the four CPT-based capacity tables.

Builds on soil_methods.py (which itself builds on api_capacity.py): that
module reads the input, runs pass 1 and pass 2 up to and including the API
RP-2A table; this module then runs, in pass 2, the four cone methods in the
engine's order, each computed, tabulated (capacity-table step), factored
per node and written before the next:

  NGI-05   (Clausen et al. 2005): relative density from qc in sand,
           strength-ratio / plasticity-index rule in clay;
  ICP-05   (Jardine et al. 2005): stationary radial stress decaying with
           h / R*, dilation from the shear modulus;
  Fugro-05 (Kolk et al. 2005): qc, stress level and h / R*, separate
           compression and tension rules;
  UWA-05   (Lehane et al. 2005): effective area ratio, h / D, dilation from
           G = 185 qc qc1N^-0.75;

the ICP clay shaft rule (interface friction angle from the plasticity
index) for clay in ICP, Fugro and UWA, with its two report messages, and
the cone end-bearing rules of the four methods (ICP clay rule for clay in
ICP, Fugro and UWA).  Only when the CPT switch (record 7, sixth value) is 1.

Readings taken where the behaviour had to be settled are listed at the top
of cone_methods_checks.md; they are marked "reading:" below.  Settled for
the engine and followed here:
  * R* = sqrt(D^2 - Di^2) / 2;
  * a closed-ended pile (tip condition 1) has Di = 0 in every cone rule that
    tells open from closed by Di, whatever internal diameter the input gives
    (here also in the cone-resistance annulus force of the capacity-table
    step, see the checks file);
  * the near-tip Fugro rule and the NGI relative-density floor as written;
  * clamped stresses are stored back and seen by the later methods (the
    English NGI floor of svt at 1e-8 in sand, the clay svb floor 1e-10);
  * the CPT messages go into the report in the order the increments are
    computed, before the method's table;
  * each method keeps its own node unit friction (plot column f);
  * node k at depth (k-1) dv prints the cumulative side resistance Qs(k-1).

Usage:
  cone_methods.py INPUT [CPT]              report tables in order (soil
                                           methods, API, NGI, ICP, Fugro,
                                           UWA), the CPT message lines in
                                           place, plot rows, full precision,
                                           rounding-tie flags
  cone_methods.py --detail INPUT [CPT]     adds the cone working values per
                                           increment
  cone_methods.py --machine INPUT [CPT]    one record per line, report order:
        HEADER|T|N|unit|method
        MSG|<title>|<line>         a report line written by the method
                                   <title> while it computes (the line as
                                   printed, leading blank included); it
                                   stands before the next ROW block
        ROW|<title>|<node>|<field>|...      (report row fields)
        PLOT|<title>|<node>|L|Qs|Qb|Qult|f  (plot row fields)
        TIE|<title>|<node>|<name>|<value>   (values near a rounding tie)
  --switches=DDDDDDDDD   replaces the nine method switches
  --variant NAME         sensitivity checks of the open points (not the
                         reference), see cone_methods_checks.md:
      input-di-in-table  closed pile: the capacity-table step uses the input
                         internal diameter for the annulus force
      ngi-carry          NGI clay: the method friction record reuses the
                         alpha and floor of an earlier clay increment where
                         its own branch computes none
      no-svt-floor       English NGI: svt not stored back as max(svt, 1e-8)
Python: printed_records(input_text, cpt_text) returns the machine records.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import api_capacity as ac  # noqa: E402
import soil_methods as sm  # noqa: E402

TOL = 0.000001
NO_LIMIT = 9999999.0

# reference pressures: shaft rules and end-bearing rules (ksf / kPa)
PA_SHAFT = {1: 2.088554620742798, 2: 100.0}
PA_BEARING = {1: 2.1168, 2: 100.0}
# cone resistance from the blow count, shaft rules (ksf / kPa)
N_SHAFT = {1: 5.847952838489789, 2: 279.9999952}
# ICP radial displacement dr and UWA dilation length 4 dr (in / mm)
ICP_DR = {1: 0.0007874015718698502, 2: 0.02}
UWA_4DR = {1: 0.0031496062874794006, 2: 0.08}

MSG_PI = " ERROR - NO DATA FOUND FOR PLASTIC INDEX."
MSG_HR = " WARNING - h/R SHOULD BE GREATER THAN 8."

CONE_TITLES = {
    "ngi": ("*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", 10, 52),
    "icp": ("*  IMPERIAL COLLEGE (MTD) METHOD  *", 20, 35),
    "fugro": ("*    FUGRO 2004 (FUGRO) METHOD    *", 20, 35),
    "uwa": ("*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *", 13, 45),
}
# the table writers of soil_methods look the titles up by key
sm.TITLES.update(CONE_TITLES)

# (key, MethodId, index of the method switch)
CONE_METHODS = (("ngi", 5, 5), ("icp", 6, 6), ("fugro", 7, 7), ("uwa", 8, 8))

VARIANTS = set()


def title_of(key):
    return CONE_TITLES[key][0].strip("* ").strip()


def ln(x):
    """Natural logarithm; -inf for a ratio at or below zero."""
    return math.log(x) if x > 0 else -math.inf


# ------------------------------------------------------------ shared CPT

def cone_di(m):
    """Internal diameter at the tip seen by the cone rules: the enhanced-end
    internal diameter, 0 for a closed-ended pile (settled)."""
    return 0.0 if m.tip_condition == 1 else m.enh_id


def table_di(m):
    """Internal diameter of the annulus force of the capacity-table step
    (reading: the closed-pile rule applies there too)."""
    if "input-di-in-table" in VARIANTS:
        return m.enh_id
    return cone_di(m)


def cone_resistance(m, i, bearing):
    """Cone resistance of increment i (ksf / kPa), found at its top depth:
    the layer value, else the sounding, else the blow count times the
    constant of the shaft rules or (bearing) 2.8 pa.  Increment N + 1 (the
    bottom point of the last increment in the capacity-table step) reads the
    data of the last increment at depth N dv."""
    english = m.unit == 1
    e = m.inc[min(i, m.ninc)]
    z = (i - 1) * m.dv
    if e.p[12] >= 0.00001:
        v = e.p[12]
    elif m.cpt_count >= 1:
        v = sm.interpolate_cpt(m, z)
    else:
        if bearing:
            return e.p[10] * (2.8 * PA_BEARING[m.unit])
        return e.p[10] * N_SHAFT[m.unit]
    return v / 1000 if english else v


def cone_source(m, i):
    e = m.inc[min(i, m.ninc)]
    if e.p[12] >= 0.00001:
        return "layer"
    if m.cpt_count >= 1:
        return "sounding"
    return "blows"


PI_TABLE = [(0, 34), (5, 32), (10, 29), (15, 27), (20, 24.5), (25, 22.5), (30, 20),
            (35, 18.5), (40, 17), (45, 15.2), (50, 14.7), (55, 13), (60, 12.3),
            (65, 11.5), (70, 10), (75, 9.2), (80, 8.5)]


def clay_interface_friction_angle(PI):
    """Interface friction angle of clay (degrees) from the plasticity index
    (percent): 34 at or below 0, 8.5 above 80, linear between points."""
    if PI <= 0:
        return 34.0
    for (x0, y0), (x1, y1) in zip(PI_TABLE, PI_TABLE[1:]):
        if x1 >= PI:
            return y0 + (y1 - y0) * (PI - x0) / (x1 - x0)
    return 8.5


def icp_clay_pair(svt, svb, su, sur, ysr, PI, L, z, unit, rstar):
    """ICP clay shaft rule (Jardine et al. 2005 form as used here).
    Returns (top, bottom, messages, working values); svb as clamped."""
    msgs = []
    if PI < 0:
        msgs.append(MSG_PI)
    delta = clay_interface_friction_angle(PI)
    ratio = (L - z) * (unit / rstar)
    if ratio < 8:
        msgs.append(MSG_HR)
    hr = max(8.0, ratio)
    # reading: no sensitivity term when su or sur is not positive
    divy = math.log10(su / sur) if (su > 0 and sur > 0) else 0.0
    # the sensitivity term is held at 0 (no negative clay friction)
    kc = max(0.0, 2.0 - 0.625 * divy) * ysr ** 0.42 * hr ** -0.2
    t = math.tan(delta / 57.2958)
    top = 0.8 * svt * kc * t
    bot = 0.8 * svb * kc * t
    return top, bot, msgs, {"delta": delta, "h/R*": ratio, "used": hr, "dIvy": divy, "Kc": kc}


def icp_clay_end_bearing(qc, su, closed, drained, plug):
    """ICP clay end bearing (top = bottom), before the cap."""
    q = 9 * su
    if closed or plug == 1:
        if drained:
            q = 0.65 * qc if plug == 1 else 1.3 * qc
        else:
            q = 0.4 * qc if plug == 1 else 0.8 * qc
    else:
        if drained and plug == 2:
            q = 1.6 * qc
        elif (not drained) and plug == 2:
            q = qc
    return q


def cap_bearing(q, qmax):
    """Sand cone rules: capped when the maximum is neither 9999999 nor at
    most 0.001."""
    if qmax != NO_LIMIT and not qmax <= 0.001:
        return min(qmax, q)
    return q


# ------------------------------------------------------------ rules (pure)

def ngi_factors(m):
    Di = cone_di(m)
    ftip = 1.6 if Di <= 0.00001 else 1.0
    fload = 1.0 if m.loading == 1 else 1.3
    fmat = 1.2 if m.pile_type in (2, 3) else 1.0
    return ftip, fload, fmat


def ngi_sand_pair(qc, svt, svb, z, L, ftip, fload, fmat, unit_system, first, drb_prev):
    """NGI-05 sand shaft friction at the top and bottom of one increment.
    Returns (top, bottom, Drt, Drb, qc used)."""
    si = unit_system == 2
    pa = PA_SHAFT[unit_system]
    refb = 22 * math.sqrt(svb * pa)
    if si and qc < refb:
        qc = 1.01 * refb
    drb = drb_prev
    if refb > 0:
        drb = 0.4 * ln(qc / refb)
    drb = max(drb, 0.20001)
    c = 210.0 if si else 2.1 * pa
    bot = c * (svb / pa) ** 0.25 * (drb - 0.1) ** 1.7 * (z / L) * ftip * fload * fmat
    reft = 22 * math.sqrt(svt * pa)
    if si and qc < reft:
        qc = 1.01 * reft
    if (not si) and first:
        drt = drb
    elif reft > 0:
        drt = max(0.4 * ln(qc / reft), 0.20001)
    else:
        drt = drb
    top = c * (svt / pa) ** 0.25 * (drt - 0.1) ** 1.7 * (z / L) * ftip * fload * fmat
    return top, bot, drt, drb, qc


def ngi_clay(su, sur, svb, PI, closed, carry=None):
    """NGI-05 clay: (increment friction, method friction record, working).
    carry (variant ngi-carry): dict with the alpha and floor of an earlier
    clay increment, updated in place."""
    psi = max(su / svb, 1e-10)
    ftipc = 1.0 if closed else 0.8 + 0.2 * math.sqrt(psi)
    if psi < 0.25:
        pi10 = PI if PI > 10 else 10.000001
        f = 0.08 * svb * (pi10 - 10) ** 0.3
        # reading: the record uses alpha1 exactly as the middle range defines
        # it (PI raised to 12.000001 when at most 12), and no floor
        pi12 = PI if PI > 12 else 12.000001
        alpha = 0.32 * (pi12 - 10) ** 0.3
        floor = 0.0
        branch = "psi<0.25"
        if carry is not None:
            alpha, floor = carry["alpha"], carry["floor"]
    elif psi > 1:
        alpha = 0.5 / psi ** 0.3
        f = su * ftipc * alpha
        floor = 0.0  # reading: no floor above 1
        branch = "psi>1"
        if carry is not None:
            carry["alpha"] = alpha
            floor = carry["floor"]
    else:
        pi12 = PI if PI > 12 else 12.000001
        floor = 0.06 * svb * (pi12 - 12) ** 0.33
        alpha1 = 0.32 * (pi12 - 10) ** 0.3
        alpha = alpha1 + (psi - 0.25) * (0.5 / psi ** 0.3 - alpha1) / 0.75
        f = max(floor, su * ftipc * alpha)
        branch = "interp"
        if carry is not None:
            carry["alpha"], carry["floor"] = alpha, floor
    record = max(floor, ftipc * sur * alpha)
    return f, record, {"psi": psi, "Ftipc": ftipc, "alpha": alpha, "floor": floor, "branch": branch}


def ngi_end_bearing(qc, sv, closed, unit_system):
    pa = PA_BEARING[unit_system]
    if sv <= 0 or qc <= 0:
        return 0.0  # infinite Dr: no end bearing
    dr = 0.4 * math.log(qc / (22 * math.sqrt(pa * sv)))
    if closed:
        return 0.8 * qc / (1 + dr * dr)
    return 0.7 * qc / (1 + 3 * dr * dr)


def icp_sand_pair(qc, svt, svb, phi, h, rstar, D, tension, open_tip, unit_system):
    """ICP-05 sand shaft friction (top, bottom, working values)."""
    pa = PA_SHAFT[unit_system]
    dr = ICP_DR[unit_system]
    R = D / 2
    hR = max(8.0, h / rstar)
    # an interface angle phi - 5 of 0 or below gives no friction
    t = math.tan((phi - 5) / 57.2958) if phi - 5 > 0 else 0.0
    if svb <= 0:
        # reading: left open (eta infinite); not computed here
        raise ValueError("ICP sand increment with a bottom stress of 0: undefined")
    eta = qc / math.sqrt(pa * svb)
    # eta held at the turning point of the modulus denominator
    eta = min(eta, 0.00125 / (2 * 0.000001216))
    G = qc / (0.0203 + 0.00125 * eta - 0.000001216 * eta * eta)
    dsd = 2 * G * dr / R
    out = []
    for sv in (svt, svb):
        src = 0.029 * qc * (sv / pa) ** 0.13 * hR ** -0.38
        if tension:
            f = (0.8 * src + dsd) * t
            if open_tip:
                f = f * 0.9
        else:
            f = (src + dsd) * t
        out.append((f, src))
    return out[0][0], out[1][0], {"hR": hR, "eta": eta, "G": G, "dsd": dsd,
                                  "src_t": out[0][1], "src_b": out[1][1], "tan": t}


def icp_end_bearing(qc, D, open_tip, plug, unit_system):
    dmm = D * 25.4 if unit_system == 1 else D
    if open_tip:
        qb = (0.5 - 0.25 * math.log10(dmm / 36)) * qc
        if dmm > 900:
            qb = max(0.15 * qc, qb)
        if plug == 2:
            qb = qc
    else:
        qb = (1 - 0.5 * math.log10(dmm / 36)) * qc
        if dmm > 900:
            qb = max(0.3 * qc, qb)
    return qb


def fugro_sand(qc, sv, hR, tension, unit_system):
    pa = PA_SHAFT[unit_system]
    if tension:
        return 0.045 * qc * (sv / pa) ** 0.15 * max(4.0, hR) ** -0.85
    f = 0.08 * qc * (sv / pa) ** 0.05 * hR ** -0.9
    if hR <= 4:
        f = f * (hR / 4)
    return f


def fugro_end_bearing(qc, ar, unit_system):
    pa = PA_BEARING[unit_system]
    return 8.5 * pa * math.sqrt(qc / pa) * ar ** 0.25


def uwa_area_ratio(Di, D, unit_system):
    dim = Di * 0.0254 if unit_system == 1 else Di * 0.001
    ifr = min(1.0, (dim / 1.5) ** 0.2)
    return ifr, 1 - ifr * (Di / D) ** 2


def uwa_sand_pair(qc, svt, svb, phi, h, D, are, tension, unit_system):
    pa = PA_SHAFT[unit_system]
    t = math.tan((phi - 5) / 57.2958) if phi - 5 > 0 else 0.0
    hD = max(2.0, h / D)
    src = 0.03 * qc * are ** 0.3 / math.sqrt(hD)
    out = []
    for sv in (svt, svb):
        q1 = (qc / pa) / math.sqrt(max(0.0000001, sv / pa))
        # reading: qc of 0 gives 0 / 0; G takes its limit 0 there
        G = 185 * qc / q1 ** 0.75 if qc > 0 else 0.0
        dsd = G * UWA_4DR[unit_system] / D
        f = (src + dsd) * t
        if tension:
            f = f * 0.75
        out.append((f, dsd))
    return out[0][0], out[1][0], {"hD": hD, "src": src, "dsd_t": out[0][1],
                                  "dsd_b": out[1][1], "tan": t}


def uwa_end_bearing(qc, are, closed_or_plugged):
    if closed_or_plugged:
        return max(0.3 * qc, (0.15 + 0.45 * are) * qc)
    return max(0.15 * qc, (0.15 + 0.45 * are) * qc)


# ------------------------------------------------------------ the methods

def geometry(m):
    unit = 12.0 if m.unit == 1 else 1000.0
    D = m.od
    Di = cone_di(m)
    rstar = math.sqrt(D * D - Di * Di) / 2
    return unit, D, Di, rstar


def clay_increment(m, i, rstar, unit, msgs, work):
    """ICP clay rule on increment i (ICP, Fugro, UWA); stores the clamped
    svb back and appends the messages."""
    e = m.inc[i]
    e.svb = max(e.svb, 1e-10)
    top, bot, lines, w = icp_clay_pair(e.svt, e.svb, e.p[8], e.p[9], e.p[10], e.p[11],
                                       m.total_length, e.zt, unit, rstar)
    msgs.extend(lines)
    work[i] = "clay " + fmt_work(w) + (" msgs=%d" % len(lines) if lines else "")
    return top, bot


def fmt_work(w):
    return " ".join("%s=%r" % (k, v) for k, v in w.items())


def run_ngi(m, msgs):
    english = m.unit == 1
    inc = m.inc
    N = m.ninc
    L = m.total_length
    ftip, fload, fmat = ngi_factors(m)
    closed_c = cone_di(m) < 0.00001
    top = [None] * (N + 2)
    bot = [None] * (N + 2)
    mtop = [None] * (N + 2)
    mbot = [None] * (N + 2)
    work = [None] * (N + 2)
    drb = 0.0
    carry = {"alpha": 0.0, "floor": 0.0} if "ngi-carry" in VARIANTS else None
    for i in range(1, N + 1):
        e = inc[i]
        z = e.zt
        if e.p[1] > 1:
            e.svb = max(e.svb, 1e-10)
            f, rec, w = ngi_clay(e.p[8], e.p[9], e.svb, e.p[11], closed_c, carry)
            top[i] = bot[i] = f
            mtop[i] = mbot[i] = rec
            work[i] = "clay " + fmt_work(w) + " record=%r" % rec
        else:
            qc = cone_resistance(m, i, False)
            t, b, drt, drb, qcu = ngi_sand_pair(qc, e.svt, e.svb, z, L, ftip, fload, fmat,
                                                m.unit, i == 1, drb)
            if english and "no-svt-floor" not in VARIANTS:
                e.svt = max(e.svt, 1e-8)
            top[i], bot[i] = t, b
            mtop[i], mbot[i] = t, b
            work[i] = "sand qc=%r (%s) qc_used=%r Drt=%r Drb=%r z/L=%r" % (
                qc, cone_source(m, i), qcu, drt, drb, z / L)
    m.muf[5] = (mtop, mbot)
    return {"top": top, "bot": bot, "work": work,
            "factors": "Ftip=%r Fload=%r Fmat=%r" % (ftip, fload, fmat)}


def run_icp(m, msgs):
    inc = m.inc
    N = m.ninc
    unit, D, Di, rstar = geometry(m)
    tension = m.loading == 1
    open_tip = Di > 0.00001
    top = [None] * (N + 2)
    bot = [None] * (N + 2)
    work = [None] * (N + 2)
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] > 1:
            top[i], bot[i] = clay_increment(m, i, rstar, unit, msgs, work)
        else:
            qc = cone_resistance(m, i, False)
            h = max(0.00001, (m.total_length - e.zt) * unit)
            top[i], bot[i], w = icp_sand_pair(qc, e.svt, e.svb, e.p[4], h, rstar, D,
                                              tension, open_tip, m.unit)
            work[i] = "sand qc=%r (%s) h=%r %s" % (qc, cone_source(m, i), h, fmt_work(w))
    m.muf[6] = (top, bot)
    return {"top": top, "bot": bot, "work": work, "factors": "R*=%r" % rstar}


def run_fugro(m, msgs):
    inc = m.inc
    N = m.ninc
    unit, D, Di, rstar = geometry(m)
    tension = m.loading == 1
    top = [None] * (N + 2)
    bot = [None] * (N + 2)
    work = [None] * (N + 2)
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] > 1:
            top[i], bot[i] = clay_increment(m, i, rstar, unit, msgs, work)
        else:
            qc = cone_resistance(m, i, False)
            h = max(0.00001, (m.total_length - e.zt) * unit)
            hR = h / rstar
            top[i] = fugro_sand(qc, e.svt, hR, tension, m.unit)
            bot[i] = fugro_sand(qc, e.svb, hR, tension, m.unit)
            work[i] = "sand qc=%r (%s) h=%r hR=%r" % (qc, cone_source(m, i), h, hR)
    m.muf[7] = (top, bot)
    return {"top": top, "bot": bot, "work": work, "factors": "R*=%r" % rstar}


def run_uwa(m, msgs):
    inc = m.inc
    N = m.ninc
    unit, D, Di, rstar = geometry(m)
    tension = m.loading == 1
    ifr, are = uwa_area_ratio(Di, D, m.unit)
    top = [None] * (N + 2)
    bot = [None] * (N + 2)
    work = [None] * (N + 2)
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] > 1:
            top[i], bot[i] = clay_increment(m, i, rstar, unit, msgs, work)
        else:
            qc = cone_resistance(m, i, False)
            h = max(0.00001, (m.total_length - e.zt) * unit)
            top[i], bot[i], w = uwa_sand_pair(qc, e.svt, e.svb, e.p[4], h, D, are, tension, m.unit)
            work[i] = "sand qc=%r (%s) h=%r %s" % (qc, cone_source(m, i), h, fmt_work(w))
    m.muf[8] = (top, bot)
    return {"top": top, "bot": bot, "work": work,
            "factors": "R*=%r IFR=%r Are=%r" % (rstar, ifr, are)}


RUNNERS = {"ngi": run_ngi, "icp": run_icp, "fugro": run_fugro, "uwa": run_uwa}


def side_resistance(m, top, bot):
    """Node friction F(1..n+1), cumulative side resistance per interval
    Qs(0..n) (factored sums) and the retained copy."""
    english = m.unit == 1
    n = m.n
    inc = m.inc
    F = [None] + [sm.node_friction(m, top, bot, k) for k in range(1, n + 2)]
    P = m.od / 12 * 3.14159 if english else m.od / 1000 * 3.14159
    dQ = [0.0] * (n + 1)
    Qs = [0.0] * (n + 1)
    QsF = [0.0] * (n + 1)
    if n + 1 >= 2:
        for k in range(1, n + 1):
            dQ[k] = (F[k] + F[k + 1]) / 2 * m.dz * P
            Qs[k] = Qs[k - 1] + dQ[k]
            QsF[k] = QsF[k - 1] + dQ[k] * inc[k + 1].p[15]
    retained = list(Qs) if m.factored == 0 else list(QsF)
    return {"F": F, "dQ": dQ, "Qs": QsF, "unfactored": Qs, "retained": retained}


# ------------------------------------------------------------ end bearing

def cone_unit_end_bearing(m, mid):
    """Unit end bearing at the top and bottom of every increment for
    MethodId 5 (NGI), 6 (ICP), 7 (Fugro), 8 (UWA)."""
    inc = m.inc
    N = m.ninc
    D = m.od
    Di = cone_di(m)
    drained = m.icp_clay == 1
    q = [None] * (2 * N + 3)
    for i in range(1, N + 1):
        e = inc[i]
        qmax = e.p[7]
        if e.p[1] - 1 > 0.000001:
            t = b = 9 * e.p[8]
            if mid in (6, 7, 8):
                qc = cone_resistance(m, i, True)
                t = b = icp_clay_end_bearing(qc, e.p[8], Di < 0.000001, drained, m.plug)
            if qmax != NO_LIMIT:
                t = min(qmax, t)
                b = min(qmax, b)
        else:
            qc = cone_resistance(m, i, True)
            if mid == 5:
                closed = Di <= 0.0001
                t = cap_bearing(ngi_end_bearing(qc, e.svt, closed, m.unit), qmax)
                b = cap_bearing(ngi_end_bearing(qc, e.svb, closed, m.unit), qmax)
            elif mid == 6:
                t = b = cap_bearing(icp_end_bearing(qc, D, Di >= 0.0001, m.plug, m.unit), qmax)
            elif mid == 7:
                ar = 1 - (Di / D) ** 2
                t = b = cap_bearing(fugro_end_bearing(qc, ar, m.unit), qmax)
            else:
                ifr, are = uwa_area_ratio(Di, D, m.unit)
                t = b = cap_bearing(uwa_end_bearing(qc, are, Di < 0.0001 or m.plug == 1), qmax)
        q[2 * i - 1] = t
        q[2 * i] = b
    return q


def cone_capacity_table(m, mid):
    """The capacity-table step for a cone method: end bearing, annulus
    force with the cone resistance on an open pile, inside friction from the
    method's own friction record, three-diameter averaging (ICP: full-section
    force raised to the annulus force), self weight, plug check, core
    length."""
    english = m.unit == 1
    inc = m.inc
    N = m.ninc
    n = m.n
    unit = 12.0 if english else 1000.0
    D = m.od
    Di = table_di(m)
    Dlen = D / unit
    q = cone_unit_end_bearing(m, mid)
    force = [None] * (2 * N + 3)
    for p in range(1, 2 * N + 1):
        qq = q[p]
        if Di > 0.0001:
            i = (p + 1) // 2
            qq = cone_resistance(m, i if p % 2 == 1 else i + 1, True)
        if m.tip_area > 0.0001:
            force[p] = qq * m.tip_area
        else:
            force[p] = 0.7853975 * qq * (D * D - Di * Di) / (144 if english else 1000000)
    mtop, mbot = m.muf[mid]
    pf = [None] * (2 * N + 3)
    prof = [None] * (2 * N + 3)
    prof[1] = 0.0
    for i in range(1, N + 1):
        e = inc[i]
        if e.p[1] != 1:
            e.svb = max(e.svb, 0.0000000001)
            pf[2 * i - 1] = pf[2 * i] = mtop[i]
        else:
            pf[2 * i - 1], pf[2 * i] = mtop[i], mbot[i]
        value = prof[2 * i - 1] + e.th * (3.14159 / 2) * Di * (pf[2 * i - 1] + pf[2 * i]) / unit
        prof[2 * i] = value
        prof[2 * i + 1] = value
    if m.plug == 2:
        prof = [None] + [0.0] * (2 * N + 2)
    A = ac.full_section_tip_area(m)
    QT = [None] * (2 * N + 3)
    raised = 0
    for p in range(1, 2 * N + 1):
        QT[p] = q[p] * A
        # ICP: the full-section force is never less than the annulus force
        if mid == 6 and force[p] > QT[p]:
            QT[p] = force[p]
            raised += 1
    shared = ac.plug_check_table(m, force, prof, QT, A, m.enh_id)
    column, mark, core_l = shared["column"], shared["mark"], shared["core_l"]
    tip, nab, step, branch = shared["tip"], shared["nab"], shared["step"], shared["branch"]
    m.column = column
    m.core_l = core_l
    m.marks[mid] = mark
    return {"q": q, "force": force, "tip": tip, "nab": nab, "step": step,
            "branch": branch, "column": list(column), "raised": raised, "A": A}


# ------------------------------------------------------------ the run

def run(m):
    """Both passes (soil_methods) and the cone methods of pass 2.  Returns
    the report sequence [("table", Table) | ("msg", title, line)], the plot
    header and the cone working values."""
    tables, header = sm.run(m)
    seq = [("table", t) for t in tables]
    cone = {}
    if m.cpt_switch != 1:
        return seq, header, cone
    n1 = m.nodes
    lrfdb = [None] + [m.inc[j].p[16] for j in range(1, n1 + 1)]
    for key, mid, sw in CONE_METHODS:
        msgs = []
        res = RUNNERS[key](m, msgs)
        res.update(side_resistance(m, res["top"], res["bot"]))
        for line in msgs:
            seq.append(("msg", title_of(key), line))
        res["table"] = cone_capacity_table(m, mid)
        res["messages"] = list(msgs)
        t = sm.Table(key, n1)
        sm.lengths(m, t)
        for j in range(1, n1 + 1):
            m.column[j] = m.column[j] * lrfdb[j]
            t.qs[j] = res["Qs"][j - 1]
            t.qb[j] = m.column[j]
            t.qult[j] = t.qs[j] + t.qb[j]
            t.f[j] = res["F"][j]
            t.core[j] = m.core_l[j]
            t.mark[j] = m.marks[mid][j]
        res["t"] = t
        cone[key] = res
        if m.switch[sw] == 1:
            seq.append(("table", t))
    return seq, header, cone


# ------------------------------------------------------------ output

SWITCHES = None


def read_model(input_text, cpt_text):
    m = ac.read_input(input_text)
    if SWITCHES:
        m.switch = [int(ch) for ch in SWITCHES]
    ac.read_cpt(m, cpt_text)
    ac.derive(m)
    return m


def printed_records(input_text, cpt_text="0 0\n"):
    """("HEADER", T, N, unit, method), ("MSG", title, line),
    ("ROW", title, node, [fields]), ("PLOT", title, node, [fields]),
    ("TIE", title, node, name, value), in report order."""
    m = read_model(input_text, cpt_text)
    if not m.check_ok or m.ninc > 500:
        return [("STOP",)]
    seq, header, _ = run(m)
    out = [("HEADER",) + header]
    for item in seq:
        if item[0] == "msg":
            out.append(("MSG", item[1], item[2]))
            continue
        out += sm.table_records(m, item[1])
    return out


def machine(input_path, cpt_path, w):
    cpt_text = open(cpt_path).read() if cpt_path else "0 0\n"
    for rec in printed_records(open(input_path).read(), cpt_text):
        sm.write_record(rec, w)


def human(input_path, cpt_path, w, detail):
    cpt_text = open(cpt_path).read() if cpt_path else "0 0\n"
    m = read_model(open(input_path).read(), cpt_text)
    if not m.check_ok or m.ninc > 500:
        w("stopped by the input checks (Dreq=%r, increments=%d)" % (m.dreq, m.ninc))
        return
    seq, header, cone = run(m)
    w("input: %s   CPT: %s (%d points)" % (os.path.basename(input_path),
                                          os.path.basename(cpt_path) if cpt_path else "none",
                                          m.cpt_count))
    w("unit %d  n=%d nodes=%d increments=%d dz=%r dv=%r batter=%r deg  loading=%s RT=%r"
      % (m.unit, m.n, m.nodes, m.ninc, m.dz, m.dv, m.batter_degrees,
         "tension" if m.loading == 1 else "compression", m.rt))
    w("switches %s  load-transfer method %d  CPT switch %d  tip condition %d  plug %d"
      "  ICP clay %s" % ("".join(str(s) for s in m.switch), m.lt_method, m.cpt_switch,
                         m.tip_condition, m.plug, "drained" if m.icp_clay == 1 else "undrained"))
    w("D=%r ID=%r Di(enhanced end)=%r Di(cone rules)=%r L=%r water table=%r"
      % (m.od, m.id, m.enh_id, cone_di(m), m.total_length, m.submerged))
    if VARIANTS:
        w("VARIANTS (not the reference): %s" % ", ".join(sorted(VARIANTS)))
    w("")
    w("plot header: T=%d N=%d unit=%d method=%d" % header)
    w("")
    w("report sequence (result tables and the CPT message lines, in report order):")
    nodes = ac.printed_nodes(m)
    plot_lines = []
    tie_notes = []
    positions = []
    pending = []
    for item in seq:
        if item[0] == "msg":
            w(item[2])
            pending.append(item)
            continue
        t = item[1]
        if pending:
            positions.append((pending, t.title))
            pending = []
        for line in sm.heading(m, t):
            w(line.rstrip() if line.strip() == "" else line)
        for j in nodes:
            w(sm.report_row(m, t, j))
            plot_lines.append(sm.plot_row(t, j))
            for name, v, d in sm.ties(m, t, j):
                tie_notes.append("%s node %d %s=%r (%d decimals)" % (t.title, j, name, v, d))
    if pending:
        positions.append((pending, None))
    w("")
    w("CPT message lines:")
    if not positions:
        w("  none")
    for group, before in positions:
        by = {}
        for _, title, line in group:
            by.setdefault(title, []).append(line)
        where = ("before the table " + before) if before else \
            "after the last result table (before the closing notes)"
        for title, lines in by.items():
            w("  %d line(s) written by %s, %s: %d x '%s', %d x '%s'" % (
                len(lines), title, where, lines.count(MSG_PI), MSG_PI.strip(),
                lines.count(MSG_HR), MSG_HR.strip()))
    w("")
    w("plot file (header record, then the table blocks):")
    w("%d %d %d %d" % header)
    for line in plot_lines:
        w(line)
    w("")
    w("full precision:")
    for item in seq:
        if item[0] != "table":
            continue
        t = item[1]
        w("  " + t.title)
        for j in nodes:
            w("    node %2d L=%r V=%r Qs=%r Qb=%r Qult=%r core=%r mark=%r f=%r" % (
                j, t.L[j], t.V[j], t.qs[j], t.qb[j], t.qult[j], t.core[j], t.mark[j], t.f[j]))
    w("")
    w("values within 1e-6 of a rounding tie: %s" % ("; ".join(tie_notes) if tie_notes else "none"))
    if detail:
        show_detail(m, cone, w)


def show_detail(m, cone, w):
    last = min(m.ninc, m.nodes + 1 + int(math.ceil(1.5 * m.od / (12 if m.unit == 1 else 1000) / m.dv)) + 1)
    for key, mid, sw in CONE_METHODS:
        if key not in cone:
            continue
        r = cone[key]
        tab = r["table"]
        w("")
        w("%s: %s; %d message line(s); ICP full-section forces raised: %s" % (
            title_of(key), r["factors"], len(r["messages"]),
            tab["raised"] if mid == 6 else "-"))
        w("  per increment: i type ZT svt svb | top bot | q_top q_bot | working values")
        for i in range(1, last + 1):
            e = m.inc[i]
            w("  %3d %g %8.4f %r %r | %r %r | %r %r | %s" % (
                i, e.p[1], e.zt, e.svt, e.svb, r["top"][i], r["bot"][i],
                tab["q"][2 * i - 1], tab["q"][2 * i], r["work"][i]))
        w("  per node: k depth F Qs(k) tip-force annulus column mark core branch")
        for k in range(1, m.nodes + 1):
            qs = r["Qs"][k] if k <= m.n else float("nan")
            w("  %3d %8.4f %r %r %r %r %r %d %r %s" % (
                k, (k - 1) * m.dv, r["F"][k], qs, tab["tip"][k], tab["nab"][k],
                tab["column"][k], m.marks[mid][k], r["t"].core[k], tab["branch"][k]))


def main(argv):
    global SWITCHES
    args = []
    flags = []
    it = iter(argv[1:])
    for a in it:
        if a == "--variant":
            VARIANTS.add(next(it))
        elif a.startswith("--"):
            flags.append(a)
        else:
            args.append(a)
    if not args:
        print(__doc__)
        return 2
    for a in flags:
        if a.startswith("--switches="):
            SWITCHES = a.split("=", 1)[1]
    cpt = args[1] if len(args) > 1 else None

    def w(s=""):
        sys.stdout.write(s + "\n")
    try:
        if "--machine" in flags:
            machine(args[0], cpt, w)
        else:
            human(args[0], cpt, w, "--detail" in flags)
    except ValueError as err:
        w("not computed: %s" % err)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
