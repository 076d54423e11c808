#!/usr/bin/env bash
# The page in a real browser: builds the module and the page
# (scripts/build-web.sh, into OUT, incrementally) and drives headless
# Chromium through it with Selenium (page_test.py), from file://, checking
# its results against the native engine: the Python package (PYTHON_TREE)
# and the zirpo command.
#   page_test.sh SOURCE_DIR OUT ZIRPO PYTHON_TREE
# Skipped without emscripten, Node, Chromium, its driver or Debian's
# python3-selenium on a machine of one's own; failed when CI is true
# (.ci/setup installs them).
set -uo pipefail
source_dir=$1
out=$2
zirpo=$3
python_tree=$4
exec </dev/null
source "$source_dir/tests/support/skip.sh"

python=/usr/bin/python3  # Debian's, with python3-selenium
command -v em++ >/dev/null || skip_or_fail "emscripten is not installed (apt-get install emscripten)"
command -v node >/dev/null || skip_or_fail "Node is not installed (apt-get install nodejs)"
[ -x /usr/bin/chromium ] || skip_or_fail "chromium is not installed (apt-get install chromium)"
[ -x /usr/bin/chromedriver ] || skip_or_fail "chromedriver is not installed (apt-get install chromium-driver)"
"$python" -c 'import selenium' 2>/dev/null || skip_or_fail "Selenium is not installed (apt-get install python3-selenium)"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

started=$SECONDS
"$source_dir/scripts/build-web.sh" "$out" || { echo "FAIL: the module and the page did not build"; exit 1; }
echo "the module and the page built in $((SECONDS - started)) s"

work=$(mktemp -d "${TMPDIR:-/tmp}/zirpo-page-XXXXXX")
trap 'rm -rf "$work"' EXIT
PYTHONPATH=$python_tree PYTHONDONTWRITEBYTECODE=1 SOURCE_DATE_EPOCH=1457186829 \
  timeout 600 "$python" "$source_dir/tests/web/page_test.py" "$out/page" "$source_dir/examples" "$zirpo" "$work"
