# The checks of the host test scripts, sourced by each:
#   expect DESCRIPTION COMMAND...   the command succeeds (ok / FAIL line)
#   same EXPECTED RECEIVED          the two texts are equal (else both shown)
# Each FAIL counts in $failures; a script ends with its own summary of it.
failures=0
pass() { echo "ok: $1"; }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
expect() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
same() { [ "$1" = "$2" ] || { echo "  expected: $(printf '%q' "$1")"; echo "  received: $(printf '%q' "$2")"; false; }; }
