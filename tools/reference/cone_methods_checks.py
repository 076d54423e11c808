#!/usr/bin/python3
"""Worked numbers for unit tests of the CPT-based methods (NGI-05, ICP-05,
Fugro-05, UWA-05), computed with the rule functions of cone_methods.py and,
for each, an explicit one-line formula evaluated beside it; the two must
agree.

Usage: cone_methods_checks.py      prints one line per check:
       name = value   (derivation)   [rule function agrees / DIFFERS]
cone_methods_checks.md lists the same numbers with their derivations.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cone_methods as cm  # noqa: E402

FAILED = []


def out(name, value, how, rule=None):
    mark = ""
    if rule is not None:
        ok = abs(rule - value) <= 1e-12 * max(1.0, abs(value))
        mark = "  [rule agrees]" if ok else "  [rule DIFFERS: %r]" % rule
        if not ok:
            FAILED.append(name)
    print("%-52s = %-22r (%s)%s" % (name, value, how, mark))


def tan(deg):
    return math.tan(deg / 57.2958)


class Inc:
    pass


class M:
    """A minimal model for the cone-resistance lookup."""

    def __init__(self, unit, qcl, blows, cpt):
        self.unit = unit
        self.dv = 0.5
        self.ninc = 1
        e = Inc()
        e.p = [None] * 20
        e.p[12] = qcl
        e.p[10] = blows
        self.inc = [None, e]
        self.cpt = cpt
        self.cpt_count = len(cpt)


def main():
    # ------------------------------------------------------------ geometry
    print("# tip geometry")
    out("R* SI D 610 Di 540 (mm)", math.sqrt(610 ** 2 - 540 ** 2) / 2,
        "sqrt(372100 - 291600) / 2 = sqrt(80500) / 2")
    out("R* closed D 610 (Di taken 0)", math.sqrt(610 ** 2) / 2, "D / 2")
    out("R* English D 18 Di 17 (in)", math.sqrt(18 ** 2 - 17 ** 2) / 2, "sqrt(35) / 2")
    ifr = min(1.0, (0.54 / 1.5) ** 0.2)
    out("UWA IFR, Di 540 mm", ifr, "min(1, (0.54 / 1.5)^0.2)", cm.uwa_area_ratio(540, 610, 2)[0])
    are = 1 - ifr * (540 / 610) ** 2
    out("UWA Are, D 610 Di 540", are, "1 - IFR (540/610)^2", cm.uwa_area_ratio(540, 610, 2)[1])
    out("UWA Are, English D 18 Di 17", cm.uwa_area_ratio(17, 18, 1)[1],
        "IFR = (17 * 0.0254 / 1.5)^0.2 = %r; 1 - IFR (17/18)^2" % ((17 * 0.0254 / 1.5) ** 0.2))
    out("UWA Are, Di 1950 of 2000 mm (IFR 1)", cm.uwa_area_ratio(1950, 2000, 2)[1],
        "1 - (1950/2000)^2 = Ar")

    # ------------------------------------------------------------ lookup
    print("# cone resistance of an increment (top depth 0.5 m / ft)")
    snd = [(0.3, 3000.0), (0.6, 3400.0)]
    out("layer value first (SI qcL 800, sounding given)", 800.0, "qcL >= 0.00001",
        cm.cone_resistance(M(2, 800.0, 15, snd), 2, False))
    out("English layer 150000 psf", 150.0, "150000 / 1000 ksf",
        cm.cone_resistance(M(1, 150000.0, 0, []), 2, False))
    out("sounding at 0.5 m (qcL 0, N 15 ignored)", 3000 + (0.5 - 0.3) / 0.3 * 400,
        "3400 - (0.6 - 0.5)(3400 - 3000)/0.3", cm.cone_resistance(M(2, 0.0, 15, snd), 2, False))
    out("sounding above its first point (z 0)", 3000.0, "first value",
        cm.cone_resistance(M(2, 0.0, 15, snd), 1, False))
    out("sounding below its last point (z 1.0)", 3400.0, "last value",
        cm.cone_resistance(M(2, 0.0, 15, snd), 3, False))
    out("blow count, shaft, English N 12", 12 * 5.847952838489789, "12 x 5.847952838489789 ksf",
        cm.cone_resistance(M(1, 0.0, 12, []), 2, False))
    out("blow count, bearing, English N 12", 12 * 2.8 * 2.1168, "12 x 2.8 x 2.1168 ksf",
        cm.cone_resistance(M(1, 0.0, 12, []), 2, True))
    out("blow count, shaft, SI N 30", 30 * 279.9999952, "30 x 279.9999952 kPa",
        cm.cone_resistance(M(2, 0.0, 30, []), 2, False))
    out("blow count, bearing, SI N 30", 30 * 280.0, "30 x 2.8 x 100 kPa",
        cm.cone_resistance(M(2, 0.0, 30, []), 2, True))
    out("(2.8 x 2.088554620742798, not the constant)", 2.8 * 2.088554620742798,
        "the shaft constant 5.847952838489789 is used as written")

    # ------------------------------------------------------------ NGI
    print("# NGI-05 sand (SI, open 610/540, compression: Ftip 1.0, Fload 1.3, Fmat 1.0, L 11 m)")
    qc = 3000 + 0.2 / 0.3 * 400
    drb = 0.4 * math.log(qc / (22 * math.sqrt(9.0 * 100)))
    fb = 210 * (9.0 / 100) ** 0.25 * (drb - 0.1) ** 1.7 * (0.5 / 11) * 1.3
    t, b, drt, drb_r, _ = cm.ngi_sand_pair(qc, 4.5, 9.0, 0.5, 11.0, 1.0, 1.3, 1.0, 2, False, 0.0)
    out("Drb, qc 3266.667, svb 9", drb, "0.4 ln(qc / (22 sqrt(9 x 100)))", drb_r)
    out("NGI bottom, z 0.5", fb, "210 (9/100)^0.25 2.1/2.1 (Drb - 0.1)^1.7 (0.5/11) 1.3", b)
    drt_h = 0.4 * math.log(qc / (22 * math.sqrt(4.5 * 100)))
    ft = 210 * (4.5 / 100) ** 0.25 * (drt_h - 0.1) ** 1.7 * (0.5 / 11) * 1.3
    out("NGI top, svt 4.5", ft, "Drt = 0.4 ln(qc/(22 sqrt 450)) = %r" % drt_h, t)
    out("NGI closed (Ftip 1.6), same bottom", fb * 1.6, "x 1.6",
        cm.ngi_sand_pair(qc, 4.5, 9.0, 0.5, 11.0, 1.6, 1.3, 1.0, 2, False, 0.0)[1])
    out("NGI tension open (Fload 1.0), same bottom", fb / 1.3, "Fload 1.0 instead of 1.3",
        cm.ngi_sand_pair(qc, 4.5, 9.0, 0.5, 11.0, 1.0, 1.0, 1.0, 2, False, 0.0)[1])
    out("NGI at the tip z = L (far from the head)", fb / (0.5 / 11),
        "z/L = 1", cm.ngi_sand_pair(qc, 4.5, 9.0, 11.0, 11.0, 1.0, 1.3, 1.0, 2, False, 0.0)[1])
    out("NGI at the head z = 0", 0.0, "z/L = 0",
        cm.ngi_sand_pair(qc, 0.0, 4.5, 0.0, 11.0, 1.0, 1.3, 1.0, 2, True, 0.0)[1])
    floor = 210 * (100 / 100) ** 0.25 * (0.20001 - 0.1) ** 1.7 * (5 / 10) * 1.3
    out("floor: SI qc 500 < refb 2200, svb 100, z/L 0.5", floor,
        "qc -> 2222, Dr = 0.4 ln 1.01 -> 0.20001; 210 x 0.10001^1.7 x 0.5 x 1.3",
        cm.ngi_sand_pair(500.0, 90.0, 100.0, 5.0, 10.0, 1.0, 1.3, 1.0, 2, False, 0.0)[1])
    out("F_Dr at the floor", 2.1 * 0.10001 ** 1.7, "2.1 x 0.10001^1.7")
    pa = 2.088554620742798
    fe = 2.1 * pa * (2.0 / pa) ** 0.25 * 0.10001 ** 1.7 * 0.5 * 1.3
    out("floor: English qc 5 ksf, svb 2 ksf, z/L 0.5", fe,
        "ln(5 / (22 sqrt(2 pa))) < 0 -> 0.20001, no raise in English",
        cm.ngi_sand_pair(5.0, 1.9, 2.0, 5.0, 10.0, 1.0, 1.3, 1.0, 1, False, 0.0)[1])

    print("# NGI-05 clay")
    psi = 0.5
    ftipc = 0.8 + 0.2 * math.sqrt(psi)
    fl = 0.06 * 40 * (25 - 12) ** 0.33
    a1 = 0.32 * (25 - 10) ** 0.3
    al = a1 + (psi - 0.25) * (0.5 / psi ** 0.3 - a1) / 0.75
    f, rec, w = cm.ngi_clay(20.0, 8.0, 40.0, 25.0, False)
    out("psi 0.5 (su 20, svb 40, PI 25), open: Ftipc", ftipc, "0.8 + 0.2 sqrt(0.5)", w["Ftipc"])
    out("  alpha", al, "alpha1 = 0.32 x 15^0.3 = %r; + 0.25 (0.5/0.5^0.3 - alpha1)/0.75" % a1,
        w["alpha"])
    out("  floor", fl, "0.06 x 40 x 13^0.33", w["floor"])
    out("  increment friction", max(fl, 20 * ftipc * al), "max(floor, su Ftipc alpha)", f)
    out("  method record (sur 8)", max(fl, 8 * ftipc * al), "max(floor, Ftipc sur alpha)", rec)
    out("psi 0.25 exactly: alpha = alpha1 (PI 25)", 0.32 * 15 ** 0.3, "0.32 (PI - 10)^0.3",
        cm.ngi_clay(10.0, 5.0, 40.0, 25.0, True)[2]["alpha"])
    out("psi 1 exactly: alpha", 0.5, "alpha1 + 0.75 (0.5 - alpha1)/0.75",
        cm.ngi_clay(40.0, 5.0, 40.0, 25.0, True)[2]["alpha"])
    out("psi 2 (su 40, svb 20), closed", 40 * 0.5 / 2 ** 0.3, "su x 1.0 x 0.5 / 2^0.3",
        cm.ngi_clay(40.0, 20.0, 20.0, 40.0, True)[0])
    out("psi 2, open: Ftipc", 0.8 + 0.2 * math.sqrt(2), "0.8 + 0.2 sqrt 2",
        cm.ngi_clay(40.0, 20.0, 20.0, 40.0, False)[2]["Ftipc"])
    out("psi 0.125 (su 5, svb 40), PI 20", 0.08 * 40 * 10 ** 0.3, "0.08 svb (PI - 10)^0.3",
        cm.ngi_clay(5.0, 3.0, 40.0, 20.0, False)[0])
    out("psi 0.125, PI 6 -> 10.000001", 0.08 * 40 * (10.000001 - 10) ** 0.3,
        "0.08 x 40 x (10.000001 - 10)^0.3 (0.00127 svb)", cm.ngi_clay(5.0, 3.0, 40.0, 6.0, False)[0])
    ftipc2 = 0.8 + 0.2 * math.sqrt(0.2)
    for PI in (6.0, 11.0):
        out("psi 0.2 (su 8, svb 40, sur 4), PI %g, open: method record" % PI,
            4 * ftipc2 * 0.32 * 2.000001 ** 0.3,
            "Ftipc sur alpha1, alpha1 = 0.32 (12.000001 - 10)^0.3 = 0.394, no floor",
            cm.ngi_clay(8.0, 4.0, 40.0, PI, False)[1])
    out("psi 0.5, PI 8 -> 12.000001: floor", 0.06 * 40 * (12.000001 - 12) ** 0.33,
        "0.06 x 40 x (12.000001 - 12)^0.33", cm.ngi_clay(20.0, 8.0, 40.0, 8.0, False)[2]["floor"])

    print("# NGI-05 end bearing")
    dr = 0.4 * math.log(10000 / (22 * math.sqrt(100 * 100)))
    out("Dr, qc 10000, sv 100 (SI)", dr, "0.4 ln(10000 / 2200)")
    out("closed 0.8 qc / (1 + Dr^2)", 0.8 * 10000 / (1 + dr * dr), "",
        cm.ngi_end_bearing(10000.0, 100.0, True, 2))
    out("open 0.7 qc / (1 + 3 Dr^2)", 0.7 * 10000 / (1 + 3 * dr * dr), "",
        cm.ngi_end_bearing(10000.0, 100.0, False, 2))
    dre = 0.4 * math.log(200 / (22 * math.sqrt(2.1168 * 2.0)))
    out("English closed, qc 200 ksf, sv 2 ksf", 0.8 * 200 / (1 + dre * dre),
        "Dr = 0.4 ln(200 / (22 sqrt(2.1168 x 2))) = %r" % dre, cm.ngi_end_bearing(200.0, 2.0, True, 1))
    out("sv 0 (top of increment 1)", 0.0, "Dr infinite", cm.ngi_end_bearing(10000.0, 0.0, True, 2))

    # ------------------------------------------------------------ ICP
    print("# ICP-05 sand: qc 10000 kPa, svt 50, svb 55, phi 35 (t = tan 30), D 610")
    rs = math.sqrt(610 ** 2 - 540 ** 2) / 2
    t30 = tan(30)
    eta = 10000 / math.sqrt(100 * 55)
    G = 10000 / (0.0203 + 0.00125 * eta - 0.000001216 * eta * eta)
    dsd = 2 * G * 0.02 / 305
    out("eta", eta, "10000 / sqrt(100 x 55)")
    out("G", G, "qc / (0.0203 + 0.00125 eta - 0.000001216 eta^2)")
    out("dsd", dsd, "2 G 0.02 / 305")
    hfar = 5000.0
    hR = hfar / rs
    src_b = 0.029 * 10000 * 0.55 ** 0.13 * hR ** -0.38
    src_t = 0.029 * 10000 * 0.50 ** 0.13 * hR ** -0.38
    r = cm.icp_sand_pair(10000.0, 50.0, 55.0, 35.0, hfar, rs, 610.0, False, True, 2)
    out("far (h 5000 mm): hR", hR, "5000 / R* (no clamp above 8)", r[2]["hR"])
    out("  compression bottom", (src_b + dsd) * t30, "src_b = 0.029 qc 0.55^0.13 hR^-0.38 = %r" % src_b,
        r[1])
    out("  compression top", (src_t + dsd) * t30, "src_t with 0.50^0.13 = %r" % src_t, r[0])
    r = cm.icp_sand_pair(10000.0, 50.0, 55.0, 35.0, hfar, rs, 610.0, True, True, 2)
    out("  tension open bottom", 0.9 * (0.8 * src_b + dsd) * t30, "0.9 (0.8 src + dsd) t", r[1])
    out("  tension open top", 0.9 * (0.8 * src_t + dsd) * t30, "", r[0])
    rc = 305.0
    hRc = hfar / rc
    src_bc = 0.029 * 10000 * 0.55 ** 0.13 * hRc ** -0.38
    r = cm.icp_sand_pair(10000.0, 50.0, 55.0, 35.0, hfar, rc, 610.0, True, False, 2)
    out("  tension closed bottom (R* 305)", (0.8 * src_bc + dsd) * t30,
        "hR = 5000/305; (0.8 src + dsd) t, no 0.9", r[1])
    r = cm.icp_sand_pair(10000.0, 50.0, 55.0, 35.0, hfar, rc, 610.0, False, False, 2)
    out("  compression closed bottom", (src_bc + dsd) * t30, "", r[1])
    hnear = 400.0
    src_bn = 0.029 * 10000 * 0.55 ** 0.13 * 8 ** -0.38
    src_tn = 0.029 * 10000 * 0.50 ** 0.13 * 8 ** -0.38
    r = cm.icp_sand_pair(10000.0, 50.0, 55.0, 35.0, hnear, rs, 610.0, False, True, 2)
    out("near (h 400 mm): h/R* clamped to 8", 400 / rs, "-> hR 8", None)
    out("  compression bottom", (src_bn + dsd) * t30, "src with 8^-0.38", r[1])
    out("  compression top", (src_tn + dsd) * t30, "", r[0])
    r = cm.icp_sand_pair(10000.0, 50.0, 55.0, 35.0, hnear, rs, 610.0, True, True, 2)
    out("  tension open bottom", 0.9 * (0.8 * src_bn + dsd) * t30, "", r[1])
    out("  tension open top", 0.9 * (0.8 * src_tn + dsd) * t30, "", r[0])
    r = cm.icp_sand_pair(10000.0, 50.0, 55.0, 35.0, hnear, rc, 610.0, True, False, 2)
    out("  tension closed bottom (R* 305, 400/305 -> 8)", (0.8 * src_bn + dsd) * t30,
        "(0.8 src + dsd) t", r[1])
    r = cm.icp_sand_pair(10000.0, 0.0, 55.0, 35.0, hnear, rs, 610.0, False, True, 2)
    out("svt 0: top = dsd t (compression)", dsd * t30, "src(t) = 0", r[0])

    print("# ICP-05 end bearing")
    out("closed, D 36 mm", 1.0, "1 - 0.5 log10(36/36) = 1: qb = qc (per unit qc)",
        cm.icp_end_bearing(1.0, 36.0, False, 0, 2))
    out("open, D 36 mm", 0.5, "0.5 - 0.25 log10 1", cm.icp_end_bearing(1.0, 36.0, True, 0, 2))
    out("English D 1.417 in, closed", 1 - 0.5 * math.log10(1.417 * 25.4 / 36), "Dmm = 35.9918",
        cm.icp_end_bearing(1.0, 1.417, False, 0, 1))
    out("open, D 610", 0.5 - 0.25 * math.log10(610 / 36), "0.5 - 0.25 log10(16.944)",
        cm.icp_end_bearing(1.0, 610.0, True, 0, 2))
    out("closed, D 610", 1 - 0.5 * math.log10(610 / 36), "1 - 0.5 log10(16.944)",
        cm.icp_end_bearing(1.0, 610.0, False, 0, 2))
    out("open, D 1000: 0.1392 -> floor 0.15", 0.15, "Dmm > 900: max(0.15, 0.5 - 0.25 log10(27.78))",
        cm.icp_end_bearing(1.0, 1000.0, True, 0, 2))
    out("closed, D 1000: 0.2782 -> floor 0.3", 0.3, "Dmm > 900: max(0.3, 1 - 0.5 log10(27.78))",
        cm.icp_end_bearing(1.0, 1000.0, False, 0, 2))
    out("open, unplugged (plug 2), D 610", 1.0, "qb = qc", cm.icp_end_bearing(1.0, 610.0, True, 2, 2))

    # ------------------------------------------------------------ Fugro
    print("# Fugro-05 sand: qc 10000 kPa, svt 50, svb 55, R* 141.86 (610/540)")
    hR = 5000 / rs
    fb = 0.08 * 10000 * 0.55 ** 0.05 * hR ** -0.9
    out("far h 5000: compression bottom", fb, "0.08 qc 0.55^0.05 hR^-0.9, hR %r" % hR,
        cm.fugro_sand(10000.0, 55.0, hR, False, 2))
    out("far: compression top", 0.08 * 10000 * 0.50 ** 0.05 * hR ** -0.9, "",
        cm.fugro_sand(10000.0, 50.0, hR, False, 2))
    out("far: tension bottom", 0.045 * 10000 * 0.55 ** 0.15 * hR ** -0.85,
        "0.045 qc 0.55^0.15 hR^-0.85", cm.fugro_sand(10000.0, 55.0, hR, True, 2))
    out("far: tension top", 0.045 * 10000 * 0.50 ** 0.15 * hR ** -0.85, "",
        cm.fugro_sand(10000.0, 50.0, hR, True, 2))
    hn = 400 / rs
    out("near h 400 (hR 2.8196): compression bottom",
        0.08 * 10000 * 0.55 ** 0.05 * hn ** -0.9 * hn / 4, "x hR/4 (hR^0.1 / 4 overall)",
        cm.fugro_sand(10000.0, 55.0, hn, False, 2))
    out("near: compression top", 0.08 * 10000 * 0.50 ** 0.05 * hn ** -0.9 * hn / 4, "",
        cm.fugro_sand(10000.0, 50.0, hn, False, 2))
    out("near: tension bottom", 0.045 * 10000 * 0.55 ** 0.15 * 4 ** -0.85, "max(4, hR) = 4",
        cm.fugro_sand(10000.0, 55.0, hn, True, 2))
    out("hR 4 exactly: compression bottom", 0.08 * 10000 * 0.55 ** 0.05 * 4 ** -0.9,
        "both branches agree", cm.fugro_sand(10000.0, 55.0, 4.0, False, 2))
    out("closed (R* 305), far: compression bottom", 0.08 * 10000 * 0.55 ** 0.05 * (5000 / 305) ** -0.9,
        "hR = 5000/305", cm.fugro_sand(10000.0, 55.0, 5000 / 305, False, 2))
    out("closed (R* 305), far: tension bottom", 0.045 * 10000 * 0.55 ** 0.15 * (5000 / 305) ** -0.85,
        "", cm.fugro_sand(10000.0, 55.0, 5000 / 305, True, 2))
    hc = 400 / 305
    out("closed, near h 400 (hR 1.3115): compression bottom",
        0.08 * 10000 * 0.55 ** 0.05 * hc ** -0.9 * hc / 4, "", cm.fugro_sand(10000.0, 55.0, hc, False, 2))
    out("svt 0: top", 0.0, "0^0.05 = 0, both loadings", cm.fugro_sand(10000.0, 0.0, hR, True, 2))

    print("# Fugro-05 end bearing")
    out("closed (Ar 1), qc 10000 kPa", 8.5 * 100 * math.sqrt(100), "8.5 pa sqrt(qc/pa) 1^0.25",
        cm.fugro_end_bearing(10000.0, 1.0, 2))
    ar = 1 - (540 / 610) ** 2
    out("open 610/540, qc 10000", 8500 * ar ** 0.25, "Ar = 1 - (540/610)^2 = %r" % ar,
        cm.fugro_end_bearing(10000.0, ar, 2))
    out("English closed, qc 200 ksf", 8.5 * 2.1168 * math.sqrt(200 / 2.1168), "pa 2.1168",
        cm.fugro_end_bearing(200.0, 1.0, 1))

    # ------------------------------------------------------------ UWA
    print("# UWA-05 sand: qc 10000 kPa, svt 50, svb 55, phi 35, D 610, Di 540 (Are %r)" % are)
    hD = 5000 / 610
    src = 0.03 * 10000 * are ** 0.3 / math.sqrt(hD)
    q1b = 100 / math.sqrt(0.55)
    q1t = 100 / math.sqrt(0.50)
    Gb = 185 * 10000 / q1b ** 0.75
    Gt = 185 * 10000 / q1t ** 0.75
    dsdb = Gb * 0.08 / 610
    dsdt = Gt * 0.08 / 610
    r = cm.uwa_sand_pair(10000.0, 50.0, 55.0, 35.0, 5000.0, 610.0, are, False, 2)
    out("far h 5000: src", src, "0.03 qc Are^0.3 / sqrt(5000/610)", r[2]["src"])
    out("  dsd bottom", dsdb, "q1 = 100/sqrt(0.55); G = 185 qc / q1^0.75; G 0.08 / 610", r[2]["dsd_b"])
    out("  compression bottom", (src + dsdb) * t30, "(src + dsd) t", r[1])
    out("  compression top", (src + dsdt) * t30, "", r[0])
    r = cm.uwa_sand_pair(10000.0, 50.0, 55.0, 35.0, 5000.0, 610.0, are, True, 2)
    out("  tension bottom", 0.75 * (src + dsdb) * t30, "x 0.75", r[1])
    out("  tension top", 0.75 * (src + dsdt) * t30, "x 0.75", r[0])
    srcn = 0.03 * 10000 * are ** 0.3 / math.sqrt(2)
    r = cm.uwa_sand_pair(10000.0, 50.0, 55.0, 35.0, 400.0, 610.0, are, False, 2)
    out("near h 400 (h/D 0.656 -> hD 2): compression bottom", (srcn + dsdb) * t30,
        "src = 0.03 qc Are^0.3 / sqrt 2", r[1])
    out("  compression top", (srcn + dsdt) * t30, "", r[0])
    r = cm.uwa_sand_pair(10000.0, 50.0, 55.0, 35.0, 400.0, 610.0, 1.0, True, 2)
    out("  closed (Are 1), tension bottom", 0.75 * (0.03 * 10000 / math.sqrt(2) + dsdb) * t30,
        "0.75 (0.03 qc / sqrt 2 + dsd) t", r[1])
    srcc = 0.03 * 10000 / math.sqrt(hD)
    r = cm.uwa_sand_pair(10000.0, 50.0, 55.0, 35.0, 5000.0, 610.0, 1.0, False, 2)
    out("closed (Are 1), far: compression bottom", (srcc + dsdb) * t30, "Are^0.3 = 1", r[1])
    r = cm.uwa_sand_pair(10000.0, 0.0, 55.0, 35.0, 5000.0, 610.0, are, False, 2)
    dsd0 = 185 * 10000 / (100 / math.sqrt(0.0000001)) ** 0.75 * 0.08 / 610
    out("svt 0: top (stress ratio floor 1e-7)", (src + dsd0) * t30,
        "q1 = 100 / sqrt(1e-7)", r[0])

    print("# UWA-05 end bearing (per unit qc)")
    out("closed (Are 1)", 0.6, "max(0.3, 0.15 + 0.45)", cm.uwa_end_bearing(1.0, 1.0, True))
    out("open 610/540, plug 0", 0.15 + 0.45 * are, "max(0.15, 0.15 + 0.45 Are)",
        cm.uwa_end_bearing(1.0, are, False))
    are2 = cm.uwa_area_ratio(1950, 2000, 2)[1]
    out("open 2000/1950, plug 1 (plugged)", 0.3, "max(0.3, 0.15 + 0.45 x %r)" % are2,
        cm.uwa_end_bearing(1.0, are2, True))
    out("open 2000/1950, plug 0", 0.15 + 0.45 * are2, "", cm.uwa_end_bearing(1.0, are2, False))

    # ------------------------------------------------------------ clay
    print("# clay interface friction angle (plasticity index)")
    for PI, v in ((-1, 34.0), (0, 34.0), (5, 32.0), (12.5, 28.0), (22, 23.7), (80, 8.5), (100, 8.5)):
        out("delta(PI %g)" % PI, v, "table", cm.clay_interface_friction_angle(PI))

    print("# ICP clay shaft rule: svt 20, svb 24, su 30, sur 15, YSR 2, PI 25 (delta 22.5)")
    ratio = (11 - 4.0) * (1000 / rs)
    kc = (2.0 - 0.625 * math.log10(2)) * 2 ** 0.42 * ratio ** -0.2
    top, bot, msgs, w = cm.icp_clay_pair(20.0, 24.0, 30.0, 15.0, 2.0, 25.0, 11.0, 4.0, 1000.0, rs)
    out("far (z 4, L 11, R* 141.86): h/R*", ratio, "(L - z)(1000 / R*)", w["h/R*"])
    out("  Kc", kc, "(2 - 0.625 log10 2) 2^0.42 (h/R*)^-0.2", w["Kc"])
    out("  top", 0.8 * 20 * kc * tan(22.5), "0.8 svt Kc tan 22.5", top)
    out("  bottom", 0.8 * 24 * kc * tan(22.5), "0.8 svb Kc tan 22.5", bot)
    print("    messages: %r" % (msgs,))
    kc8 = (2.0 - 0.625 * math.log10(2)) * 2 ** 0.42 * 8 ** -0.2
    top, bot, msgs, w = cm.icp_clay_pair(20.0, 24.0, 30.0, 15.0, 2.0, 25.0, 11.0, 10.2, 1000.0, rs)
    out("near (z 10.2): h/R* 5.639 -> 8", 0.8 * 24 * kc8 * tan(22.5), "bottom with 8^-0.2", bot)
    print("    messages: %r" % (msgs,))
    top, bot, msgs, w = cm.icp_clay_pair(20.0, 24.0, 30.0, 15.0, 2.0, -1.0, 11.0, 11.5, 1000.0, rs)
    out("below tip (z 11.5), PI -1: bottom", 0.8 * 24 * kc8 * tan(34), "delta 34, h/R* < 0 -> 8", bot)
    print("    messages: %r" % (msgs,))
    print("    (the same rule in tension and compression, SI and English)")

    print("# ICP clay end bearing (per unit qc; su 50 -> 9 su = 450)")
    cases = [("closed, undrained", True, False, 0, 0.8), ("closed, drained", True, True, 0, 1.3),
             ("closed, undrained, plug 1", True, False, 1, 0.4),
             ("closed, drained, plug 1", True, True, 1, 0.65),
             ("open plug 1, undrained", False, False, 1, 0.4),
             ("open plug 2, undrained", False, False, 2, 1.0),
             ("open plug 2, drained", False, True, 2, 1.6)]
    for name, closed, drained, plug, v in cases:
        out(name, v, "", cm.icp_clay_end_bearing(1.0, 50.0, closed, drained, plug))
    out("open plug 0 (either drainage): 9 su", 450.0, "rule gives none",
        cm.icp_clay_end_bearing(1.0, 50.0, False, True, 0))

    print("# caps")
    out("sand rule, QMAX 0.0005 (at most 0.001): no cap", 6000.0, "",
        cm.cap_bearing(6000.0, 0.0005))
    out("sand rule, QMAX 5000", 5000.0, "", cm.cap_bearing(6000.0, 5000.0))
    if FAILED:
        print("FAILED: %s" % ", ".join(FAILED))
        return 1
    print("all rule functions agree with the explicit formulas")
    return 0


if __name__ == "__main__":
    sys.exit(main())
