#!/usr/bin/env bash
# The README's install and first run, on a copy of the sources: a venv on
# Debian's interpreter, pip without a package index, the three-line script,
# then the pytest suite against the installed package (not the build tree).
# usage: pip_install.sh SOURCE_DIR PYTHON
set -euo pipefail
source_dir=$1
python=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
cp -r "$source_dir"/{CMakeLists.txt,README.md,src,include,python,examples,tests,bench} "$work/tree/"
rm -rf "$work/tree/python/build" "$work/tree/python/"*.egg-info
"$python" -m venv --system-site-packages "$work/env"
cd "$work/tree"
unset PYTHONPATH
ZIRPO_BUILD_JOBS=2 "$work/env/bin/pip" install -q --no-build-isolation --no-index ./python
"$work/env/bin/python" -c '
import zirpo
result = zirpo.analyse("examples/pipe24-sand-clay/pipe24.inp", "examples/pipe24-sand-clay/pipe24.cpt")
print(result.tables["API"])' > "$work/first-run.txt"
grep -q "capacity (kip)\|81 rows x 9 columns" "$work/first-run.txt"
"$work/env/bin/python" -c 'import zirpo, sys; sys.exit(0 if "site-packages" in zirpo.__file__ else 1)'
"$work/env/bin/python" -m pytest -q -p no:cacheprovider python/tests
