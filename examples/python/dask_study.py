"""A design study of 1000 cases on a Dask cluster, checked against threads.

A 24 in open-ended steel pipe in dry sand over submerged clay, built by
layers (no records written by hand); the grid varies the embedded length (10
values, 50 to 95 ft), the clay's undrained shear strength (10 factors) and the
water table depth (10 depths, 0 to 36 ft). Each case keeps only its summary:
the API RP-2A capacity at the tip and the load-settlement curve. The same
study runs on threads, and the two must agree to the last bit. Input warnings
are errors here: a case that warns is a failure in its place, the others
complete.

    python3 examples/python/dask_study.py                  # a LocalCluster of 2 processes
    python3 examples/python/dask_study.py tcp://host:8786  # a running Dask scheduler

Dask starts its worker processes by importing this file, hence the guard at
the bottom: a study run on a process cluster must live in a file like this.
"""

import itertools
import sys
import warnings

import zirpo

EMBEDDED_LENGTHS = [50.0 + 5.0 * k for k in range(10)]    # ft below ground
STRENGTH_FACTORS = [0.55 + 0.1 * k for k in range(10)]    # on the clay's su
WATER_TABLE_DEPTHS = [4.0 * k for k in range(10)]         # ft below ground


def case(embedded_length: float, strength_factor: float, water_table_depth: float) -> zirpo.Input:
    ground = zirpo.Profile(units="English", water_table_depth=water_table_depth, layers=[
        zirpo.Layer(top=0, bottom=40, soil=zirpo.SAND, unit_weight=120,  # pcf, total
                    earth_pressure_coefficient=0.8, friction_angle=(30, 32),  # degrees
                    bearing_capacity_factor=(20, 30), blow_count=(20, 30),
                    max_unit_friction=2000, max_unit_bearing=100000),  # psf
        zirpo.Layer(top=40, bottom=120, soil=zirpo.CLAY, unit_weight=(112.4, 117.4),
                    undrained_shear_strength=(1000 * strength_factor, 2500 * strength_factor),
                    remolded_shear_strength=(800 * strength_factor, 2000 * strength_factor),
                    yield_stress_ratio=1, plasticity_index=20),  # psf, -, %
    ])
    pile = zirpo.PipePile(outside_diameter=24, wall_thickness=0.75,  # in
                          embedded_length=embedded_length, stick_up=5)  # ft
    return zirpo.build_input(ground, pile, methods=["API"],
                             title=f"L {embedded_length:g} FT, SU x {strength_factor:.2f}, "
                                   f"WT {water_table_depth:g} FT")


def main(scheduler: str = "") -> None:
    from distributed import Client, LocalCluster

    grid = list(itertools.product(EMBEDDED_LENGTHS, STRENGTH_FACTORS, WATER_TABLE_DEPTHS))
    cases = [case(*values) for values in grid]
    warnings.simplefilter("error", zirpo.InputWarning)

    if scheduler:
        client = Client(scheduler)
    else:
        client = Client(LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                     dashboard_address=None))
    with client:
        on_cluster = zirpo.analyse_many(cases, executor=client.get_executor(), keep="summary",
                                        progress=True)
    on_threads = zirpo.analyse_many(cases, keep="summary")

    failures = [(grid[i], r) for i, r in enumerate(on_cluster) if isinstance(r, Exception)]
    assert on_cluster == on_threads, "the cluster and the threads disagree"
    print(f"{len(cases)} cases, {len(failures)} failed, cluster and threads identical")
    for values, failure in failures[:5]:
        print("  failed:", values, type(failure).__name__, str(failure)[:100])
    # API capacity at the tip (kip) against embedded length, water table at 20 ft.
    print("  L (ft)  " + "  ".join(f"su x{f:.2f}" for f in STRENGTH_FACTORS[::3]))
    for length in EMBEDDED_LENGTHS[::3]:
        row = [on_cluster[grid.index((length, f, 20.0))] for f in STRENGTH_FACTORS[::3]]
        print(f"  {length:6.1f}  " + "  ".join(f"{r.tip_capacity['API']:8.1f}" for r in row))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "")
