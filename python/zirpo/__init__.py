"""zirpo: axial capacity and load settlement of single driven piles.

    import zirpo
    result = zirpo.analyse("examples/pipe24-sand-clay/pipe24.inp")
    result.tables["API"]          # a pandas DataFrame, one row per node

analyse(input, cpt=None, **header) -> Result
    one analysis in memory; input and cpt as a path, a text or an Input/Cpt.
analyse_many(items, workers=None, **header) -> list
    many analyses on a thread pool, in order; a failure is its exception.
penetration_study(input, cpt=None, depths=None) -> DataFrame
    the capacity of the pile driven to each depth, every method, one row per depth.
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
from ._result import METHOD_NAMES, Message, Result, Units
from ._analysis import analyse, analyse_many
from ._penetration import penetration_study
from ._zirpo import version as _engine_version

#: The engine's version.
__version__: str = _engine_version()

__all__ = [
    "analyse", "analyse_many", "penetration_study", "read_input", "read_cpt",
    "Result", "Units", "Message", "METHOD_NAMES",
    "Input", "Titles", "Pile", "Options", "SoilRecord", "SectionPoint", "Cpt", "CptPoint",
    "ZirpoError", "InputError", "InputCheckError", "EngineError", "InputWarning",
]
