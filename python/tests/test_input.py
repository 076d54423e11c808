"""The input file as named values: the round trip through to_text for every
example and golden input, and the three ways to pass an input agree."""

import dataclasses
import time

import pandas as pd
import pytest

import zirpo
from conftest import ALL_INPUTS, EXAMPLES, GOLDEN_CASES, GOLDEN_HEADER, ROOT, case_files

EXAMPLE = EXAMPLES / "pipe24-sand-clay" / "pipe24.inp"


@pytest.mark.parametrize("name", ALL_INPUTS)
def test_round_trip_gives_the_same_values_and_the_same_text(name):
    data = zirpo.read_input(ROOT / name)
    text = data.to_text()
    again = zirpo.read_input(text)
    assert again == data
    assert again.to_text() == text


@pytest.mark.parametrize("name", [str(p.relative_to(ROOT)) for p in ROOT.glob("tests/golden/*/*/cpt.dat")]
                         + [str(p.relative_to(ROOT)) for p in EXAMPLES.glob("*/*.cpt")])
def test_cpt_round_trip(name):
    cpt = zirpo.read_cpt(ROOT / name)
    assert zirpo.read_cpt(cpt.to_text()) == cpt


def test_every_field_is_named():
    data = zirpo.read_input(EXAMPLE)
    assert data.titles.title.startswith("24 IN OPEN-ENDED STEEL PIPE PILE")
    assert (data.unit_system, len(data.soil), data.pile.outside_diameter) == (1, 4, 24.0)
    assert (data.pile.inside_diameter, data.pile.total_length, data.pile.stickup_length) == (22.5, 85.0, 5.0)
    assert data.options.method_switches == [0, 0, 0, 1, 0, 0, 0, 0, 0]
    assert data.options.load_transfer_method == 4 and data.options.loading_type == 2
    clay = data.soil[2]
    assert (clay.depth, clay.soil_type, clay.undisturbed_shear_strength,
            clay.remolded_shear_strength, clay.plasticity_index) == (40.0, 2.0, 1000.0, 800.0, 20.0)
    assert [f.name for f in dataclasses.fields(zirpo.SoilRecord)][:3] == [
        "depth", "soil_type", "earth_pressure_coefficient"]


@pytest.mark.parametrize("case", GOLDEN_CASES)
def test_path_text_and_input_give_the_same_result(case):
    input_path, cpt_path = case_files(case)
    by_path = zirpo.analyse(input_path, cpt_path, **GOLDEN_HEADER)
    by_text = zirpo.analyse(input_path.read_text(), cpt_path.read_text(), **GOLDEN_HEADER)
    by_input = zirpo.analyse(zirpo.read_input(input_path), zirpo.read_cpt(cpt_path), **GOLDEN_HEADER)
    for other in (by_text, by_input):
        assert other.report == by_path.report
        assert other.plot_data == by_path.plot_data
        assert list(other.tables) == list(by_path.tables)
        for method, df in by_path.tables.items():
            pd.testing.assert_frame_equal(other.tables[method], df)
        pd.testing.assert_frame_equal(other.load_settlement, by_path.load_settlement)
        pd.testing.assert_frame_equal(other.load_distribution, by_path.load_distribution)


def test_a_changed_field_reaches_the_analysis():
    data = zirpo.read_input(EXAMPLE)
    base = zirpo.analyse(data).tip_capacity["API"]
    stronger = data.copy()
    for layer in stronger.soil:
        if layer.soil_type == 2:
            layer.undisturbed_shear_strength *= 1.3
    assert data.soil[2].undisturbed_shear_strength == 1000.0
    assert zirpo.analyse(stronger).tip_capacity["API"] > base
    shorter = data.copy()
    shorter.pile.total_length -= 20
    df = zirpo.analyse(shorter).tables["API"]
    assert df["length"].iloc[-1] == pytest.approx(60.0)


def test_header_defaults_name_the_file():
    result = zirpo.analyse(EXAMPLE)
    assert f"Path to file locations      : {EXAMPLE.parent}/\n" in result.report
    assert "Name of input data file     : pipe24.inp\n" in result.report
    text = zirpo.analyse(EXAMPLE.read_text())
    assert "Name of input data file     : input.dat\n" in text.report


def test_source_date_epoch_stands_for_the_time_as_for_the_command(monkeypatch):
    input_path, cpt_path = case_files("api/english-small")
    header = {k: v for k, v in GOLDEN_HEADER.items() if k != "time"}
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "1457186829")
    monkeypatch.setenv("TZ", "UTC")
    time.tzset()
    try:
        report = zirpo.analyse(input_path, cpt_path, **header).report
    finally:
        monkeypatch.undo()
        time.tzset()
    assert report == (input_path.parent / "expected.out").read_text()


def test_source_date_epoch_that_is_no_date_is_ignored_with_a_warning(monkeypatch):
    # As for the command: the clock gives the date, never "January 00, ****".
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "99999999999999999")
    with pytest.warns(UserWarning, match="SOURCE_DATE_EPOCH .* IS NOT A DATE"):
        report = zirpo.analyse(EXAMPLE).report
    date = next(line for line in report.splitlines() if line.strip().startswith("Date:"))
    assert "****" not in date
    assert str(time.localtime().tm_year) in date
