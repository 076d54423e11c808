"""Builds zirpo._zirpo: the binding and the engine's own sources, compiled in.

The engine is compiled as the CMake build compiles it: C++17, and never a
fused multiply-add (-ffp-contract=off), so the printed last digits are the
same as those of the library and the zirpo command.
"""
import os
import re
from pathlib import Path

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension
from setuptools import setup

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent  # the repository: src/ and include/ of the engine


def engine_version() -> str:
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(zirpo VERSION ([0-9.]+)", text).group(1)


VERSION = engine_version()
# Every engine source but the C entry point of the shared library. setuptools
# wants paths relative to this folder.
ENGINE_SOURCES = sorted(
    os.path.relpath(p, HERE) for p in (ROOT / "src").rglob("*.cpp") if p.name != "Entry.cpp")

ParallelCompile("ZIRPO_BUILD_JOBS").install()

setup(
    version=VERSION,
    ext_modules=[
        Pybind11Extension(
            "zirpo._zirpo",
            ["src/binding.cpp"] + ENGINE_SOURCES,
            include_dirs=[str(ROOT / "src"), str(ROOT / "include")],
            define_macros=[("ZIRPO_VERSION_TEXT", f'"{VERSION}"')],
            extra_compile_args=["-ffp-contract=off"],
            cxx_std=17,
        )
    ],
)
