"""Inputs built without knowing the records: defaults and the profile by layers."""

import dataclasses
import os
import warnings

import pytest
import zirpo

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
PIPE24 = os.path.join(ROOT, "examples", "pipe24-sand-clay", "pipe24.inp")
HEADER = dict(version="0.1.0", folder="", input_name="pipe24.inp", output_name="pipe24.out",
              plot_name="pipe24.plt", time=__import__("datetime").datetime(2026, 1, 2, 3, 4, 5))


def pipe24_by_layers(**changes):
    """The pipe24 example as a profile by layers: dry sand over submerged clay."""
    ground = zirpo.Profile(units="English", water_table_depth=40.0, layers=[
        zirpo.Layer(top=0, bottom=40, soil=zirpo.SAND, unit_weight=120,
                    earth_pressure_coefficient=0.8, friction_angle=(30, 32),
                    bearing_capacity_factor=(20, 30), max_unit_friction=2000, max_unit_bearing=100000,
                    blow_count=(20, 30), tip_reference_movement=0.4, side_peak_movement=0.1,
                    residual_ratio=0.9),
        zirpo.Layer(top=40, bottom=100, soil=zirpo.CLAY, unit_weight=(112.4, 117.4),
                    earth_pressure_coefficient=0.8, undrained_shear_strength=(1000, 2500),
                    remolded_shear_strength=(800, 2000), yield_stress_ratio=1,
                    plasticity_index=20, tip_reference_movement=0.4, side_peak_movement=0.1,
                    residual_ratio=0.9),
    ])
    pile = zirpo.PipePile(outside_diameter=24, wall_thickness=0.75, embedded_length=80,
                          stick_up=5)
    options = dict(methods=["API"], print_interval=5, title=zirpo.read_input(PIPE24).titles.title,
                   designer="EXAMPLE DESIGNER", job_number="EXAMPLE-001")
    options.update(changes)
    return zirpo.build_input(ground, pile, **options)


def test_the_example_built_by_layers_gives_the_examples_report():
    built = pipe24_by_layers()
    with warnings.catch_warnings():
        warnings.simplefilter("error", zirpo.InputWarning)
        from_layers = zirpo.analyse(built, **HEADER)
    from_file = zirpo.analyse(PIPE24, **HEADER)
    assert from_layers.report == from_file.report
    assert from_layers.plot_data == from_file.plot_data


def test_the_water_table_splits_a_layer_into_a_pair_of_records_and_lightens_below():
    ground = zirpo.Profile(units="SI", water_table_depth=3.0, layers=[
        zirpo.Layer(0, 5, zirpo.SAND, unit_weight=19.0, friction_angle=32, blow_count=(10, 20)),
        zirpo.Layer(5, 30, zirpo.SILT, unit_weight=18.0, undrained_shear_strength=50, blow_count=8),
    ])
    records = ground.soil_records()
    assert [(r.depth, r.soil_type, round(r.effective_unit_weight, 2)) for r in records] == [
        (0, 1, 19.0), (3, 1, 19.0), (3, 1, 9.19), (5, 1, 9.19), (5, 3, 8.19), (30, 3, 8.19)]
    # The sand's blow count sits where a clay has its remolded strength; a
    # silt's is the tenth property; both interpolated at the water table.
    assert [r.remolded_shear_strength for r in records[:4]] == [10, 16, 16, 20]
    assert records[4].blow_count_or_yield_stress_ratio == 8
    assert all(r.lrfd_factor_friction == 1 and r.lrfd_factor_bearing == 1 for r in records)


def test_the_built_input_is_a_file_the_engine_reads_back_to_the_same_values():
    built = pipe24_by_layers(methods=["api", "FHWA", "Lambda"], load_transfer="FHWA",
                             tension=True, tz_depths=[10, 50])
    again = zirpo.read_input(built.to_text())
    assert again == built
    assert built.options.method_switches == [1, 0, 1, 1, 0, 0, 0, 0, 0]
    assert (built.options.load_transfer_method, built.options.loading_type) == (1, 1)
    assert (built.pile.inside_diameter, built.pile.total_length, built.pile.stickup_length) == (22.5, 85, 5)


@pytest.mark.parametrize("change, message", [
    (lambda g, p: g.layers.__setitem__(1, dataclasses.replace(g.layers[1], top=45)), "starts at 45"),
    (lambda g, p: g.layers.__setitem__(0, dataclasses.replace(g.layers[0], soil=1.5)), "SAND, CLAY or SILT"),
    (lambda g, p: setattr(g, "units", "metric"), '"English" or "SI"'),
    (lambda g, p: setattr(p, "inside_diameter", 20), "not both"),
])
def test_a_profile_or_pile_that_cannot_be_written_says_why(change, message):
    ground = zirpo.Profile(layers=[zirpo.Layer(0, 40, zirpo.SAND, unit_weight=120),
                                   zirpo.Layer(40, 100, zirpo.CLAY, unit_weight=110)])
    pile = zirpo.PipePile(outside_diameter=24, wall_thickness=0.5, embedded_length=60)
    change(ground, pile)
    with pytest.raises(ValueError, match=message):
        zirpo.build_input(ground, pile, ["API"])
    with pytest.raises(ValueError, match="no method 'Tomlinson'"):
        zirpo.build_input(zirpo.Profile(layers=[zirpo.Layer(0, 100, zirpo.SAND)]), pile,
                          ["Tomlinson"])


def test_records_built_field_by_field_mean_nothing_unsaid():
    # A user who says nothing of LRFD factors, limits or switches gets a full capacity.
    data = zirpo.read_input(PIPE24)
    data.soil = [zirpo.SoilRecord(depth=r.depth, soil_type=r.soil_type,
                                  earth_pressure_coefficient=r.earth_pressure_coefficient,
                                  effective_unit_weight=r.effective_unit_weight,
                                  friction_angle=r.friction_angle,
                                  undisturbed_shear_strength=r.undisturbed_shear_strength,
                                  remolded_shear_strength=r.remolded_shear_strength)
                 for r in data.soil]
    with warnings.catch_warnings():
        warnings.simplefilter("error", zirpo.InputWarning)
        result = zirpo.analyse(data)
    assert result.tip_capacity["API"] > 100
    assert (zirpo.Options().print_interval, zirpo.Pile().pile_type) == (1, 1)


def test_titles_come_back_unpadded_and_a_long_one_is_a_warning(tmp_path):
    assert zirpo.read_input(PIPE24).titles.designer == "EXAMPLE DESIGNER"
    data = zirpo.read_input(PIPE24)
    data.titles.title = "T" * 80
    with pytest.warns(zirpo.InputWarning, match="record 1 \\(title\\) has 80 characters"):
        text = data.to_text()
    path = tmp_path / "long.inp"
    path.write_text(text.replace("T" * 72, "T" * 80, 1))
    with pytest.warns(zirpo.InputWarning, match="long.inp, LINE 1, RECORD 1 \\(TITLE\\)") as read:
        assert zirpo.read_input(path).titles.title == "T" * 72
    # The analysis of the file says the same, in the same words.
    with pytest.warns(zirpo.InputWarning) as analysed:
        zirpo.analyse(path)
    assert [str(w.message) for w in read] == [str(w.message) for w in analysed]
    assert str(read[0].message) == (
        f"{path}, LINE 1, RECORD 1 (TITLE): THE TEXT RUNS ON PAST COLUMN 72 INSIDE A WORD "
        f"(\"TTTTTTTT\" IS NOT READ): THE ENGINE CUTS IT AT 72 CHARACTERS")


def test_a_long_title_is_warned_of_once():
    data = zirpo.read_input(PIPE24)
    data.titles.job_number = "J" * 80
    # Cut when written, with Python's warning; the engine reads 72 characters
    # and has nothing more to say.
    with warnings.catch_warnings(record=True) as heard:
        warnings.simplefilter("always")
        zirpo.analyse(data)
    assert [str(w.message) for w in heard] == [
        "record 3 (job_number) has 80 characters; only the first 72 are kept: " + repr("J" * 72)]


@pytest.mark.parametrize("lines, cut", [
    (["T" * 71 + "WORD GOES ON", "D" * 72, "J" * 72 + "8"], 2),   # records 1 and 3
    (["T" * 60 + "      record 1: title", "T" * 72 + " a note", "T" * 71 + " NOTE"], 0),  # notes
    (["\ufeff" + "É" * 40, "D" * 73 + "\r", "J"], 2),            # UTF-8 bytes, a byte-order mark, CR LF
], ids=["cut", "notes", "bytes"])
def test_reading_and_analysing_warn_of_the_same_titles(lines, cut):
    text = zirpo.read_input(PIPE24).to_text().split("\n")
    text[:3] = lines
    text = "\n".join(text)
    with warnings.catch_warnings(record=True) as read:
        warnings.simplefilter("always")
        zirpo.read_input(text)
    with warnings.catch_warnings(record=True) as analysed:
        warnings.simplefilter("always")
        zirpo.analyse(text)
    titles = [str(w.message) for w in analysed if ", RECORD 1 (" in str(w.message)
              or ", RECORD 2 (" in str(w.message) or ", RECORD 3 (" in str(w.message)]
    assert [str(w.message) for w in read] == titles
    assert len(titles) == cut

