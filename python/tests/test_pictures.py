"""The engine's picture page from Python: Result.svg(), html() and save_page()
give the bytes `zirpo run --plots` writes for the same run, with and without
a penetration study, also for a result that crossed to another process; a
study drawn with matplotlib."""

import os
import shutil
import subprocess
import warnings
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import pytest

import zirpo
from conftest import EXAMPLES, ROOT, case_files


def zirpo_command():
    """The zirpo command of the same build: ZIRPO_COMMAND (CTest sets it),
    else the dev build's, else one on the PATH."""
    for candidate in (os.environ.get("ZIRPO_COMMAND"), ROOT / "build" / "dev" / "zirpo",
                      shutil.which("zirpo")):
        if candidate and Path(candidate).is_file():
            return str(candidate)
    pytest.fail("no zirpo command: set ZIRPO_COMMAND to the build's zirpo")


def command_page(tmp_path, input_file, cpt_file, penetration=None):
    """The SVG `zirpo run --plots` writes beside the report: penetration None
    (no study), "" (every printed node) or a list of depths."""
    arguments = [zirpo_command(), "run", "--plots"]
    if penetration is not None:
        arguments.append("--penetration" + ("=" + ",".join(str(d) for d in penetration) if penetration else ""))
    arguments += ["--input", str(input_file), "--output", str(tmp_path / "report.out"),
                  "--plot", str(tmp_path / "plot.plt"), "--cpt", str(cpt_file)]
    run = subprocess.run(arguments, stdin=subprocess.DEVNULL, capture_output=True)
    assert run.returncode == 0, run.stderr.decode()
    return (tmp_path / "report.svg").read_bytes()


def quietly(call, *args, **kwargs):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", zirpo.InputWarning)
        return call(*args, **kwargs)


# English and SI, tension, the cone methods (with a sounding, and with the
# soil records' cone resistances alone), two-length tables of battered
# piles, load settlement; studies at the printed nodes and at depths of
# which some the checks refuse.
PAGE_CASES = [
    ("api/english-small", None),
    ("api/si-small", None),
    ("api/si-small", [4, 6.5, 30]),
    ("cone/english-tension", ""),
    ("cone/si-open", None),
    ("cone/si-closed", [5, 9.5]),
    ("ranges/ysr-battered", None),
    ("settlement/english", ""),
    ("soil/si-soil", None),
]


@pytest.mark.parametrize("case, penetration", PAGE_CASES,
                         ids=[f"{c}-{'none' if p is None else 'nodes' if p == '' else 'depths'}"
                              for c, p in PAGE_CASES])
def test_the_page_is_the_one_the_command_draws(tmp_path, case, penetration):
    input_file, cpt_file = case_files(case)
    result = quietly(zirpo.analyse, input_file, cpt_file)
    study = None
    if penetration is not None:
        study = quietly(zirpo.penetration_study, input_file, cpt_file, depths=penetration or None)
    drawn = command_page(tmp_path, input_file, cpt_file, penetration)
    assert result.svg(penetration=study).encode("utf-8", "surrogateescape") == drawn
    result.save_page(tmp_path / "page.svg", penetration=study)
    assert (tmp_path / "page.svg").read_bytes() == drawn
    assert (b"CAPACITY OF A PILE DRIVEN TO THIS DEPTH" in drawn) == (penetration is not None)


def test_the_html_page_holds_the_tip_capacities_and_the_same_svg(tmp_path):
    result = zirpo.analyse(*case_files("settlement/english"))
    html = result.html()
    assert html.startswith("<!DOCTYPE html>\n") and '<table id="tip-capacities">' in html
    svg = result.svg()
    assert html.endswith(svg.split("\n", 1)[1] + "</body>\n</html>\n")
    for name in ("page.html", "PAGE.HTM"):
        result.save_page(tmp_path / name)
        assert (tmp_path / name).read_text() == html


def test_the_heading_names_the_plot_file_the_analysis_was_given():
    result = zirpo.analyse(*case_files("api/english-small"), plot_name="runs/case7.plt")
    assert "Plot data file case7.plt." in result.svg()
    assert "Plot data file mine.plt." in result.svg(plot_file_name="mine.plt")


def test_a_result_from_another_process_draws_the_same_page():
    items = [tuple(str(p) for p in case_files("cone/si-open"))]
    with ProcessPoolExecutor(max_workers=1) as pool:
        [detached] = quietly(zirpo.analyse_many, items, executor=pool)
    here = zirpo.analyse(*items[0])
    study = zirpo.penetration_study(*items[0], depths=[3, 6])
    assert type(detached._outcome).__name__ == "DetachedOutcome"
    assert detached.svg() == here.svg()
    assert detached.html(penetration=study) == here.html(penetration=study)


def test_only_a_study_of_the_same_unit_system_is_drawn():
    result = zirpo.analyse(*case_files("api/english-small"))
    si_study = quietly(zirpo.penetration_study, *case_files("api/si-small"), depths=[4])
    with pytest.raises(ValueError, match="in m, the analysis' in ft"):
        result.svg(penetration=si_study)
    with pytest.raises(TypeError, match="penetration must be the DataFrame"):
        result.svg(penetration=result.tables["API"])


def test_a_study_plotted_with_matplotlib():
    inp, cpt = EXAMPLES / "pile610-si" / "pile610.inp", EXAMPLES / "pile610-si" / "pile610.cpt"
    study = zirpo.penetration_study(inp, cpt, depths=[10, 20, 29, 60])
    figure = zirpo.plot_penetration(study)
    [axes] = figure.axes
    assert [line.get_label() for line in axes.get_lines()] == study.attrs["methods"]
    completed = study[study["status"] == 0]  # 60 m lies below the soil: left out
    api = axes.get_lines()[0]
    assert list(api.get_xdata()) == list(completed["API capacity"])
    assert list(api.get_ydata()) == list(completed["tip_length"])
    assert axes.yaxis_inverted()
    assert axes.get_xlabel() == "ultimate capacity (kN)" and axes.get_ylabel() == "pile penetration (m)"
