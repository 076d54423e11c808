"""A Python front end's view of libzirpo.so, through ctypes.

    ctypes_host.py LIBRARY CASE_FOLDER [unittest arguments, e.g. a test class]

CASE_FOLDER holds a valid case (names.dat naming report.out and plot.plt) whose
input data file has decimal points. Every run works on a copy of it in a
temporary folder. Exits 77 when every test selected was skipped (a missing
locale), so that CTest reports the test as skipped; with the environment
variable CI set to true (a CI machine, where .ci/run generates the locale) a
missing locale fails the test instead.
"""

import ctypes
import locale
import os
import shutil
import sys
import tempfile
import unittest

LIBRARY = None
CASE = None
REPORT = "report.out"
PLOT = "plot.plt"
PATH_LINE_LABEL = b"Path to file locations"
GERMAN = "de_DE.UTF-8"


def running_in_ci():
    """True when CI is "true" (any case) or "1", as CI services set it."""
    return os.environ.get("CI", "").lower() in ("true", "1")


def load_library():
    library = ctypes.CDLL(LIBRARY)
    entry = library.IZIRPO
    entry.restype = ctypes.c_int32
    entry.argtypes = [ctypes.c_int32]
    return entry


def masked(report):
    """The report's lines, the path line (it names the run folder) blanked."""
    return [b"<path line>" if PATH_LINE_LABEL in line else line
            for line in report.split(b"\n")]


class RunFolder:
    """A fresh copy of the case; the working directory while in use."""

    def __enter__(self):
        self.base = tempfile.mkdtemp(prefix="zirpo-ctypes-host-")
        self.path = os.path.join(self.base, "case")
        shutil.copytree(CASE, self.path)
        self.home = os.getcwd()
        os.chdir(self.path)
        return self

    def __exit__(self, *exc):
        os.chdir(self.home)
        shutil.rmtree(self.base, ignore_errors=True)
        return False

    def read(self, name):
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()


def run_case(izirpo):
    """Runs the case in a fresh folder; returns the status and the report."""
    with RunFolder() as folder:
        status = izirpo(1)
        report = folder.read(REPORT) if os.path.exists(REPORT) else None
        plot_written = os.path.exists(PLOT)
    return status, report, plot_written


class EntryPointTest(unittest.TestCase):
    def setUp(self):
        self.izirpo = load_library()

    def test_other_modes_return_1_and_write_nothing(self):
        with RunFolder() as folder:
            before = sorted(os.listdir(folder.path))
            for mode in (0, 2, -1):
                self.assertEqual(self.izirpo(mode), 1, "mode %d" % mode)
                self.assertEqual(sorted(os.listdir(folder.path)), before, "mode %d" % mode)

    def test_valid_case_completes(self):
        status, report, plot_written = run_case(self.izirpo)
        self.assertEqual(status, 0)
        self.assertIsNotNone(report, "no report written")
        self.assertTrue(plot_written, "no plot file written")
        self.assertIn(b"Name of input data file     : input.dat", report)

    def test_unreadable_input_ends_with_status_2(self):
        # The library throws and catches internally: the host sees a status
        # and a report that says what could not be read.
        with RunFolder() as folder:
            with open(os.path.join(folder.path, "input.dat"), "w") as f:
                f.write("TITLE\nDESIGNER\nJOB\n1 five 4 0\n")
            status = self.izirpo(1)
            report = folder.read(REPORT)
        self.assertEqual(status, 2)
        self.assertIn(b"THE INPUT CANNOT BE READ", report)

    def test_runs_repeat_in_one_process(self):
        first = run_case(self.izirpo)
        second = run_case(self.izirpo)
        self.assertEqual((first[0], second[0]), (0, 0))
        self.assertEqual(masked(first[1]), masked(second[1]))


class LocaleTest(unittest.TestCase):
    """A host that switches the C library to a German locale (decimal comma)
    must get the same report as under the "C" locale."""

    def setUp(self):
        self.izirpo = load_library()
        self.saved = locale.setlocale(locale.LC_ALL)
        try:
            locale.setlocale(locale.LC_ALL, GERMAN)
        except locale.Error:
            if running_in_ci():
                self.fail("locale %s is not installed, and CI=true" % GERMAN)
            self.skipTest("locale %s is not installed" % GERMAN)
        locale.setlocale(locale.LC_ALL, self.saved)

    def tearDown(self):
        locale.setlocale(locale.LC_ALL, self.saved)

    def test_report_is_the_same_under_a_decimal_comma_locale(self):
        locale.setlocale(locale.LC_ALL, "C")
        c_status, c_report, _ = run_case(self.izirpo)
        self.assertEqual(c_status, 0, "the run under the C locale did not complete")

        locale.setlocale(locale.LC_ALL, GERMAN)
        # The process really has a decimal comma now.
        self.assertEqual(locale.localeconv()["decimal_point"], ",")
        de_status, de_report, de_plot = run_case(self.izirpo)
        self.assertEqual(de_status, 0, "the run under %s did not complete" % GERMAN)
        self.assertTrue(de_plot, "no plot file written under %s" % GERMAN)
        self.assertIsNotNone(de_report)
        self.assertEqual(masked(c_report), masked(de_report))

        # And the locale is back to the host's choice, untouched by the library.
        self.assertEqual(locale.localeconv()["decimal_point"], ",")


def main():
    global LIBRARY, CASE
    if len(sys.argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    LIBRARY = os.path.abspath(sys.argv[1])
    CASE = os.path.abspath(sys.argv[2])
    # Nothing here answers the console: a run that asks meets end of input.
    null = os.open(os.devnull, os.O_RDONLY)
    os.dup2(null, 0)
    os.close(null)
    os.environ.setdefault("SOURCE_DATE_EPOCH", "1457186829")
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False, verbosity=2)
    result = program.result
    if not result.wasSuccessful():
        return 1
    if result.testsRun > 0 and len(result.skipped) == result.testsRun:
        return 77
    return 0


if __name__ == "__main__":
    sys.exit(main())
