#!/bin/bash
# The summary lines of `zirpo run` on standard output, its console text on
# standard error, the pictures of --plots, and the README's batch lines.
#   cli_summary.sh ZIRPO TESTS_DIR
# The completed case is tests/golden/settlement/english: its expected plot
# data file (from the independent reference calculation) gives the ultimate
# capacities at the tip, 156.1 kips (USACE) and 173.2 kips (API RP-2A).
set -u
zirpo=$(realpath "${1:?usage: cli_summary.sh ZIRPO TESTS_DIR}")
tests=$(realpath "${2:?usage: cli_summary.sh ZIRPO TESTS_DIR}")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1457186829}
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-cli-summary-XXXXXX")")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
tab=$'\t'
names=$'2026.1\nfront end\nfront end\nfront end\ninput.dat\nreport.out\nplot.plt\ncpt.dat'
mkdir A B
cp "$tests/golden/settlement/english/input.dat" "$tests/golden/settlement/english/cpt.dat" A/
echo "$names" >A/names.dat
cp "$tests/hosts/data/pipe_too_shallow/"* B/

a_line="A${tab}0${tab}completed${tab}A/report.out${tab}ARMY CORPS METHOD: 156.1 kips${tab}API RP-2A (2010): 173.2 kips"
b_line="B${tab}1${tab}stopped by an input check${tab}B/report.out"

"$zirpo" run A B/ nope >out.txt 2>err.txt
status=$?
expect "run A B/ nope exits 2, the worst status (it exited $status)" test $status -eq 2
expect "three summary lines" test "$(wc -l <out.txt)" -eq 3
expect "A's line: folder, status, meaning, report, tip capacity per method" same "$a_line" "$(sed -n 1p out.txt)"
expect "B's line: the folder as given, stopped, no capacities" \
  same "B/${tab}1${tab}stopped by an input check${tab}B/report.out" "$(sed -n 2p out.txt)"
expect "a folder that cannot be entered: status 2, no report" \
  same "nope${tab}2${tab}unreadable input${tab}-" "$(sed -n 3p out.txt)"
expect "the banner goes to standard error" grep -q "COMPUTATION IS PROCEEDING" err.txt
expect "... and not to standard output" test "$(grep -c -v "$tab" out.txt)" -eq 0
expect "without --plots no picture" test ! -e A/report.svg

"$zirpo" run --plots A B >out.txt 2>err.txt
status=$?
expect "run --plots A B exits 1 (it exited $status)" test $status -eq 1
expect "--plots draws beside the report of the completed run" grep -q "<svg" A/report.svg
expect "... and not for the stopped one" test ! -e B/report.svg
expect "run --plots prints the same summary line" same "$a_line" "$(sed -n 1p out.txt)"

# An embedded length of 30.5 ft at 1 ft increments: the capacities are those
# of the last node above the tip, and the line says where that node lies.
mkdir C
cp A/* C/
sed -i '5s/^0 0 14 13 29000000 32 2$/0 0 14 13 29000000 32.5 2/' C/input.dat
"$zirpo" run C >out.txt 2>err.txt
expect "C's capacities are said to lie at the 30 ft node" \
  test "$(grep -o 'kips at 30.00 ft' out.txt | wc -l)" -eq 2

# Files named on the command line: the input is the run's name.
"$zirpo" run --plots --input A/input.dat --output named.rep --plot named.plt --cpt A/cpt.dat >out.txt 2>err.txt
status=$?
expect "run --input ... exits 0 (it exited $status)" test $status -eq 0
expect "its line names the input and the report" \
  same "A/input.dat${tab}0${tab}completed${tab}named.rep${tab}ARMY CORPS METHOD: 156.1 kips${tab}API RP-2A (2010): 173.2 kips" \
  "$(cat out.txt)"
expect "its picture is the report's name with .svg" test -s named.svg

# The README's batch lines: xargs says only that something failed (123);
# the summary gives the worst run status.
rm -f summary.txt
ls -d A B | xargs -P2 -n1 "$zirpo" run >summary.txt 2>err.txt
status=$?
expect "xargs over a completed and a stopped run exits 123 (it exited $status)" test $status -eq 123
expect "parallel runs leave whole summary lines" test "$(sort summary.txt)" = "$(printf '%s\n%s' "$a_line" "$b_line")"
awk -F'\t' '$2 > worst {worst = $2} END {exit worst}' summary.txt
status=$?
expect "the awk line gives the worst run status, 1 (it gave $status)" test $status -eq 1
ls -d A | xargs -P2 -n1 "$zirpo" run >summary.txt 2>err.txt
awk -F'\t' '$2 > worst {worst = $2} END {exit worst}' summary.txt
status=$?
expect "... and 0 when every run completed (it gave $status)" test $status -eq 0

if ((failures > 0)); then
  echo "FAIL: $failures failed check(s)"
  echo "--- last stdout:"; cat out.txt
  echo "--- last stderr:"; tail -20 err.txt
  exit 1
fi
echo "PASS"
