#!/bin/bash
# The Slurm job-array script run here as Slurm would run its tasks: each task
# with SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_COUNT (and the array's first
# id and step) set, one after another. No Slurm is needed.
#   slurm_array.sh ZIRPO ARRAY_SCRIPT DATA_DIR
# DATA_DIR holds the case folder pipe_valid.
set -u
zirpo=$(realpath "${1:?usage: slurm_array.sh ZIRPO ARRAY_SCRIPT DATA_DIR}")
script=$(realpath "${2:?usage: slurm_array.sh ZIRPO ARRAY_SCRIPT DATA_DIR}")
data=$(realpath "${3:?usage: slurm_array.sh ZIRPO ARRAY_SCRIPT DATA_DIR}")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1457186829}
export ZIRPO=$zirpo
exec </dev/null
unset SLURM_ARRAY_TASK_ID SLURM_ARRAY_TASK_COUNT SLURM_ARRAY_TASK_MIN SLURM_ARRAY_TASK_STEP

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-slurm-array-XXXXXX")")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
folders=(f1 f2 f3 f4 f5 f6 "case 7")
for f in "${folders[@]}"; do cp -r "$data/pipe_valid" "$f"; done
printf '%s\n' "${folders[@]}" | sort >expected

# run_array NAME FIRST STEP COUNT [ARGS...]: every task of an array of COUNT
# tasks with ids FIRST, FIRST+STEP, ...; the summary lines of all the tasks
# go to NAME.tsv, a task's exit status other than 0 is a failure.
run_array() {
  local name=$1 first=$2 step=$3 count=$4
  shift 4
  : >"$name.tsv"
  local k status
  for ((k = 0; k < count; k++)); do
    SLURM_ARRAY_TASK_ID=$((first + k * step)) SLURM_ARRAY_TASK_COUNT=$count \
      SLURM_ARRAY_TASK_MIN=$first SLURM_ARRAY_TASK_STEP=$step \
      bash "$script" "$@" >"$name.$k.tsv" 2>"$name.$k.log"
    status=$?
    expect "$name: task $((first + k * step)) exits 0 (it exited $status)" test $status -eq 0
    cat "$name.$k.tsv" >>"$name.tsv"
  done
  cut -f1 "$name.tsv" | sort >"$name.ran"
  expect "$name: every folder run exactly once across the tasks" cmp -s expected "$name.ran"
  expect "$name: every run completed" test "$(cut -f2 "$name.tsv" | sort -u)" = 0
}

run_array "array-0-2" 0 1 3 "${folders[@]}"
# Round robin: task 0 has folders 0, 3 and 6.
expect "array-0-2: task 0 runs f1, f4 and case 7" \
  test "$(cut -f1 array-0-2.0.tsv | tr '\n' ,)" = "f1,f4,case 7,"
run_array "array-1-4" 1 1 4 "${folders[@]}"
run_array "array-0-8-step-4" 0 4 3 "${folders[@]}"
run_array "more-tasks-than-folders" 0 1 10 "${folders[@]}"
expect "more-tasks-than-folders: task 9 has nothing to run" test ! -s more-tasks-than-folders.9.tsv

printf '%s\n' "${folders[@]}" >list.txt
rm -f -- */report.svg
run_array "list-with-plots" 0 1 2 --plots --list list.txt
for f in "${folders[@]}"; do
  expect "list-with-plots: $f has its picture" test -s "$f/report.svg"
done

# Not an array task, or a task outside the array: a usage error.
bash "$script" f1 >out.tsv 2>err.log
status=$?
expect "without the Slurm variables it exits 64 (it exited $status)" test $status -eq 64
SLURM_ARRAY_TASK_ID=5 SLURM_ARRAY_TASK_COUNT=3 bash "$script" f1 >out.tsv 2>err.log
status=$?
expect "a task id past the array exits 64 (it exited $status)" test $status -eq 64
expect "... and runs nothing" test ! -s out.tsv

if ((failures > 0)); then
  echo "FAIL: $failures failed check(s)"
  exit 1
fi
echo "PASS"
