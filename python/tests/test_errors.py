"""Runs that do not complete raise with the engine's own message; arguments of
the wrong type raise TypeError with a plain sentence."""

import re

import pytest

import zirpo
from conftest import EXAMPLES, ROOT

EXAMPLE = EXAMPLES / "pipe24-sand-clay" / "pipe24.inp"
HOSTS = ROOT / "tests" / "hosts" / "data"


def example_text(old="", new=""):
    text = EXAMPLE.read_text()
    assert old in text
    return text.replace(old, new, 1)


def test_unreadable_input_names_file_record_and_value():
    text = example_text("0 0 24 22.5 29000000", "0 0 24 x22.5 29000000")
    with pytest.raises(zirpo.InputError) as caught:
        zirpo.analyse(text)
    error = caught.value
    assert error.status == 2
    assert str(error) == error.message == (
        "COMPUTATION DOES NOT PROCEED BECAUSE THE INPUT CANNOT BE READ:\n"
        'input.dat, line 5, record 5, value 4: "x22.5" is not a real number')
    assert error.message.splitlines()[1] in error.report


def test_unreadable_input_file_is_named_by_its_path():
    path = HOSTS / "pipe_unreadable" / "input.dat"
    with pytest.raises(zirpo.InputError, match=f"^COMPUTATION DOES NOT PROCEED.*\n{path}, line 5"):
        zirpo.analyse(path)


def test_unreadable_cpt_data():
    with pytest.raises(zirpo.InputError) as caught:
        zirpo.analyse(EXAMPLE, "12\n")
    assert caught.value.message.endswith(
        "cpt.dat: the file ends before record 1 is complete (value 2 of 2)")


def test_read_input_raises_the_readers_message():
    with pytest.raises(zirpo.InputError) as caught:
        zirpo.read_input(example_text("0 0 24 22.5 29000000", "0 0 24 x22.5 29000000"))
    assert str(caught.value) == 'input.dat, line 5, record 5, value 4: "x22.5" is not a real number'
    assert caught.value.report == ""


def test_stopped_by_a_check_keeps_the_partial_report():
    with pytest.raises(zirpo.InputCheckError) as caught:
        zirpo.analyse(HOSTS / "pipe_too_shallow" / "input.dat")
    error = caught.value
    assert error.status == 1
    assert str(error) == (
        "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   50.00 FT.\n"
        "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      64.00 FT.\n"
        f"INPUT DATA FILE: {HOSTS / 'pipe_too_shallow' / 'input.dat'}")
    assert "Time and Date of Analysis" in error.report
    assert error.report.rstrip().endswith("TWO TIMES THE PILE DIAMETER      64.00 FT.")
    assert isinstance(error, zirpo.ZirpoError)


def test_internal_failure_raises_engine_error(monkeypatch):
    # The engine ends with status 3 only on a fault of its own; the package's
    # part is to raise it with the engine's message and report.
    class Failed:
        status = 3
        message = "COMPUTATION STOPPED BY AN INTERNAL ERROR: vector"
        report = "header\\n\\n\\n          COMPUTATION STOPPED BY AN INTERNAL ERROR: vector\\n"
        console = ""

        def warnings(self):
            return []

    monkeypatch.setattr(zirpo._analysis._zirpo, "analyse", lambda *args: Failed())
    with pytest.raises(zirpo.EngineError) as caught:
        zirpo.analyse(EXAMPLE)
    assert caught.value.status == 3
    assert str(caught.value) == Failed.message and caught.value.report == Failed.report


def test_missing_file_raises_file_not_found(tmp_path):
    with pytest.raises(FileNotFoundError):
        zirpo.analyse(tmp_path / "missing.inp")


@pytest.mark.parametrize("call, sentence", [
    (lambda: zirpo.analyse(12), re.escape(
        "input must be a path (str or os.PathLike), the text of a file (a str with line breaks) "
        "or a zirpo.Input, not int")),
    (lambda: zirpo.analyse(b"1\n2\n"), "input must be a path .* not bytes"),
    (lambda: zirpo.analyse(EXAMPLE, 3.5), "cpt must be a path .* not float"),
    (lambda: zirpo.analyse(EXAMPLE, time="now"), "time must be a datetime.datetime, not str"),
    (lambda: zirpo.analyse(EXAMPLE, version=2), "version must be a str, not int"),
    (lambda: zirpo.analyse_many([EXAMPLE], workers="2"), "workers must be an integer, not str"),
    (lambda: zirpo.analyse_many([EXAMPLE], colour="red"), "unexpected keyword argument 'colour'"),
    (lambda: zirpo.read_input(None), "path_or_text must be a path .* not NoneType"),
])
def test_wrong_argument_types_say_what_to_pass(call, sentence):
    with pytest.raises(TypeError, match=sentence):
        call()


def test_a_field_of_the_wrong_type_is_named():
    data = zirpo.read_input(EXAMPLE)
    data.soil[2].undisturbed_shear_strength = "1000"
    with pytest.raises(TypeError, match=r"^soil\[2\]\.undisturbed_shear_strength must be a number, not str$"):
        data.to_text()
    data = zirpo.read_input(EXAMPLE)
    data.options.print_interval = 2.5
    with pytest.raises(TypeError, match=r"^options\.print_interval must be an integer, not float$"):
        zirpo.analyse(data)


def test_implausible_values_warn_and_the_run_goes_on():
    # A modulus typed in ksi where psi are read: the run completes, the report
    # is the one the value gives, and Python hears of it.
    text = example_text("0 0 24 22.5 29000000", "0 0 24 22.5 29000")
    with pytest.warns(zirpo.InputWarning, match="MODULUS OF ELASTICITY.*PSI") as heard:
        result = zirpo.analyse(text)
    assert [str(w.message) for w in heard] == result.warnings
    assert "WARNING: " + result.warnings[0] in result._outcome.console
    assert result.warnings[0] not in result.report


def test_no_warning_for_a_plausible_input(recwarn):
    assert zirpo.analyse(EXAMPLE).warnings == []
    assert not [w for w in recwarn if issubclass(w.category, zirpo.InputWarning)]
