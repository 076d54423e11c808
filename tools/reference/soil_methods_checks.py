#!/usr/bin/python3
"""Worked numbers for unit tests of the soil-parameter methods, computed
with the functions of soil_methods.py and api_capacity.py.

Usage: soil_methods_checks.py      prints one line per check:
       name = value   (derivation)
soil_methods_checks.md lists the same numbers with their derivations.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import api_capacity as ac  # noqa: E402
import soil_methods as sm  # noqa: E402


def out(name, value, how):
    print("%-44s = %-22r  (%s)" % (name, value, how))


def lam(PI, cm, sm_):
    if PI == 0:
        return 0.0
    if cm / sm_ >= 0.4:
        v = 0.232 - 0.032 * math.log(PI)
    else:
        v = 0.178 - 0.016 * math.log(PI)
    return max(0.14, v)


def main():
    print("# revised Lambda")
    out("lambda(PI=0.5, cm/sm=2)", lam(0.5, 2.0, 1.0), "0.232 - 0.032 ln 0.5")
    out("lambda(PI=0.5, cm/sm=0.4)", lam(0.5, 0.4, 1.0), "ratio exactly 0.4 takes 0.232 - 0.032 ln PI")
    out("lambda(PI=0.5, cm/sm=0.3)", lam(0.5, 0.3, 1.0), "0.178 - 0.016 ln 0.5")
    out("lambda(PI=100, cm/sm=2)", lam(100.0, 2.0, 1.0), "0.232 - 0.032 ln 100 = 0.0846 -> floor 0.14")
    out("lambda(PI=100, cm/sm=0.3)", lam(100.0, 0.3, 1.0), "0.178 - 0.016 ln 100 = 0.1043 -> floor 0.14")
    out("lambda(PI=0)", lam(0.0, 2.0, 1.0), "PI 0 gives 0, no floor")
    A = 0.7853975 * (24 * 24 - 22.5 * 22.5)
    PI = 3141.59 * 24 * 40 * 40 * 1.0 / (A * 0.1 * 29000000)
    out("A in2 (D 24, Di 22.5)", A, "0.7853975 (24^2 - 22.5^2)")
    out("PI English (D 24, z 40, cm 1, E 29e6)", PI, "3141.59 D z^2 cm / (A 0.1 E)")
    A_si = 0.7853975 * (610 * 610 - 580 * 580)
    PI_si = 3141590 * 610 * 12 * 12 * 50 / (A_si * 2.54 * 200000000)
    out("PI SI (D 610, Di 580, z 12, cm 50, E 2e8)", PI_si, "3141590 D z^2 cm / (A 2.54 E)")
    P = 3.14159 * 24 / 12
    out("Lambda f limited (FMAX 1.0, o 1.5)", min(1.0, 1.5), "f = min(FMAX, o); QL grows by P dz 1.0")
    out("  QL step, D 24 in, dz 1 ft", P * 1.0 * 1.0, "3.14159 * 24 / 12 * 1 * 1.0")
    q1 = 10.0
    q2 = (q1 + P * 1.0 * 1.0) * 0.7
    out("tension, limited node: QL(k)", q2, "(QL(k-1)=10 + P dz FMAX) * RT 0.7: RT hits QL(k-1) again")
    out("sand c(i), K 0 -> 1.0, svt 1 svb 2 phi 30", 1.0 * (1 + 2) / 2 * math.tan(30 / 57.2958),
        "K (svt+svb)/2 tan(phi/57.2958) with K raised to 1.0")

    print()
    print("# FHWA (Nordlund / Tomlinson)")
    V = 12 * 12 * 0.7854 / 144
    out("V, D 12 in, plug mark 1", V, "D^2 0.7854 / 144")
    r = sm.fhwa_friction_ratio(V, 1)
    out("delta/phi ratio, pile type 1", r, "0.516 + (V - 0.6) / 0.2 (0.593 - 0.516)")
    V2 = (24 * 24 - 22.5 * 22.5) * 0.7853975 / 144
    out("V, D 24 ID 22.5 in, mark 2", V2, "(D^2 - ID^2) 0.7853975 / 144")
    V3 = (610 * 610 - 580 * 580) * 0.7853975 / 1000000 / 0.0929
    out("V SI, D 610 ID 580 mm, mark 2 (ft3/ft)", V3, "(D^2 - ID^2) 0.7853975 / 1e6 / 0.0929")
    out("ratio H-pile V 0.25", sm.fhwa_friction_ratio(0.25, 6), "0.827 + 0.5 (0.8875 - 0.827)")
    for om, Vv in ((0.0, 0.1), (0.0, 0.7854), (0.5, 2.0)):
        k25 = sm.kd_one_chart(25, om, Vv)
        k30 = sm.kd_one_chart(30, om, Vv)
        out("Kd(27.5, omega %g, V %g)" % (om, Vv), sm.fhwa_kdelta(27.5, om, Vv),
            "mean of chart 25 (%r) and chart 30 (%r)" % (k25, k30))
    out("Kd(30, 0, 0.7854)", sm.fhwa_kdelta(30, 0, 0.7854), "0.85 + (1.15 - 0.85) (0.7854 - 0.1) / 0.9")
    out("Kd(45, 0, 20)", sm.fhwa_kdelta(45, 0, 20), "phi >= 40 and V >= 10: 40-degree chart, third column")
    for phi in (14, 30, 45):
        out("CF(ratio 1.0, phi %d)" % phi, sm.fhwa_correction_factor(1.0, phi), "column 1.0 is 1 everywhere")
    out("CF(0.587379, 30)", sm.fhwa_correction_factor(r, 30),
        "0.69 + (0.82 - 0.69) (ratio - 0.4) / 0.2")
    delta = r * 30
    Kd = sm.fhwa_kdelta(30, 0, V)
    CF = sm.fhwa_correction_factor(r, 30)
    f = 1.0 * CF * math.sin(delta / 57.2958) * Kd / math.cos(0)
    out("sand f, svt 1 ksf, phi 30, V 0.7854, type 1", f, "svt CF sin(ratio phi / 57.2958) Kd / cos 0")
    out("Tomlinson case 1, r 5, su 3", sm.tomlinson_alpha(1, 3.0, 5.0), "A1 = 1.0 for any su below r 10")
    out("Tomlinson case 1, r 15, su 2.5", sm.tomlinson_alpha(1, 2.5, 15.0),
        "B1 + (20 - r)(A1 - B1)/10 = 0.875 + 5 0.125 / 10")
    out("Tomlinson case 1, r 30, su 2.5", sm.tomlinson_alpha(1, 2.5, 30.0),
        "C1 + (40 - r)(B1 - C1)/20 = 0.5 + 10 0.375 / 20")
    out("Tomlinson case 2, r 15, su 1", sm.tomlinson_alpha(2, 1.0, 15.0),
        "A2 + (r - 10)(B2 - A2)/10 = 0.398 + 0.5 0.348")
    out("Tomlinson case 3, r 5, su 5", sm.tomlinson_alpha(3, 5.0, 5.0), "A3 above 4.5 ksf: last value 0.238")
    out("Tomlinson case 3, r 25, su 2.25", sm.tomlinson_alpha(3, 2.25, 25.0),
        "A3 0.5655 + 15 (B3 0.8005 - A3) / 30")
    for v in (0.4, 1.0, 1.5, 2.9, 3.0, 3.7, 4.0, 0.0, -2.0):
        out("case override, property 17 = %g" % v, sm.tomlinson_case_override(v),
            "integer part when it is 1, 2 or 3; None keeps the case")
    out("uncased clay (case 3), r 5, su 1", sm.tomlinson_alpha(sm.UNCASED, 1.0, 5.0),
        "first increment clay, or 2 increments or fewer: A3 at su 1.0")
    out("Tomlinson SI su 95.76 kPa case 3 r 5", sm.tomlinson_alpha(3, 95.76 / 47.88, 5.0),
        "su / 47.88 = 2.0 ksf -> A3 0.688")
    D, om, PSL, Zk = 16 / 12, 1.0, 2.0, 10.0
    p = (D - 2 * math.tan(0.01745 * om) * (Zk + PSL)) * 3.14159
    out("tapered perimeter D 16 in, omega 1, PSL 2, Z 10", p,
        "(16/12 - 2 tan(0.01745 1) (10 + 2)) 3.14159")
    out("untapered perimeter D 16 in", 16 / 12 * 3.14159, "D / 12 3.14159")
    out("Nordlund alpha-t phi 30, r 25", sm.nordlund_tip_factor(30, 25), "midway 0.58 / 0.52")
    out("Nordlund alpha-t phi 30, r 37.5", sm.nordlund_tip_factor(30, 37.5), "midway 0.52 / 0.49")
    out("Nordlund alpha-t phi 30, r 50", sm.nordlund_tip_factor(30, 50), "r >= 45: curve 3")
    out("Nordlund Nq' phi 32.5", sm.nordlund_bearing_factor(32.5), "table point")
    out("limiting tip ksf phi 32.5", sm.limiting_tip_resistance(32.5) * 2, "20 tsf times 2")
    out("limiting tip kPa phi 32.5", sm.limiting_tip_resistance(32.5) * 2 * 47.88, "20 tsf times 2 times 47.88")

    print()
    print("# USACE")
    for su in (0.5, 1.0, 1.5, 3.0):
        out("alpha English su %g ksf" % su, sm.usace_alpha(su, False), "1 - 0.5 (su - 0.5) / 1.0, 1.0 / 0.5 outside")
    for su in (24.0, 48.0, 72.0):
        out("alpha SI su %g kPa" % su, sm.usace_alpha(su, True), "1 - 0.5 (su - 24) / 48")
    for t in range(1, 9):
        out("delta, phi 30, pile type %d" % t, sm.usace_delta(30.0, t), "pile-type table")
    b = 3.1415927 * 10 / 180
    out("batter term K 1.25, 10 deg, ratio", (1.25 * math.cos(b) + math.sin(b)) / 1.25,
        "(K cos b + sin b) / K, b = 3.1415927 10 / 180")
    t = math.tan(22.5 / 57.2958)
    ft, fb = 1.25 * 1.0 * t, 1.25 * 1.5 * t
    fc = sm.usace_alpha(1.0, False) * 1.0
    out("silt top, su 1, sv' 1, K 1.25, phi 30 type 1", fc + ft, "0.75 1.0 + 1.25 1.0 tan(22.5/57.2958)")
    out("silt bottom, sv' 1.5", fc + fb, "0.75 1.0 + 1.25 1.5 tan(22.5/57.2958)")
    out("K with API switch on, compression", 1.25, "input K ignored")
    out("K with API switch on, tension", 0.6, "input K ignored")
    out("tension RT 0.7: dQ(1) with F 0, 1", (0 + 1 * 0.7) / 2 * 1.0 * (24 / 12 * 3.14159),
        "F(2) reduced, F(1) not; (F1 + F2) / 2 dz P, D 24 in, dz 1")
    out("USACE Nu phi 30", sm.usace_bearing_factor(30), "table point 23")
    out("USACE Nu phi 34", sm.usace_bearing_factor(34), "30 + (56 - 30) 2 / 4")
    out("critical-depth stress SI", 167.58, "3,500 psf in kPa as the engine holds it")

    print()
    print("# user-specified unit load transfers")
    D, Di = 24.0, 22.5
    P = 3.14159 * (D / 12)
    A_ann = 0.7853975 * (D * D - Di * Di) / 144
    A_full = 0.7853975 * (D / 12) ** 2
    out("perimeter D 24 in", P, "3.14159 (24 / 12)")
    out("QsU step, fu 1 ksf, dz 1 ft, LRFDf 1", 1.0 * P * 1.0 * 1.0, "fu P dz LRFDf")
    out("EU unplugged (plug 2), qu 50 ksf", 50 * A_ann, "50 0.7853975 (24^2 - 22.5^2) / 144")
    out("EU plugged or calculated, qu 50 ksf", 50 * A_full, "50 0.7853975 2^2")
    out("English fu 1000 psf, RT 0.8 (compression too)", 1000 * 0.8 / 1000, "psf times RT / 1000")

    print()
    print("# API RP-2A sand fixes")
    beta = 0.8 * math.tan((3 - 5) / 57.2958)
    out("K tan(phi - 5), phi 3, K 0.8, before", beta, "negative")
    out("beta used (never below 0)", max(0.0, beta), "max(0, K tan(delta))")
    out("9999 psf typed, held", 9999 / 1000.0, "psf -> ksf")
    out("recognised English", ac.is_table_friction_marker(9999 / 1000.0, True), "")
    out("recognised SI 9999 kPa", ac.is_table_friction_marker(9999.0, False), "")
    out("not recognised SI 9.999 kPa", ac.is_table_friction_marker(9.999, False), "")
    out("Fm English phi 32", ac.api_node_friction_limit(32, False), "1.7 + 0.3 (32 - 30) / 5")
    out("Fm SI phi 32", ac.api_node_friction_limit(32, True), "83.1 + 12.4 (32 - 30) / 5")
    return 0


if __name__ == "__main__":
    sys.exit(main())
