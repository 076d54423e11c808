#!/usr/bin/env bash
#SBATCH --job-name=zirpo
#SBATCH --ntasks=1
#SBATCH --output=summary-%A_%a.tsv
#SBATCH --error=zirpo-%A_%a.log
# One task of a Slurm job array: runs `zirpo run` on this task's share of the
# run folders. Every task is given the same folder list; folder k (from 0, in
# the order given) belongs to task k mod SLURM_ARRAY_TASK_COUNT, counting the
# tasks from SLURM_ARRAY_TASK_MIN in steps of SLURM_ARRAY_TASK_STEP, so each
# folder is run by exactly one task.
#
#   sbatch --array=0-15 scripts/zirpo-array.sh [--plots] case*
#   sbatch --array=0-15 scripts/zirpo-array.sh [--plots] --list folders.txt
#
# The command is $ZIRPO, else zirpo on the PATH (sbatch passes the submitting
# shell's environment on). Each task's summary lines (standard output) go to
# summary-JOB_TASK.tsv, the runs' console text to zirpo-JOB_TASK.log; the exit
# status is the worst run status of the task. Outside Slurm the script runs
# as it is with the SLURM_ARRAY_* variables set by hand.
set -euo pipefail

usage() {
  echo "usage: zirpo-array.sh [--plots] (FOLDER... | --list FILE)" >&2
  echo "       run as a Slurm array task (SLURM_ARRAY_TASK_ID, SLURM_ARRAY_TASK_COUNT)" >&2
  exit 64
}

is_count() { [[ $1 =~ ^[0-9]+$ ]]; }

task=${SLURM_ARRAY_TASK_ID:-}
count=${SLURM_ARRAY_TASK_COUNT:-}
first=${SLURM_ARRAY_TASK_MIN:-0}
step=${SLURM_ARRAY_TASK_STEP:-1}
if ! is_count "$task" || ! is_count "$count" || ! is_count "$first" || ! is_count "$step" ||
  ((count < 1 || step < 1 || task < first)); then
  echo "zirpo-array.sh: not a Slurm array task: SLURM_ARRAY_TASK_ID='$task'" \
    "SLURM_ARRAY_TASK_COUNT='$count' SLURM_ARRAY_TASK_MIN='$first' SLURM_ARRAY_TASK_STEP='$step'" >&2
  usage
fi
if (((task - first) % step != 0)); then
  echo "zirpo-array.sh: task $task is not on the array's steps of $step from $first" >&2
  exit 64
fi
index=$(((task - first) / step))
if ((index >= count)); then
  echo "zirpo-array.sh: task $task is past the array's $count tasks" >&2
  exit 64
fi

options=()
folders=()
while (($# > 0)); do
  case $1 in
    --plots) options+=(--plots) ;;
    --list)
      (($# >= 2)) || usage
      while IFS= read -r line || [[ -n $line ]]; do
        line=${line%$'\r'}
        [[ -n $line ]] && folders+=("$line")
      done <"$2"
      shift
      ;;
    -*) usage ;;
    *) folders+=("$1") ;;
  esac
  shift
done
((${#folders[@]} > 0)) || usage

mine=()
for k in "${!folders[@]}"; do
  if ((k % count == index)); then mine+=("${folders[$k]}"); fi
done
if ((${#mine[@]} == 0)); then
  echo "zirpo-array.sh: task $task has no folder (${#folders[@]} folders, $count tasks)" >&2
  exit 0
fi
exec "${ZIRPO:-zirpo}" run "${options[@]}" "${mine[@]}"
