"""Pictures from Python: Result.plot() with matplotlib."""

from conftest import EXAMPLES
import zirpo


def test_plot_draws_capacity_against_depth_and_the_load_settlement_curve():
    result = zirpo.analyse(EXAMPLES / "pile610-si" / "pile610.inp",
                           EXAMPLES / "pile610-si" / "pile610.cpt")
    figure = result.plot()
    capacity, settlement = figure.axes
    assert [line.get_label() for line in capacity.get_lines()] == list(result.tables)
    api = result.tables["API"]
    assert list(capacity.get_lines()[0].get_ydata()) == list(api["depth"])
    assert capacity.yaxis_inverted() and settlement.yaxis_inverted()
    # SI movements drawn in mm, as the command's pictures draw them.
    assert settlement.get_ylabel() == "movement of the pile head (mm)"
    assert list(settlement.get_lines()[0].get_ydata()) == list(
        result.load_settlement["head_movement"] * 1000)
