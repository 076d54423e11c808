#!/bin/bash
# `zirpo plot` on plot data files it cannot read and on command lines it
# cannot understand: a clear message (file, line, what was expected), exit
# status 2 (64 for the command line), no picture left behind, never a crash.
#   plot_errors.sh ZIRPO TESTS_DIR
set -u
zirpo=$(realpath "${1:?usage: plot_errors.sh ZIRPO TESTS_DIR}")
tests=$(realpath "${2:?usage: plot_errors.sh ZIRPO TESTS_DIR}")
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-plot-errors-XXXXXX")")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
good=$tests/golden/settlement/english/expected.plt

# plot_fails NAME FILE MESSAGE: zirpo plot FILE exits 2, says MESSAGE (a
# fixed string) on standard error and leaves no picture.
plot_fails() {
  local name=$1 file=$2 message=$3
  rm -f out.svg
  "$zirpo" plot "$file" -o out.svg >stdout.txt 2>stderr.txt
  local status=$?
  expect "$name: exits 2 (it exited $status)" test $status -eq 2
  expect "$name: says \"$message\"" grep -qF -- "$message" stderr.txt
  expect "$name: leaves no picture" test ! -e out.svg
}

# Truncated inside the t-z curves: line 47 is the heading of curve 3 (the
# header, 22 table rows, the count, two curves of eleven lines).
head -n 46 "$good" >truncated.plt
plot_fails "truncated in the t-z curves" truncated.plt \
  "zirpo: truncated.plt:47: the file ends here; expected the heading line of t-z curve 3 of 9 (8X, I5, I11, E16.4)"

# Cut in the middle of a line of the load distribution: line 150 is row 5 of
# the second tip movement (nine t-z curves end at line 123, the tip curve at
# 133, the count of tip movements is line 134).
head -c "$(head -n 149 "$good" | wc -c)" "$good" >cut.plt
head -n 150 "$good" | tail -n 1 | head -c 20 >>cut.plt
plot_fails "cut in the middle of a line" cut.plt \
  "zirpo: cut.plt:150: load distribution row 5 of 11 for tip movement 2 of 13: the line has 20 columns, the record needs 39"

# A letter in the ultimate capacity of row 4 of the second table (line 16).
sed '16s/ 41\.4/ 4x.4/' "$good" >letter.plt
plot_fails "a letter in a capacity" letter.plt \
  "zirpo: letter.plt:16: row 4 of 11 of capacity table 2 of 2: columns 32-40 (ultimate capacity, F9.1) should hold a number, found \"     4x.4\""

# The header of another kind of file.
printf 'TITLE OF A REPORT\n' >report.plt
plot_fails "not a plot data file" report.plt \
  "zirpo: report.plt:1: expected the header record: four integers"

: >empty.plt
plot_fails "an empty file" empty.plt "zirpo: empty.plt:1: the file is empty"
plot_fails "a missing file" missing.plt "zirpo: missing.plt: cannot open the plot data file"

# Bytes of every kind: an error, not a crash.
head -c 3000 "$zirpo" >binary.plt
"$zirpo" plot binary.plt -o out.svg >stdout.txt 2>stderr.txt
status=$?
expect "a binary file: exits 2 (it exited $status)" test $status -eq 2
expect "a binary file: names the file and line 1" grep -q "^zirpo: binary.plt:1: " stderr.txt

# A picture that cannot be written.
"$zirpo" plot "$good" -o no-such-folder/out.svg >stdout.txt 2>stderr.txt
status=$?
expect "an output that cannot be written: exits 2 (it exited $status)" test $status -eq 2
expect "... and says so" grep -qF "cannot write the picture no-such-folder/out.svg" stderr.txt

# Command lines it cannot understand.
cp "$good" copy.plt
usage_fails() {
  local name=$1
  shift
  "$zirpo" plot "$@" >stdout.txt 2>stderr.txt
  local status=$?
  expect "$name: exits 64 (it exited $status)" test $status -eq 64
  expect "$name: shows the usage" grep -q "Usage" stderr.txt
}
usage_fails "no -o" copy.plt
usage_fails "no plot data file" -o out.svg
usage_fails "an output that is neither .svg nor .html" copy.plt -o out.png
usage_fails "two plot data files" copy.plt copy.plt -o out.svg
usage_fails "an unknown option" copy.plt -o out.svg --colour
usage_fails "the picture in place of the plot data file" copy.plt -o copy.plt
expect "... which is left as it was" cmp -s "$good" copy.plt

if ((failures > 0)); then
  echo "FAIL: $failures failed check(s)"
  echo "--- last stderr:"; cat stderr.txt
  exit 1
fi
echo "PASS"
