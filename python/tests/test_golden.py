"""Every golden case through Python gives the expected report and plot bytes;
and the DataFrames hold what the report and the plot data file print, to the
printed digits, checked on a few cases that between them have every kind of
table, column, message and curve (the wiring is the same for every case)."""

import pytest

import zirpo
from conftest import GOLDEN, GOLDEN_CASES, GOLDEN_HEADER, assert_printed, case_files


@pytest.fixture(scope="module", params=GOLDEN_CASES)
def golden(request):
    input_path, cpt_path = case_files(request.param)
    return request.param, zirpo.analyse(input_path, cpt_path, **GOLDEN_HEADER)


# The cases that check the DataFrames against the printed files: all nine
# methods (English, compression); the cone methods in tension with both cone
# messages; a battered pile's length, depth and core columns; SI with
# verification curves; SI tension with the self weight column.
WIRING_CASES = ["echo/a_open_pipe_all_methods", "cone/english-tension", "ranges/ysr-battered",
                "settlement/si", "soil/si-soil"]


@pytest.fixture(scope="module", params=WIRING_CASES)
def case(request):
    input_path, cpt_path = case_files(request.param)
    result = zirpo.analyse(input_path, cpt_path, **GOLDEN_HEADER)
    assert result.tables, f"{request.param} prints no table: it checks no wiring"
    return request.param, result


def test_a_run_with_every_method_switched_off_has_no_tables():
    result = zirpo.analyse(*case_files("echo/f_no_switches"), **GOLDEN_HEADER)
    assert result.tables == {} and result.tip_capacity == {}
    assert "ULTIMATE" not in result.report


def test_report_and_plot_are_the_expected_files(golden):
    name, result = golden
    expected = GOLDEN / name / "expected.out"
    tail = GOLDEN / name / "expected.tail"
    if tail.exists():
        # A result part only: what follows the input echo, and the plot data.
        assert result.report.endswith(tail.read_text())
        assert result.plot_data == (GOLDEN / name / "expected.plt").read_text()
        return
    if not (GOLDEN / name / "expected.plt").exists():
        # An input-echo case: the expected file is the report up to the end
        # of the echo, with its own stand-in for the run folder.
        echo = result.report.replace("{DIR}/", "<temp folder>", 1)
        assert echo.startswith(expected.read_text())
        return
    assert result.report == expected.read_text()
    assert result.plot_data == (GOLDEN / name / "expected.plt").read_text()


def report_tables(report, tables):
    """The rows of each capacity table as the report prints them, in order."""
    lines = report.splitlines()
    at = 0
    found = {}
    for name, df in tables.items():
        title = df.attrs["title"]
        while lines[at].strip("* ") != title:
            at += 1
        # Three heading lines follow the title's frame; the rows end at a blank line.
        at += 2
        while not lines[at].strip():
            at += 1
        at += 3
        rows = []
        # The rows end at a blank line or at the cone method's notes.
        while lines[at].strip() and lines[at].split()[0][0] in "-0123456789":
            rows.append(lines[at].split())
            at += 1
        found[name] = rows
    return found


def test_capacity_tables_print_as_the_report(case):
    name, result = case
    for method, rows in report_tables(result.report, result.tables).items():
        df = result.tables[method]
        columns = df.attrs["printed_columns"]
        printed = df[df["printed"]]
        assert len(printed) == len(rows), method
        for (node, row), tokens in zip(printed.iterrows(), rows):
            # The plug mark follows the end bearing; tables without the core
            # length column print no mark.
            marked = any(t.endswith("*") for t in tokens)
            tokens = [t.rstrip("*") for t in tokens]
            assert len(tokens) == len(columns), (method, node, tokens)
            for column, token in zip(columns, tokens):
                assert_printed(row[column], token, f"{name} {method} node {node} {column}")
            shows_mark = "core_length" in columns
            assert marked == (shows_mark and bool(row["plug_controls_tip"])), (name, method, node)


def test_every_node_is_what_a_report_of_every_node_prints(case):
    # The same run printing every node: its report shows each row of the
    # DataFrames of the first run.
    name, result = case
    input_path, cpt_path = case_files(name)
    data = zirpo.read_input(input_path)
    data.options.print_interval = 1
    every = zirpo.analyse(data, cpt_path, **GOLDEN_HEADER)
    for method, rows in report_tables(every.report, every.tables).items():
        df = result.tables[method]
        assert len(df) == len(rows), method
        for (node, row), tokens in zip(df.iterrows(), rows):
            tokens = [t.rstrip("*") for t in tokens]
            for column, token in zip(df.attrs["printed_columns"], tokens):
                assert_printed(row[column], token, f"{name} {method} node {node} {column}")


class PlotData:
    """Reads a plot data file in its order; every count comes from the file."""

    def __init__(self, text):
        self.lines = text.splitlines()
        self.at = 0

    def next(self):
        line = self.lines[self.at].split()
        self.at += 1
        return line

    def done(self):
        return self.at >= len(self.lines)


def test_plot_data_prints_the_dataframes(case):
    name, result = case
    plot = PlotData(result.plot_data)
    table_count, row_count, unit_code, method = map(int, plot.next())
    assert unit_code == (1 if result.units.system == "English" else 2)
    assert table_count == len(result.tables)
    for method_name, df in result.tables.items():
        printed = df[df["printed"]]
        assert len(printed) == row_count
        for node, row in printed.iterrows():
            tokens = plot.next()
            end = "self_weight" if df.attrs["loading"] == "tension" else "end_bearing"
            values = [row["length"], row["side_resistance"], row[end], row["capacity"],
                      row["unit_side_friction"]]
            for value, token in zip(values, tokens):
                assert_printed(value, token, f"{name} {method_name} plot node {node}")

    def curves(df, count, what):
        for curve in range(1, count + 1):
            number, points, depth = plot.next()
            rows = df[df["curve"] == curve]
            assert int(number) == curve and int(points) == len(rows) == 10
            for _, row in rows.iterrows():
                assert_printed(row["depth"], depth, f"{name} {what} {curve} depth")
                load, movement = plot.next()
                assert_printed(row["load_transfer"], load, f"{name} {what} {curve} t")
                assert_printed(row["movement"], movement, f"{name} {what} {curve} z")

    tz = result.tz_curves
    count = int(plot.next()[0])
    assert count == tz["curve"].nunique()
    curves(tz, count, "t-z curve")

    tip = result.tip_curve
    for point, row in tip.iterrows():
        load, movement = plot.next()
        assert_printed(row["tip_load"], load, f"{name} tip curve {point}")
        assert_printed(row["tip_movement"], movement, f"{name} tip curve {point}")

    ld = result.load_distribution
    assert int(plot.next()[0]) == 13 == ld["step"].nunique()
    for _, row in ld.iterrows():
        tokens = plot.next()
        for key, token in zip(("distance", "load", "movement"), tokens):
            assert_printed(row[key], token, f"{name} load distribution {key}")

    ls = result.load_settlement
    assert len(ls) == 13
    for step, row in ls.iterrows():
        tokens = plot.next()
        for key, token in zip(("head_load", "head_movement", "tip_load", "tip_movement"), tokens):
            assert_printed(row[key], token, f"{name} load settlement {step} {key}")

    vc = result.verification_curves
    if len(vc):
        in_range = vc[vc["in_range"]]
        count = int(plot.next()[0])
        assert count == in_range["curve"].nunique()
        # The plot file keeps the curves' numbers of the report, by requested depth.
        for curve in sorted(in_range["curve"].unique()):
            rows = in_range[in_range["curve"] == curve]
            number, points, depth = plot.next()
            assert int(number) == curve
            for _, row in rows.iterrows():
                assert_printed(row["depth"], depth, f"{name} verification depth")
                load, movement = plot.next()
                assert_printed(row["load_transfer"], load, f"{name} verification t")
                assert_printed(row["movement"], movement, f"{name} verification z")
        assert vc[~vc["in_range"]]["point"].eq(0).all()
    assert plot.done()


def test_tip_capacity_is_the_last_node(case):
    _, result = case
    for method, df in result.tables.items():
        assert result.tip_capacity[method] == df["capacity"].iloc[-1]
        assert df.index[0] == 1 and df.index.name == "node"


def test_messages_are_the_report_notes_in_order(case):
    name, result = case
    notes = [line.strip() for line in result.report.splitlines()
             if line.strip().startswith(("ERROR - NO DATA", "WARNING - h/R", "WARNING: SEGMENT"))]
    assert [m.text for m in result.messages] == notes
    for m in result.messages:
        if m.kind == "segment_not_converged":
            assert m.method is None and 1 <= m.step <= 13 and m.segment >= 1
            row = result.load_distribution[(result.load_distribution["step"] == m.step) &
                                           (result.load_distribution["segment"] == m.segment)]
            assert not row["converged"].item()
        else:
            assert m.method in ("NGI", "ICP", "Fugro", "UWA") and m.increment >= 1


def test_columns_are_named_alike_in_both_unit_systems():
    # Code that indexes a column runs on English and SI results alike; the
    # unit is the result's, by quantity.
    english, si = (zirpo.analyse(*case_files(name), **GOLDEN_HEADER)
                   for name in ("settlement/english", "settlement/si"))
    frames = lambda r: [r.tables["API"], r.load_settlement, r.load_distribution, r.tz_curves,
                        r.tip_curve, r.verification_curves]
    quantity = {"length": "length", "depth": "length", "core_length": "length", "distance": "length",
                "side_resistance": "force", "end_bearing": "force", "capacity": "force",
                "head_load": "force", "load": "force", "unit_side_friction": "stress",
                "head_movement": "movement", "tip_movement": "movement", "movement": "movement",
                "load_transfer": "load_transfer"}
    for result in (english, si):
        for frame in frames(result):
            for column, unit in frame.attrs["units"].items():
                if column == "tip_load":  # the settlement curve's force, the tip curve's own unit
                    assert unit in (result.units.force, result.units.tip_curve_load)
                elif column in quantity:
                    assert unit == getattr(result.units, quantity[column]), column
                else:
                    assert unit is None, column
    for a, b in zip(frames(english), frames(si)):
        assert list(a.columns) == list(b.columns)
    assert (english.units.force, si.units.force) == ("kip", "kN")
    assert english.tip_capacity["API"] == english.tables["API"]["capacity"].iloc[-1]
