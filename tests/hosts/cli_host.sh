#!/bin/bash
# The zirpo command as a shell user and a batch script see it.
#   cli_host.sh ZIRPO DATA_DIR
# DATA_DIR holds the case folders pipe_valid and pipe_too_shallow.
set -u
zirpo=$(realpath "${1:?usage: cli_host.sh ZIRPO DATA_DIR}")
data=$(realpath "${2:?usage: cli_host.sh ZIRPO DATA_DIR}")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1457186829}
# Nothing here answers the console.
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-cli-host-XXXXXX")")
trap 'rm -rf "$work"' EXIT
out=$work/stdout
err=$work/stderr

# --help, --version, an unknown command.
"$zirpo" --help >"$out" 2>"$err"
status=$?
expect "--help exits 0 (it exited $status)" test $status -eq 0
expect "--help prints Usage" grep -q "Usage" "$out"

"$zirpo" --version >"$out" 2>"$err"
status=$?
expect "--version exits 0 (it exited $status)" test $status -eq 0
expect "--version prints the program name and a version" grep -Eq '^zirpo [0-9]+\.[0-9]+' "$out"

"$zirpo" bogus >"$out" 2>"$err"
status=$?
expect "an unknown command exits non-zero (it exited $status)" test $status -ne 0
expect "an unknown command is named on stderr" grep -q "bogus" "$err"

# Two case folders in one call: the exit status is the worse of the two.
batch=$work/batch
mkdir "$batch"
cp -r "$data/pipe_valid" "$batch/A"
cp -r "$data/pipe_too_shallow" "$batch/B"
(cd "$batch" && ls -A) >"$work/before"
# Relative folder names: B is found only if the working directory came back after A.
(cd "$batch" && "$zirpo" run A B >"$out" 2>"$err")
status=$?
expect "run A B exits 1, the worst status (it exited $status)" test $status -eq 1
expect "run A B writes the report of A" test -s "$batch/A/report.out"
expect "run A B writes the plot file of A" test -f "$batch/A/plot.plt"
expect "run A B writes the report of B" test -s "$batch/B/report.out"
expect "B's report says why it stopped" grep -q "DEEPEST SOIL PROFILE   50.00 FT." "$batch/B/report.out"
(cd "$batch" && ls -A) >"$work/after"
expect "run A B leaves the working directory unchanged" cmp -s "$work/before" "$work/after"
expect "A's report names folder A" grep -q "Path to file locations      : $batch/A/\$" "$batch/A/report.out"
expect "B's report names folder B" grep -q "Path to file locations      : $batch/B/\$" "$batch/B/report.out"

# Files named on the command line, no names.dat.
named=$work/named
mkdir "$named"
cp "$data/pipe_valid/input.dat" "$named/pile.inp"
cp "$data/pipe_valid/cpt.dat" "$named/sounding.cpt"
(cd "$named" && "$zirpo" run --input pile.inp --output pile.rep --plot pile.plt \
  --cpt sounding.cpt >"$out" 2>"$err")
status=$?
expect "run --input/--output/--plot/--cpt exits 0 (it exited $status)" test $status -eq 0
expect "run --input... writes the report" test -s "$named/pile.rep"
expect "run --input... writes the plot file" test -f "$named/pile.plt"
expect "run --input... needs no names.dat" test ! -e "$named/names.dat"
# The same case: the report differs from folder A's only in its file lines.
# (The banner shows the version: names.dat's text, or the program's own without it.)
file_lines=(-e "Path to file locations" -e "Name of input data file" -e "Name of output file"
  -e "Name of plot output file" -e "ZIRPO for Windows, Version")
grep -v "${file_lines[@]}" "$batch/A/report.out" >"$work/a.masked"
grep -v "${file_lines[@]}" "$named/pile.rep" >"$work/named.masked"
expect "run --input... writes the same report as run A" cmp -s "$work/a.masked" "$work/named.masked"

# names.dat without the CPT line: the console is asked for the file names and
# meets end of input at once.
short=$work/short
mkdir "$short"
cp "$data/pipe_valid/input.dat" "$data/pipe_valid/cpt.dat" "$short/"
head -n 7 "$data/pipe_valid/names.dat" >"$short/names.dat"
expect "the short names.dat has 7 lines" test "$(wc -l <"$short/names.dat")" -eq 7
start=$SECONDS
(cd "$short" && timeout 20 "$zirpo" run </dev/null >"$out" 2>"$err")
status=$?
expect "a 7-line names.dat with no console input exits 2 (it exited $status)" test $status -eq 2
expect "... and does so quickly" test $((SECONDS - start)) -lt 10
cat "$out" "$err" >"$work/said"
expect "... saying names.dat is incomplete" grep -q "names.dat" "$work/said"
expect "... saying the console input ended" grep -q "end of input" "$work/said"
expect "... and writes no report" test ! -e "$short/report.out"

if ((failures > 0)); then
  echo "FAIL: $failures failed check(s)"
  echo "--- last stdout:"; cat "$out"
  echo "--- last stderr:"; cat "$err"
  exit 1
fi
echo "PASS"
