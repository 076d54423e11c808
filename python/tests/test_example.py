"""The example study runs and draws its picture."""

import subprocess
import sys

from conftest import ROOT

SCRIPT = ROOT / "examples" / "python" / "sensitivity.py"


def test_sensitivity_study_draws_its_picture(tmp_path):
    picture = tmp_path / "study.png"
    run = subprocess.run([sys.executable, str(SCRIPT), str(picture)],
                         capture_output=True, text=True, timeout=240, stdin=subprocess.DEVNULL)
    assert run.returncode == 0, run.stderr
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert picture.stat().st_size > 20000
    # Capacity grows with the clay's strength and with the embedded length.
    rows = [line.split() for line in run.stdout.splitlines() if line.split()[0].lstrip("-").isdigit()]
    assert [int(r[0]) for r in rows] == [-30, -15, 0, 15, 30]
    capacities = [[float(v) for v in r[1:]] for r in rows]
    for row in capacities:
        assert row == sorted(row)
    for column in zip(*capacities):
        assert list(column) == sorted(column)
