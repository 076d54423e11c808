#!/bin/bash
# What the zirpo command says and leaves when an output cannot be written:
# its own summary on a full standard output, the summary's wording for output
# files, the report field of a run that wrote none, pictures written whole or
# not at all, and a plot data file that is no regular file.
#   cli_output.sh ZIRPO HOST_DATA_DIR
set -u
zirpo=$(realpath "${1:?usage: cli_output.sh ZIRPO HOST_DATA_DIR}")
data=$(realpath "${2:?usage: cli_output.sh ZIRPO HOST_DATA_DIR}")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1457186829}
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-cli-output-XXXXXX")")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
tab=$'\t'
cp -r "$data/pipe_valid" A

# The summary is the command's result: a standard output that cannot take it
# is an error, said on standard error.
if [ -w /dev/full ]; then
  "$zirpo" run A >/dev/full 2>err.txt
  status=$?
  expect "run A >/dev/full exits 2 or more (it exited $status)" test $status -ge 2
  expect "... and says so on standard error" grep -q "the summary could not be written on standard output" err.txt
fi

# The report names the run-file list: refused, names.dat kept, the summary
# speaks of an output file and names no report.
mkdir B
cp A/input.dat A/cpt.dat B/
printf '2026.1\nfront end\nfront end\nfront end\ninput.dat\nnames.dat\nplot.plt\ncpt.dat\n' >B/names.dat
cp B/names.dat names.before
"$zirpo" run B >out.txt 2>err.txt
status=$?
expect "a report naming names.dat exits 2 (it exited $status)" test $status -eq 2
expect "names.dat is left as it was" cmp -s B/names.dat names.before
expect "the summary: output file not written, no report" \
  same "B${tab}2${tab}output file not written${tab}-" "$(cat out.txt)"

# names.dat ends before the plot file name and nobody answers the console:
# the report it names was never written.
mkdir C
cp A/input.dat A/cpt.dat C/
printf '2026.1\nfront end\nfront end\nfront end\ninput.dat\nreport.out\n' >C/names.dat
"$zirpo" run C >out.txt 2>err.txt
status=$?
expect "unanswered prompts exit 2 (it exited $status)" test $status -eq 2
expect "the summary names no report" same "C${tab}2${tab}unreadable input${tab}-" "$(cat out.txt)"
expect "... and none was written" test ! -e C/report.out

# A picture that cannot be written whole leaves the earlier one: a file size
# limit stands for a full disk.
"$zirpo" run A >/dev/null 2>&1
echo "earlier picture" >A/picture.svg
(
  trap '' XFSZ
  ulimit -f 4
  "$zirpo" plot A/plot.plt -o A/picture.svg >/dev/null 2>err.txt
)
status=$?
expect "a picture over the size limit exits 2 (it exited $status)" test $status -eq 2
expect "... keeps the earlier picture" same "earlier picture" "$(cat A/picture.svg)"
expect "... says so" grep -q "an earlier file of that name is left as it was" err.txt
expect "... and leaves no temporary file" test "$(ls -A A | grep -c '\.tmp$')" -eq 0
"$zirpo" plot A/plot.plt -o A/picture.svg >/dev/null 2>&1
expect "without the limit the picture is replaced" grep -q "<svg" A/picture.svg

# A report cut off by a full disk while the run streams it to its file (a
# file size limit stands for the disk, below the report's size): neither
# earlier file is replaced and no temporary file is left.
mkdir L
cp "$data/../../../bench/data/largest.in" L/input.dat
cp "$data/../../../bench/data/largest.cpt" L/cpt.dat
cp A/names.dat L/
echo "earlier report" >L/report.out
echo "earlier plot" >L/plot.plt
(
  trap '' XFSZ
  ulimit -f 128
  "$zirpo" run L >out.txt 2>err.txt
)
status=$?
expect "a report over the size limit exits 2 (it exited $status)" test $status -eq 2
expect "... keeps the earlier report" same "earlier report" "$(cat L/report.out)"
expect "... and the earlier plot data file" same "earlier plot" "$(cat L/plot.plt)"
expect "... says so" grep -q "THE REPORT COULD NOT BE WRITTEN COMPLETELY" err.txt
expect "... and leaves no temporary file" test "$(ls -A L | grep -c '\.tmp$')" -eq 0
"$zirpo" run L >/dev/null 2>&1
expect "without the limit the report is replaced" grep -q "COMPUTATION\|CAPACITY" L/report.out

# The console's warnings are counted in the summary: here the clock's, for a
# SOURCE_DATE_EPOCH no date can show.
SOURCE_DATE_EPOCH=99999999999999999 "$zirpo" run A >out.txt 2>err.txt
expect "a warned run's summary counts its warning" test "$(cut -f3 out.txt)" = "completed (1 warning)"
expect "... which the console gives" grep -q "WARNING: SOURCE_DATE_EPOCH" err.txt

# A device would never end.
"$zirpo" plot /dev/zero -o zero.svg >out.txt 2>err.txt
status=$?
expect "plot /dev/zero exits 2 (it exited $status)" test $status -eq 2
expect "... naming it no regular file" grep -q "not a regular file" err.txt

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
