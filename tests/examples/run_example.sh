#!/bin/bash
# A documented example folder stays a valid run: copied into a temporary
# folder, it runs through the zirpo command to status 0 and its report holds
# the computation results and the load-settlement curve.
#   run_example.sh ZIRPO EXAMPLE_DIR
set -u
zirpo=$(realpath "${1:?usage: run_example.sh ZIRPO EXAMPLE_DIR}")
example=$(realpath "${2:?usage: run_example.sh ZIRPO EXAMPLE_DIR}")
exec </dev/null

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-example-XXXXXX")")
trap 'rm -rf "$work"' EXIT
cp -r "$example" "$work/case"

"$zirpo" run "$work/case" >"$work/console" 2>&1
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: $(basename "$example") ran with status $status"
  cat "$work/console"
  exit 1
fi
report=$work/case/$(sed -n 6p "$work/case/names.dat")
failed=0
for text in "COMPUTATION RESULT" "LOAD VERSUS SETTLEMENT CURVE"; do
  if ! grep -q "$text" "$report"; then
    echo "FAIL: the report has no \"$text\""
    failed=1
  fi
done
[[ $failed -eq 0 ]] && echo "ok: $(basename "$example") runs to status 0"
exit $failed
