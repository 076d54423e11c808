"""Sensitivity of the API RP-2A capacity of the English example pile
(examples/pipe24-sand-clay) to the clay's undrained shear strength and to the
embedded length.

The clay's undisturbed and remolded shear strengths are scaled together from
-30 % to +30 %, the embedded length is set to 60, 75 and 90 ft (the stickup
stays); the fifteen analyses run on a thread pool. The picture shows capacity
against penetration, one panel per embedded length, one line per strength.

    python3 examples/python/sensitivity.py [picture.png]
"""

import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import pandas as pd  # noqa: E402

import zirpo  # noqa: E402

HERE = Path(__file__).resolve().parent
EXAMPLE = HERE.parent / "pipe24-sand-clay"
STRENGTH_FACTORS = [0.70, 0.85, 1.00, 1.15, 1.30]
EMBEDDED_LENGTHS = [60.0, 75.0, 90.0]  # ft below ground


def case(base: zirpo.Input, factor: float, embedded: float) -> zirpo.Input:
    data = base.copy()
    for layer in data.soil:
        if layer.soil_type == 2:  # clay
            layer.undisturbed_shear_strength *= factor
            layer.remolded_shear_strength *= factor
    data.pile.total_length = embedded + data.pile.stickup_length
    return data


def main(picture: Path) -> None:
    base = zirpo.read_input(EXAMPLE / "pipe24.inp")
    cases = [(f, z) for z in EMBEDDED_LENGTHS for f in STRENGTH_FACTORS]
    results = zirpo.analyse_many(
        [(case(base, f, z), EXAMPLE / "pipe24.cpt") for f, z in cases])
    for (f, z), result in zip(cases, results):
        if isinstance(result, Exception):
            raise SystemExit(f"strength x{f:.2f}, embedded {z:g} ft: {result}")

    summary = pd.DataFrame(
        [(z, round((f - 1) * 100), r.tip_capacity["API"]) for (f, z), r in zip(cases, results)],
        columns=["embedded length (ft)", "clay strength change (%)", "API capacity (kip)"])
    print(summary.pivot(index="clay strength change (%)", columns="embedded length (ft)",
                        values="API capacity (kip)").round(1).to_string())

    fig, axes = plt.subplots(1, len(EMBEDDED_LENGTHS), figsize=(11, 5.5), sharey=True)
    colours = plt.cm.viridis([i / (len(STRENGTH_FACTORS) - 1) for i in range(len(STRENGTH_FACTORS))])
    for ax, z in zip(axes, EMBEDDED_LENGTHS):
        for colour, f in zip(colours, STRENGTH_FACTORS):
            df = results[cases.index((f, z))].tables["API"]
            ax.plot(df["capacity"], df["length"], color=colour, label=f"su {f - 1:+.0%}")
        ax.set_title(f"embedded length {z:g} ft")
        ax.set_xlabel(f"ultimate capacity, API RP-2A ({results[0].units.force})")
        ax.grid(True, linewidth=0.5, alpha=0.5)
    axes[0].set_ylabel(f"penetration ({results[0].units.length})")
    axes[0].invert_yaxis()
    axes[-1].legend(title="clay strength", loc="lower left")
    fig.suptitle("24 in open-ended pipe, sand over clay: capacity against penetration")
    fig.tight_layout()
    fig.savefig(picture, dpi=90)
    print(f"picture: {picture}")


if __name__ == "__main__":
    main(Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "sensitivity.png")
