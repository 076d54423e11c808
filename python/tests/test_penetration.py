"""penetration_study: each depth equals a separate analysis of the input with
its total length typed in, exactly, for every method; refused depths keep
their place with the engine's message; the printed nodes are the default."""

import math
import warnings

import pytest

import zirpo
from conftest import EXAMPLES, GOLDEN


def with_total_length(text, total):
    """The input text with record 5's total pile length (its sixth value) typed as total."""
    lines = text.split("\n")
    values = lines[4].split()
    values[5] = total
    lines[4] = " ".join(values)
    return "\n".join(lines)


def separate_run(text, cpt, total):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", zirpo.InputWarning)
        return zirpo.analyse(with_total_length(text, total), cpt)


ALL_METHODS = GOLDEN / "echo" / "a_open_pipe_all_methods"
CASES = [
    # nine methods, 5 ft stickup; 20.5 ft ends at the node of 20 ft
    (ALL_METHODS / "input.dat", ALL_METHODS / "cpt.dat", [(20.0, "25"), (20.5, "25.5"), (55.0, "60")]),
    # API and the cone methods in SI, 1 m stickup, lines with comments after the values
    (EXAMPLES / "pile610-si" / "pile610.inp", EXAMPLES / "pile610-si" / "pile610.cpt",
     [(12.0, "13"), (20.5, "21.5"), (29.0, "30")]),
    # tension
    (GOLDEN / "cone" / "english-tension" / "input.dat", GOLDEN / "cone" / "english-tension" / "cpt.dat",
     [(9.0, "9"), (20.0, "20")]),
]


@pytest.mark.parametrize("input_path, cpt_path, lengths", CASES,
                         ids=[c[0].parent.name for c in CASES])
def test_each_depth_equals_a_separate_run(input_path, cpt_path, lengths):
    text = input_path.read_text()
    cpt = cpt_path.read_text()
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", zirpo.InputWarning)
        study = zirpo.penetration_study(input_path, cpt_path, [depth for depth, _ in lengths])
    assert list(study["depth"]) == [depth for depth, _ in lengths]
    assert list(study["status"]) == [0] * len(lengths)
    assert list(study["message"]) == [""] * len(lengths)
    for row, (depth, total) in enumerate(lengths):
        result = separate_run(text, cpt, total)
        assert list(result.tables) == study.attrs["methods"]
        for name, table in result.tables.items():
            tip = table.iloc[-1]
            end = "self_weight" if table.attrs["loading"] == "tension" else "end_bearing"
            assert study["tip_length"][row] == tip["length"]
            assert study["tip_depth"][row] == tip["depth"]
            # Exactly the same doubles: the printed rows are the same bytes.
            for key in ("side_resistance", end, "capacity"):
                assert study[f"{name} {key}"][row] == tip[key], (total, name, key)


def test_columns_are_named_alike_in_both_unit_systems_and_units_say_the_unit():
    study = zirpo.penetration_study(EXAMPLES / "pile610-si" / "pile610.inp",
                                    EXAMPLES / "pile610-si" / "pile610.cpt", [10, 20])
    assert list(study.columns[:5]) == ["depth", "status", "message", "tip_length", "tip_depth"]
    assert list(study.columns[5:8]) == ["API side_resistance", "API end_bearing", "API capacity"]
    assert study.attrs["methods"] == ["API", "NGI", "ICP", "Fugro", "UWA"]
    assert (study.attrs["units"]["depth"], study.attrs["units"]["Fugro capacity"]) == ("m", "kN")
    assert study.attrs["units"]["status"] is None
    english = zirpo.penetration_study(EXAMPLES / "pipe24-sand-clay" / "pipe24.inp", None, [60])
    assert list(english.columns[:8]) == list(study.columns[:8])
    assert (english.attrs["units"]["depth"], english.attrs["units"]["API capacity"]) == ("ft", "kip")
    tension = zirpo.penetration_study(GOLDEN / "cone" / "english-tension" / "input.dat", None, [12])
    assert "API self_weight" in tension.columns


def test_default_depths_are_the_printed_nodes_below_the_ground():
    path = EXAMPLES / "pipe24-sand-clay" / "pipe24.inp"
    table = next(iter(zirpo.analyse(path).tables.values()))
    printed = table[table["printed"]]["length"]
    expected = [length for length in printed if length > 0]
    study = zirpo.penetration_study(path)
    assert list(study["depth"]) == expected
    assert (study["status"] == 0).all()
    # The last is the pile as given.
    assert study["API capacity"].iloc[-1] == zirpo.analyse(path).tip_capacity["API"]


def test_refused_depths_keep_their_place_with_the_engines_message():
    path = GOLDEN / "cone" / "si-closed" / "input.dat"  # 12 m of soil
    cpt = GOLDEN / "cone" / "si-closed" / "cpt.dat"
    study = zirpo.penetration_study(path, cpt, [5, 0, 30, 8])
    assert list(study["status"]) == [0, 1, 1, 0]
    text = path.read_text()
    for row, total in ((1, "0"), (2, "30")):
        with pytest.raises(zirpo.InputCheckError) as refused:
            separate_run(text, cpt.read_text(), total)
        # The same stop; its last line names the input file, here the path
        # the study read against the separate run's text.
        study_lines = study["message"][row].split("\n")
        assert study_lines[:-1] == refused.value.message.split("\n")[:-1]
        assert study_lines[-1] == "INPUT DATA FILE: " + str(path)
        assert math.isnan(study["API capacity"][row])
        assert math.isnan(study["tip_length"][row])
    assert study["message"][0] == ""


def test_input_that_cannot_be_studied_raises():
    with pytest.raises(zirpo.InputError, match="input.dat"):
        zirpo.penetration_study(GOLDEN.parent / "hosts" / "data" / "pipe_unreadable" / "input.dat")
    shallow = GOLDEN.parent / "hosts" / "data" / "pipe_too_shallow" / "input.dat"
    with pytest.raises(zirpo.InputCheckError):
        zirpo.penetration_study(shallow)  # no printed nodes of a refused run
    with pytest.raises(TypeError, match=r"depths\[1\]"):
        zirpo.penetration_study(EXAMPLES / "pipe24-sand-clay" / "pipe24.inp", None, [10, "20"])


def test_warnings_of_the_input_are_issued_once():
    text = (EXAMPLES / "pipe24-sand-clay" / "pipe24.inp").read_text()
    lines = text.split("\n")
    values = lines[4].split()
    values[2] = "610"  # an outside diameter in mm in an English file
    lines[4] = " ".join(values)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        study = zirpo.penetration_study("\n".join(lines), None, [40, 60, 80])
    given = [str(w.message) for w in caught if issubclass(w.category, zirpo.InputWarning)]
    assert given and len(given) == len(set(given))
    assert all(study.attrs["warnings"][row] for row in range(3))
