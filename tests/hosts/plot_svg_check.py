#!/usr/bin/python3
"""The pictures of the zirpo command read back as XML.

    plot_svg_check.py ZIRPO TESTS_DIR EXAMPLE_DIR

Draws golden plot data files with `zirpo plot` (SVG and HTML) and the example
analysis with `zirpo run --plots`, then checks each picture with Python's own
XML parser: well-formed, printable on A4, one polyline per result table in the
capacity chart with the table names in the legend, depth growing downward,
round 1-2-5 ticks, axis labels in the run's units, every tabulated point where
the axis ticks put it. The plot data files are read here on their own, by
their columns. The example's picture must also equal the one committed beside
it (examples/pipe24-sand-clay/pipe24.svg, checked by eye). The SI example
(examples/pile610-si, beside it) drawn by `zirpo run --plots` has its cone
resistance chart, movements in mm and no number with an exponent.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
XHTML = "{http://www.w3.org/1999/xhtml}"

failures = 0


def check(condition, what):
    global failures
    if condition:
        print("ok: " + what)
    else:
        failures += 1
        print("FAIL: " + what)
    return condition


def capacity_tables(plot_path):
    """The header and, per table, (length, skin, bearing, ultimate) of every row."""
    with open(plot_path, encoding="ascii") as f:
        lines = f.read().split("\n")
    t, n, unit, method = (int(v) for v in lines[0].split())
    tables = []
    for k in range(t):
        rows = []
        for line in lines[1 + k * n: 1 + (k + 1) * n]:
            # 2X F7.2 2X F8.1 2X F8.1 2X F9.1 2X F9.3
            rows.append((float(line[2:9]), float(line[11:19]), float(line[21:29]), float(line[31:40])))
        tables.append(rows)
    return unit, method, tables


def is_round_step(step):
    mantissa = step / 10 ** math.floor(math.log10(step) + 1e-9)
    return any(abs(mantissa - m) < 1e-6 for m in (1.0, 2.0, 5.0))


def axis(chart, cls, coordinate):
    """The ticks of one axis as (value, position of its grid line), in drawing
    order: each tick label follows the grid line it names."""
    ticks = []
    children = list(chart)
    for line, label in zip(children, children[1:]):
        if line.get("class") == "grid" and label.get("class") == cls:
            ticks.append((float(label.text), float(line.get(coordinate))))
    return ticks


def linear(ticks):
    (v0, p0), (v1, p1) = ticks[0], ticks[-1]
    return lambda v: p0 + (v - v0) / (v1 - v0) * (p1 - p0)


def check_capacity_chart(root, tables, names, force, length, what, every_node=False):
    charts = [g for g in root.iter(SVG + "g") if g.get("id") == "capacity"]
    if not check(len(charts) == 1, what + ": one capacity chart"):
        return
    chart = charts[0]
    lines = [p for p in chart.iter(SVG + "polyline") if p.get("class") == "series"]
    check(len(lines) == len(tables), "%s: %d polylines for %d result tables" % (what, len(lines), len(tables)))
    entries = [t.text for t in chart.iter(SVG + "text") if t.get("class") == "entry"]
    check(entries == names, "%s: the legend names %s" % (what, names))
    labels = {t.get("class"): t.text for t in chart.iter(SVG + "text") if t.get("class") in ("xlabel", "ylabel")}
    check(labels.get("xlabel") == "Ultimate capacity (%s)" % force, what + ": x axis label in " + force)
    check(labels.get("ylabel") == "Depth along the final pile (%s)" % length, what + ": y axis label in " + length)

    xticks = axis(chart, "xtick", "x1")
    yticks = axis(chart, "ytick", "y1")
    for name, ticks in (("x", xticks), ("y", yticks)):
        steps = [b[0] - a[0] for a, b in zip(ticks, ticks[1:])]
        check(len(ticks) >= 3 and all(abs(s - steps[0]) < 1e-9 * max(1.0, abs(steps[0])) for s in steps)
              and is_round_step(steps[0]), "%s: %s ticks %s are round 1-2-5 steps" % (what, name, [t[0] for t in ticks]))
    check(yticks[0][0] == 0.0 and all(b[1] > a[1] for a, b in zip(yticks, yticks[1:])),
          what + ": penetration 0 at the top, growing downward")
    to_x, to_y = linear(xticks), linear(yticks)
    for k, (line, rows) in enumerate(zip(lines, tables)):
        points = [tuple(float(v) for v in p.split(",")) for p in line.get("points").split()]
        ys = [p[1] for p in points]
        check(all(b > a for a, b in zip(ys, ys[1:])), "%s: table %d runs downward with its length" % (what, k + 1))
        if every_node:
            # A point at every node; at each printed row's depth one lies
            # where the row's value, as printed to 0.1, puts it.
            check(len(points) > len(rows), "%s: table %d has more points than rows" % (what, k + 1))
            at = {round(py, 2): px for px, py in points}
            half = abs(to_x(0.05) - to_x(0.0))
            off = max(abs(at.get(round(to_y(r[0]), 2), float("inf")) - to_x(r[3])) for r in rows)
            check(off < half + 0.011, "%s: table %d's printed rows lie on its line (off by %.4f at most)"
                  % (what, k + 1, off))
            continue
        check(len(points) == len(rows), "%s: table %d has a point per row" % (what, k + 1))
        off = max(max(abs(px - to_x(r[3])), abs(py - to_y(r[0]))) for (px, py), r in zip(points, rows))
        check(off < 0.011, "%s: table %d's points lie on the axes' scale (off by %.4f at most)" % (what, k + 1, off))


def check_page(svg_path, plot_path, names, what, every_node=False):
    try:
        root = ET.parse(svg_path).getroot()
    except ET.ParseError as error:
        check(False, "%s: well-formed XML (%s)" % (what, error))
        return None
    check(root.tag == SVG + "svg", what + ": an SVG document")
    width = float(root.get("width").removesuffix("mm"))
    height = float(root.get("height").removesuffix("mm"))
    check(width <= 210.0 and height <= 297.0 and (width == 210.0 or height == 297.0),
          "%s: fits A4 portrait (%s x %s mm)" % (what, width, height))
    unit, _, tables = capacity_tables(plot_path)
    force, length = ("kips", "ft") if unit == 1 else ("kN", "m")
    heading = " ".join(t.text for t in root.iter(SVG + "text") if t.get("class") == "subheading")
    check(("English units: ft, kips" if unit == 1 else "SI units: m, kN") in heading, what + ": units in the heading")
    check_capacity_chart(root, tables, names, force, length, what, every_node)
    return root


def run(args, cwd=None):
    return subprocess.run(args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)


def main():
    zirpo, tests, example = (os.path.abspath(a) for a in sys.argv[1:4])
    golden = os.path.join(tests, "golden")
    work = tempfile.mkdtemp(prefix="zirpo-plot-svg-")
    try:
        # A report named on the command line.
        english = os.path.join(golden, "settlement", "english")
        out = os.path.join(work, "english.svg")
        result = run([zirpo, "plot", os.path.join(english, "expected.plt"), "--report",
                      os.path.join(english, "expected.out"), "-o", out])
        check(result.returncode == 0, "plot --report exits 0 (%d: %s)" % (result.returncode, result.stderr.strip()))
        root = check_page(out, os.path.join(english, "expected.plt"), ["ARMY CORPS METHOD", "API RP-2A (2010)"],
                          "settlement/english")
        if root is not None:
            ids = [g.get("id") for g in root.iter(SVG + "g") if g.get("class") == "chart"]
            check(ids == ["capacity", "transfer-method", "load-settlement", "load-distribution", "t-z-curves",
                          "tip-curve", "verification"], "settlement/english: every chart, in order: %s" % ids)

        # The report found through names.dat beside the plot data file (SI).
        si_open = os.path.join(golden, "cone", "si-open")
        folder = os.path.join(work, "si-open")
        os.mkdir(folder)
        shutil.copy(os.path.join(si_open, "expected.plt"), os.path.join(folder, "results.plt"))
        shutil.copy(os.path.join(si_open, "expected.out"), os.path.join(folder, "listing.txt"))
        with open(os.path.join(folder, "names.dat"), "w") as f:
            f.write("2026.1\nfront end\nfront end\nfront end\ninput.dat\nlisting.txt\nresults.plt\ncpt.dat\n")
        out = os.path.join(work, "si-open.svg")
        result = run([zirpo, "plot", os.path.join(folder, "results.plt"), "-o", out])
        check(result.returncode == 0, "plot with names.dat beside exits 0")
        check_page(out, os.path.join(folder, "results.plt"),
                   ["API RP-2A (2010)", "NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD",
                    "IMPERIAL COLLEGE (MTD) METHOD", "FUGRO 2004 (FUGRO) METHOD",
                    "UNIV. OF WESTERN AUSTRALIA (UWA) METHOD"], "cone/si-open")

        # No report anywhere: the tables are numbered.
        lone = os.path.join(work, "lone.plt")
        shutil.copy(os.path.join(golden, "settlement", "si", "expected.plt"), lone)
        out = os.path.join(work, "lone.svg")
        result = run([zirpo, "plot", lone, "-o", out])
        check(result.returncode == 0, "plot without a report exits 0")
        check_page(out, lone, ["Table 1"], "settlement/si without a report")

        # The HTML page: the same SVG and the capacities at the tip per table.
        page = os.path.join(work, "english.html")
        result = run([zirpo, "plot", os.path.join(english, "expected.plt"), "-o", page])
        check(result.returncode == 0, "plot -o page.html exits 0")
        try:
            html = ET.parse(page).getroot()
            rows = [[c.text for c in tr] for tr in html.iter(XHTML + "tr")]
            _, _, tables = capacity_tables(os.path.join(english, "expected.plt"))
            want = [["ARMY CORPS METHOD"] + ["%.2f" % tables[0][-1][0]] + ["%.1f" % v for v in tables[0][-1][1:]],
                    ["API RP-2A (2010)"] + ["%.2f" % tables[1][-1][0]] + ["%.1f" % v for v in tables[1][-1][1:]]]
            check(rows[1:] == want, "the HTML table holds the tip row of each table: %s" % rows[1:])
            check(len(list(html.iter(SVG + "svg"))) == 1, "the HTML page holds the SVG")
        except ET.ParseError as error:
            check(False, "the HTML page parses as XML (%s)" % error)

        # The example analysis with --plots, against the picture committed beside it.
        case = os.path.join(work, "example")
        shutil.copytree(example, case)
        os.remove(os.path.join(case, "pipe24.svg"))
        result = run([zirpo, "run", "--plots", "."], cwd=case)
        check(result.returncode == 0, "run --plots on the example exits 0")
        picture = os.path.join(case, "pipe24.svg")
        check(os.path.isfile(picture), "run --plots writes pipe24.svg beside pipe24.out")
        if os.path.isfile(picture):
            check_page(picture, os.path.join(case, "pipe24.plt"), ["API RP-2A (2010)"], "example", every_node=True)
            with open(picture, "rb") as a, open(os.path.join(example, "pipe24.svg"), "rb") as b:
                check(a.read() == b.read(), "the example's picture equals examples/pipe24-sand-clay/pipe24.svg")

        # The SI example with its sounding, drawn by run --plots from the run's model:
        # a cone resistance chart, movements in mm, no number with an exponent.
        si_case = os.path.join(work, "pile610")
        shutil.copytree(os.path.join(os.path.dirname(example), "pile610-si"), si_case)
        result = run([zirpo, "run", "--plots", "."], cwd=si_case)
        check(result.returncode == 0, "run --plots on the SI example exits 0")
        picture = os.path.join(si_case, "pile610.svg")
        if check(os.path.isfile(picture), "run --plots writes pile610.svg"):
            root = ET.parse(picture).getroot()
            ids = [g.get("id") for g in root.iter(SVG + "g") if g.get("class") == "chart"]
            check("cone-resistance" in ids, "the SI example with a sounding has a cone resistance chart: %s" % ids)
            texts = [t.text or "" for t in root.iter(SVG + "text")]
            check("Movement (mm)" in texts and "Tip movement (mm)" in texts, "SI movements are labelled in mm")
            exponent = re.compile(r"(^|[^A-Za-z0-9])[-+]?[0-9]*\.?[0-9]+[eE][-+]?[0-9]")
            check(not any(exponent.search(t) for t in texts),
                  "no text of the SI example's picture has an exponent: %s" % [t for t in texts if exponent.search(t)])
        # The same run's plot data file alone holds no sounding.
        out = os.path.join(work, "pile610-alone.svg")
        result = run([zirpo, "plot", os.path.join(si_case, "pile610.plt"), "-o", out])
        if check(result.returncode == 0, "plot of the SI example's plot data file exits 0"):
            ids = [g.get("id") for g in ET.parse(out).getroot().iter(SVG + "g") if g.get("class") == "chart"]
            check("cone-resistance" not in ids, "a plot data file alone gives no cone resistance chart")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("FAIL: %d failed check(s)" % failures)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
