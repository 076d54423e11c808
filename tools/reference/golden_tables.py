#!/usr/bin/python3
"""Result part of a golden report, from the reference calculations.

Writes, for an input data file and its CPT file, what the report holds after
the "COMPUTATION RESULT" banner into REPORT_TAIL: every result table with its
heading and the cone methods' messages in report order (cone_methods.py,
which runs soil_methods.py and api_capacity.py), then the load-settlement part
and the verification curves (load_settlement.py). The whole plot data file goes
into PLOT: the header record, the rows of every table, the load-settlement and
verification records. Free-format records are written as integers each after
one blank, as the engine writes them.

A golden report is the engine's header and input echo (checked by the echo
golden files) followed by REPORT_TAIL:

  golden_tables.py INPUT CPT REPORT_TAIL PLOT
"""

import sys

import api_capacity as ac
import cone_methods as cm
import load_settlement as ls
import soil_methods as sm

FREE_FORMAT_RECORDS = ("P1", "P4", "V1")


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 64
    input_path, cpt_path, tail_path, plot_path = argv[1:]
    input_text = open(input_path).read()
    cpt_text = open(cpt_path).read()
    m = cm.read_model(input_text, cpt_text)
    seq, header, _ = cm.run(m)
    nodes = ac.printed_nodes(m)
    report = []
    plot = ["".join(" %d" % v for v in header)]
    for item in seq:
        if item[0] == "msg":
            report.append(item[2])
            continue
        t = item[1]
        report += [line.rstrip() if line.strip() == "" else line for line in sm.heading(m, t)]
        for j in nodes:
            report.append(sm.report_row(m, t, j))
            plot.append(sm.plot_row(t, j))
    _, _, _, out = ls.analyse(input_text, cpt_text)
    report += [text for kind, text, fields in out.report]
    for kind, text, fields in out.plot:
        plot.append(" " + text.strip() if kind in FREE_FORMAT_RECORDS else text)
    with open(tail_path, "w") as f:
        f.write("".join(line + "\n" for line in report))
    with open(plot_path, "w") as f:
        f.write("".join(line + "\n" for line in plot))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
