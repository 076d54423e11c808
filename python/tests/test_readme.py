"""Every Python example of the README's Python section runs as written."""

import os
import re

import pytest

from conftest import ROOT


def python_section_examples():
    text = (ROOT / "README.md").read_text()
    start = text.index("## Using it from Python")
    end = text.index("\n## ", start + 1)
    return re.findall(r"```python\n(.*?)```", text[start:end], re.S)


def test_the_python_section_has_its_examples():
    assert len(python_section_examples()) >= 3


@pytest.mark.parametrize("number", range(len(python_section_examples())))
def test_a_readme_example_runs(number, monkeypatch, capsys):
    monkeypatch.chdir(ROOT)
    exec(compile("import zirpo\n" + python_section_examples()[number], f"README example {number}",
                 "exec"), {})
    assert capsys.readouterr().out.strip()  # each example prints what it shows
