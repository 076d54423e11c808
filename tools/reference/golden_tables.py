#!/usr/bin/python3
"""Result-table part of a golden report, from the reference calculation.

Prints, for an input data file (and CPT file), what the report holds after the
"COMPUTATION RESULT" banner (every result table with its heading, as
soil_methods.py computes them) into REPORT_TAIL, and the whole plot data file
(the header record written as blank-separated integers, each after one blank,
then the rows of every table) into PLOT.

A golden report is the engine's header and input echo (checked by the echo
golden files) followed by REPORT_TAIL:

  golden_tables.py INPUT CPT REPORT_TAIL PLOT
"""

import sys

import api_capacity as ac
import soil_methods as sm


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 64
    input_path, cpt_path, tail_path, plot_path = argv[1:]
    m = sm.load(input_path, cpt_path)
    tables, header = sm.run(m)
    nodes = ac.printed_nodes(m)
    report = []
    plot = ["".join(" %d" % v for v in header)]
    for t in tables:
        report += [line.rstrip() if line.strip() == "" else line for line in sm.heading(m, t)]
        for j in nodes:
            report.append(sm.report_row(m, t, j))
            plot.append(sm.plot_row(t, j))
    with open(tail_path, "w") as f:
        f.write("".join(line + "\n" for line in report))
    with open(plot_path, "w") as f:
        f.write("".join(line + "\n" for line in plot))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
