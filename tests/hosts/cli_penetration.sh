#!/bin/bash
# zirpo run --penetration: the CSV file beside the report, its rows equal to
# separate runs with the total length typed in (as the summary line prints the
# tip capacity), refused depths kept with their message, every printed node
# by default, the chart on the picture page and depth lists it cannot read.
#   cli_penetration.sh ZIRPO EXAMPLES_DIR
set -u
zirpo=$(realpath "${1:?usage: cli_penetration.sh ZIRPO EXAMPLES_DIR}")
examples=$(realpath "${2:?usage: cli_penetration.sh ZIRPO EXAMPLES_DIR}")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1457186829}
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-cli-penetration-XXXXXX")")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The SI example: 1 m stickup, 29 m embedded, API and the four cone methods,
# every second node of 0.5 m printed, soil to 34 m.
cp -r "$examples/pile610-si" A
"$zirpo" run --plots --penetration 12,20.5,29,60 A >out.txt 2>err.txt
status=$?
expect "run --penetration 12,20.5,29,60 exits 0 (it exited $status)" test $status -eq 0
csv=A/pile610.penetration.csv
expect "the CSV lies beside the report" test -f "$csv"
expect "... its header names the columns with their units" same \
  "depth (m),status,message,tip_length (m),tip_depth (m),API side_resistance (kN),API end_bearing (kN),API capacity (kN)" \
  "$(head -1 "$csv" | cut -d, -f1-8)"
expect "... one row per depth" test "$(wc -l <"$csv")" -eq 5
expect "... standard error names it" grep -q "penetration study: pile610.penetration.csv: 4 depths, 1 not completed" err.txt

# A depth the soil does not reach: its status and the engine's message.
row60=$(grep '^60,' "$csv")
expect "60 m: status 1 and the engine's message" \
  bash -c '[[ "$1" == 60,1,*"COMPUTATION DOES NOT PROCEED"* ]]' _ "$row60"

# The capacity of each method at a depth, rounded as the summary line prints
# it, is the tip capacity of a separate run with that length typed in.
capacities() {  # the CSV's capacity columns of the row of depth $1, one decimal
  awk -F, -v depth="$1" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i ~ / capacity \(kN\)$/) c[i] = 1 }
    NR > 1 && $1 == depth { line = ""; for (i = 1; i <= NF; i++) if (i in c) line = line sprintf("%.1f ", $i); printf "%s", line }' "$csv"
}
summary_capacities() {  # the tip capacities of a summary line, in order
  tr '\t' '\n' <"$1" | sed -n 's/.*: \(-\{0,1\}[0-9.]*\) kN$/\1 /p' | tr -d '\n'
}
expect "29 m (the pile as given): the summary of the run" same "$(summary_capacities out.txt)" "$(capacities 29)"
for typed in "12 13" "20.5 21.5"; do
  set -- $typed
  rm -rf B && cp -r "$examples/pile610-si" B
  sed -i "5s/^0 0 610 572 200000000 30 1 /0 0 610 572 200000000 $2 1 /" B/pile610.inp
  "$zirpo" run B >b.txt 2>/dev/null
  expect "$1 m: the summary of a run with the total length typed as $2" \
    same "$(summary_capacities b.txt)" "$(capacities "$1")"
done

# The picture page draws the study beside the table's chart.
expect "the picture has the chart of the study" grep -q 'CAPACITY OF A PILE DRIVEN TO THIS DEPTH' A/pile610.svg

# Without a list: every printed node below the ground (1 m to 29 m).
rm -f "$csv"
"$zirpo" run --penetration A >out.txt 2>err.txt
status=$?
expect "run --penetration (every printed node) exits 0 (it exited $status)" test $status -eq 0
expect "... 29 rows" test "$(($(wc -l <"$csv") - 1))" -eq 29
expect "... from 1 m to 29 m" same "1 29" "$(awk -F, 'NR == 2 { first = $1 } END { print first, $1 }' "$csv")"
expect "... all completed" test "$(awk -F, 'NR > 1 && $2 != 0' "$csv" | wc -l)" -eq 0

# The list after an equals sign; named files.
"$zirpo" run --penetration=15 --input A/pile610.inp --cpt A/pile610.cpt --output A/named.out \
  --plot A/named.plt >/dev/null 2>&1
status=$?
expect "--penetration=15 with named files exits 0 (it exited $status)" test $status -eq 0
expect "... writes named.penetration.csv with one row" test "$(wc -l <A/named.penetration.csv)" -eq 2

# Lists it cannot read are usage errors.
for bad in "--penetration=" "--penetration=20,x" "--penetration=20,,30"; do
  "$zirpo" run "$bad" A >/dev/null 2>err.txt
  status=$?
  expect "$bad exits 64 (it exited $status)" test $status -eq 64
done

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
