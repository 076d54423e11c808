"""The exceptions of an analysis that did not complete."""

from __future__ import annotations


class ZirpoError(Exception):
    """An analysis that did not complete; the base of the three below.

    ``str(error)`` and ``error.message`` hold the engine's own message (for
    unreadable input it names the file and the record). ``report`` holds the
    report as far as the run wrote it, ``console`` what the run wrote to the
    console; both are empty for an input file that :func:`zirpo.read_input`
    could not read.
    """

    #: The run status: 1 stopped by an input check, 2 unreadable input,
    #: 3 internal failure.
    status: int = 0

    def __init__(self, message: str, *, report: str = "", console: str = "") -> None:
        super().__init__(message)
        self.message: str = message
        self.report: str = report
        self.console: str = console


class InputWarning(UserWarning):
    """A value the engine takes as given although the user may not mean it:
    a value far outside what a driven pile and its soil can have (often typed
    in another unit), a switch outside its documented values, numbers left
    unread on a record's line, an LRFD factor of 0 or below, or a method whose
    ultimate capacity at the tip is 0 or below in compression. The run goes
    on; the text names the record, the field and the unit expected (the newer
    ones also the file and the line). Warnings never change the report or the
    plot data.

    Issued by :func:`zirpo.analyse_many`, the text starts with the item's
    index (and its file name) and the attributes ``item`` (the index) and
    ``file`` (the input file's path, or None) say the same; both are None
    for the warnings of :func:`zirpo.analyse` and :func:`zirpo.read_input`."""

    item = None
    file = None


class InputCheckError(ZirpoError):
    """An input check stopped the run before the computation (status 1).

    The message says why, as the report does, and names the input data file
    on its last line (``INPUT DATA FILE: pile.inp``). ``report`` holds the
    partial report: the header, the input as far as it was echoed and the
    lines that say why the run stopped.
    """

    status = 1


class InputError(ZirpoError):
    """The input (or the CPT data) could not be read (status 2).

    The message names the file, the record and what was found, for example
    ``input.dat, record 5: ...``.
    """

    status = 2


class EngineError(ZirpoError):
    """An unexpected failure inside the engine (status 3)."""

    status = 3


_BY_STATUS = {1: InputCheckError, 2: InputError, 3: EngineError}


def error_of_status(status: int, message: str, report: str, console: str) -> ZirpoError:
    kind = _BY_STATUS.get(status, EngineError)
    return kind(message, report=report, console=console)
