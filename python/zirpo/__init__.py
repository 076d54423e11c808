"""zirpo: axial capacity and load settlement of single driven piles.

    import zirpo
    result = zirpo.analyse("examples/pipe24-sand-clay/pipe24.inp")
    result.tables["API"]          # a pandas DataFrame, one row per node
    result.save_page("pipe24.svg")   # the engine's picture page, as zirpo run --plots draws it

analyse(input, cpt=None, **header) -> Result
    one analysis in memory; input and cpt as a path, a text or an Input/Cpt.
analyse_many(items, workers=None, *, executor=None, keep="all", progress=None, **header) -> list
    many analyses on a thread pool (or any concurrent.futures executor: a process
    pool, a Dask cluster), in order; a failure is its exception, in its place.
Profile, Layer, PipePile, build_input(profile, pile, methods) -> Input
    an input from the ground's layers (SAND, CLAY, SILT), a water table and a pipe pile.
penetration_study(input, cpt=None, depths=None) -> DataFrame
    the capacity of the pile driven to each depth, every method, one row per depth.
plot_penetration(study, figure=None) -> matplotlib Figure
    a study drawn with matplotlib; Result.svg(penetration=study) draws it on the page.
Result.svg(), Result.html(), Result.save_page(path)
    the engine's picture page of a run (SVG, or HTML for a path ending in .html).
read_input(path_or_text) -> Input, read_cpt(path_or_text) -> Cpt
    the files as named values, read by the engine's reader; .to_text() writes them.
InputCheckError (status 1), InputError (status 2), EngineError (status 3)
    an analysis that did not complete, with the engine's message.
InputWarning
    a value taken as given that the user may not mean (Python warnings).
"""

from ._errors import EngineError, InputCheckError, InputError, InputWarning, ZirpoError
from ._input import (Cpt, CptPoint, Input, Options, Pile, SectionPoint, SoilRecord, Titles,
                     read_cpt, read_input)
from ._result import METHOD_NAMES, Message, Result, Summary, Units
from ._profile import CLAY, SAND, SILT, Layer, PipePile, Profile, build_input
from ._analysis import analyse, analyse_many
from ._penetration import penetration_study, plot_penetration
from ._zirpo import version as _engine_version

#: The engine's version.
__version__: str = _engine_version()

__all__ = [
    "analyse", "analyse_many", "penetration_study", "plot_penetration", "read_input", "read_cpt",
    "Result", "Summary", "Units", "Message", "METHOD_NAMES",
    "Profile", "Layer", "PipePile", "build_input", "SAND", "CLAY", "SILT",
    "Input", "Titles", "Pile", "Options", "SoilRecord", "SectionPoint", "Cpt", "CptPoint",
    "ZirpoError", "InputError", "InputCheckError", "EngineError", "InputWarning",
]
