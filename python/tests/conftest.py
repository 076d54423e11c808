"""Shared paths and helpers of the Python tests."""

import datetime
import math
import re
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
GOLDEN = ROOT / "tests" / "golden"
EXAMPLES = ROOT / "examples"

# Every golden case with an input file (a whole run), as "group/case".
GOLDEN_CASES = sorted(str(p.parent.relative_to(GOLDEN)) for p in GOLDEN.glob("*/*/input.dat"))

# The header the golden reports show: the time of SOURCE_DATE_EPOCH=1457186829
# in UTC, the names of the test's names.dat, the run folder written as {DIR}.
GOLDEN_HEADER = dict(version="2026.1", folder="{DIR}/", input_name="input.dat",
                     output_name="report.out", plot_name="plot.plt",
                     time=datetime.datetime(2016, 3, 5, 14, 7, 9))

# Every input file of the examples and the golden cases.
ALL_INPUTS = sorted([str(p.relative_to(ROOT)) for p in GOLDEN.glob("*/*/input.dat")] +
                    [str(p.relative_to(ROOT)) for p in EXAMPLES.glob("*/*.inp")])


def case_files(case):
    folder = GOLDEN / case
    return folder / "input.dat", folder / "cpt.dat"


_E_FIELD = re.compile(r"^-?0\.(\d+)E([+-]\d+)$")


def half_unit(token):
    """Half a unit in the last printed digit of a fixed or exponent field."""
    m = _E_FIELD.match(token)
    if m:
        return 0.5 * 10.0 ** (int(m.group(2)) - len(m.group(1)))
    decimals = len(token.split(".")[1]) if "." in token else 0
    return 0.5 * 10.0 ** -decimals


def assert_printed(value, token, what):
    """value, printed to the field's digits, gives token."""
    printed = float(token)
    tolerance = half_unit(token) * (1 + 1e-9) + 1e-300
    assert math.isfinite(value) and abs(value - printed) <= tolerance, \
        f"{what}: {value!r} does not print as {token}"


@pytest.fixture(scope="session")
def golden_header():
    return dict(GOLDEN_HEADER)
