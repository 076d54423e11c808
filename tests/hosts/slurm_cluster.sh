#!/bin/bash
# The Slurm job-array script on a real Slurm cluster of this one machine:
# munged with a generated key and slurmctld and slurmd from a generated
# slurm.conf, everything (key, socket, state, spool, pid and log files) in a
# temporary folder and on free ports, so that nothing of the machine's own
# set-up is used or changed and several runs may go on at once.
#   - `sbatch --wait --array=0-2` over five case folders: every folder runs
#     exactly once, in the task that owns it, and its report, plot data file
#     and summary line equal those of a plain `zirpo run` of the same folder;
#   - an array whose folders stop at an input check (status 1) or cannot be
#     read (status 2): each task's exit code, as Slurm records it, is the
#     worst status of its runs, and `sbatch --wait` says the job failed.
# The daemons are stopped by their pid files however the test ends (and by a
# watchdog should the test itself be killed).
#   slurm_cluster.sh ZIRPO ARRAY_SCRIPT EXAMPLES_DIR DATA_DIR
# EXAMPLES_DIR holds pipe24-sand-clay and pile610-si; DATA_DIR pipe_valid,
# pipe_too_shallow and pipe_unreadable. Exits 77 (skipped), saying why, where
# Slurm or MUNGE is not installed (Debian's slurm-wlm and munge; .ci/setup
# installs them) or the test does not run as root (slurmd starts jobs as
# their user); fails instead where CI is true.
set -u
usage="usage: slurm_cluster.sh ZIRPO ARRAY_SCRIPT EXAMPLES_DIR DATA_DIR"
zirpo=$(realpath "${1:?$usage}")
script=$(realpath "${2:?$usage}")
examples=$(realpath "${3:?$usage}")
data=$(realpath "${4:?$usage}")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1457186829}
export ZIRPO=$zirpo
exec </dev/null
source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"

PATH=$PATH:/usr/sbin:/sbin
for tool in munged slurmctld slurmd sbatch scontrol sinfo; do
  command -v $tool >/dev/null ||
    skip_or_fail "$tool is not installed, so no Slurm cluster can be started" \
      "(Debian packages slurm-wlm and munge; .ci/setup installs them)"
done
[[ $(id -u) == 0 ]] ||
  skip_or_fail "not root: slurmd starts each job as its user and so runs as root"

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-slurm-cluster-XXXXXX")")
chmod 700 "$work"
cluster=$work/cluster
mkdir -p "$cluster/munge" "$cluster/state" "$cluster/spool"

# stop_daemons: each daemon whose pid file is there gets SIGTERM and up to
# 10 s to end, then SIGKILL. An ended daemon may stay a zombie for a while
# (its parent is init): that counts as ended.
stop_daemons() {
  local name pid k
  running() { [[ $(ps -o stat= -p "$1" 2>/dev/null) == [^Z]* ]]; }
  for name in slurmd slurmctld munged; do
    [[ -s $cluster/$name.pid ]] || continue
    pid=$(<"$cluster/$name.pid")
    [[ $pid =~ ^[0-9]+$ ]] || continue
    kill -TERM "$pid" 2>/dev/null || continue
    for ((k = 0; k < 100; k++)); do
      running "$pid" || break
      sleep 0.1
    done
    running "$pid" && kill -KILL "$pid" 2>/dev/null
  done
}
finish() {
  [[ -n ${sbatch_pid:-} ]] && kill "$sbatch_pid" 2>/dev/null
  stop_daemons
  [[ -n ${watchdog:-} ]] && kill "$watchdog" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP
# The daemons leave this process's tree: should the test be killed before
# its trap runs (a ctest timeout), a watchdog outside the tree stops them.
stop_function=$(declare -f stop_daemons)
watchdog=$(setsid bash -c "cluster='$cluster'; $stop_function
  while kill -0 $$ 2>/dev/null; do sleep 2; done; stop_daemons; rm -rf '$work'" </dev/null >/dev/null 2>&1 &
  echo $!)

# show_logs: the daemons' logs, for a failure.
show_logs() {
  local log
  for log in munged slurmctld slurmd; do
    echo "--- $log.log:"
    tail -n 25 "$cluster/$log.log" 2>/dev/null
  done
}
give_up() {
  echo "FAIL: $*"
  show_logs
  exit 1
}

# Two free TCP ports, for slurmctld and slurmd.
ports=$(/usr/bin/python3 -c '
import socket
held = [socket.socket() for _ in range(2)]
for s in held: s.bind(("127.0.0.1", 0))
print(*(s.getsockname()[1] for s in held))') || give_up "no free ports found"
read -r controller_port node_port <<<"$ports"

# MUNGE: a private key, socket and daemon.
head -c 1024 /dev/urandom >"$cluster/munge/munge.key"
chmod 400 "$cluster/munge/munge.key"
munged --force --key-file="$cluster/munge/munge.key" --socket="$cluster/munge/munge.socket" \
  --pid-file="$cluster/munged.pid" --log-file="$cluster/munged.log" \
  --seed-file="$cluster/munge/munge.seed" >"$cluster/munged.out" 2>&1 ||
  give_up "munged does not start: $(cat "$cluster/munged.out")"

host=$(hostname -s)
cat >"$cluster/slurm.conf" <<EOF
ClusterName=zirpotest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$cluster/munge/munge.socket
StateSaveLocation=$cluster/state
SlurmdSpoolDir=$cluster/spool
SlurmctldPidFile=$cluster/slurmctld.pid
SlurmdPidFile=$cluster/slurmd.pid
SlurmctldLogFile=$cluster/slurmctld.log
SlurmdLogFile=$cluster/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MailProg=/bin/true
ReturnToService=2
NodeName=$host NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=batch Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF=$cluster/slurm.conf
slurmctld -f "$SLURM_CONF" >"$cluster/slurmctld.out" 2>&1 ||
  give_up "slurmctld does not start: $(cat "$cluster/slurmctld.out")"
slurmd -f "$SLURM_CONF" >"$cluster/slurmd.out" 2>&1 ||
  give_up "slurmd does not start: $(cat "$cluster/slurmd.out")"
state=
for ((k = 0; k < 120; k++)); do
  state=$(sinfo -h -n "$host" -o %t 2>/dev/null)
  [[ $state == idle ]] && break
  sleep 0.5
done
[[ $state == idle ]] || give_up "the node is not idle after 60 s (sinfo says '$state')"
echo "a Slurm cluster of one node: $(sinfo -h -o '%P %D %t %c') ($(sinfo -V))"

# array_job NAME FOLDER...: submits the array script as tasks 0-2 over the
# folders from $work/NAME and waits for the job; sets job (its id) and
# submitted (the exit status of sbatch --wait). The job's tasks' exit codes go
# to NAME/exit-codes, "TASK CODE" a line.
array_job() {
  local name=$1
  shift
  # In the background, so that a signal to the test is handled at once.
  (cd "$work/$name" && exec timeout 100 sbatch --wait --parsable --array=0-2 \
    --job-name="zirpo-$name" "$script" "$@" >"$work/$name.sbatch.out" 2>"$work/$name.sbatch.err") &
  sbatch_pid=$!
  wait $sbatch_pid
  submitted=$?
  sbatch_pid=
  job=$(head -n 1 "$work/$name.sbatch.out")
  job=${job%%;*}
  scontrol -o show job "$job" 2>/dev/null |
    sed -n 's/.*ArrayTaskId=\([0-9]*\) .* ExitCode=\([0-9]*\):\([0-9]*\).*/\1 \2 \3/p' |
    sort -n >"$work/$name/exit-codes"
}

# report_files FOLDER: the report and plot data file that names.dat names.
report_files() { sed -n '6p;7p' "$1/names.dat" | tr -d '\r'; }

# --- Five case folders over three tasks: task k runs folders k and k+3.
mkdir "$work/good"
cp -r "$examples/pipe24-sand-clay" "$work/good/pipe24"
cp -r "$examples/pile610-si" "$work/good/pile 610"
for f in valid-1 valid-2 valid-3; do cp -r "$data/pipe_valid" "$work/good/$f"; done
folders=(pipe24 "pile 610" valid-1 valid-2 valid-3)
# The plain run of each folder, from the same place, keeps its reports apart.
(cd "$work/good" && "$zirpo" run "${folders[@]}" >"$work/plain.tsv" 2>"$work/plain.log")
status=$?
expect "a plain zirpo run of the five folders completes (it exited $status)" test $status -eq 0
mkdir "$work/plain"
for f in "${folders[@]}"; do
  mkdir "$work/plain/$f"
  while read -r file; do mv "$work/good/$f/$file" "$work/plain/$f/"; done < <(report_files "$work/good/$f")
done

array_job good "${folders[@]}"
expect "sbatch --wait of the array exits 0 (it exited $submitted: $(cat "$work/good.sbatch.err"))" \
  test $submitted -eq 0
same_codes=$'0 0 0\n1 0 0\n2 0 0'
expect "its three tasks ran and each exited 0" same "$same_codes" "$(cat "$work/good/exit-codes")"
for k in 0 1 2; do
  expect "task $k wrote its summary file" test -f "$work/good/summary-${job}_$k.tsv"
done
cat "$work/good/summary-${job}_"*.tsv >"$work/good.tsv" 2>/dev/null
expect "every folder ran exactly once" \
  same "$(printf '%s\n' "${folders[@]}" | sort)" "$(cut -f1 "$work/good.tsv" | sort)"
expect "... with the summary line of the plain run" same "$(sort "$work/plain.tsv")" "$(sort "$work/good.tsv")"
expect "task 0 ran pipe24 and valid-2" \
  same "pipe24,valid-2," "$(cut -f1 "$work/good/summary-${job}_0.tsv" | tr '\n' ,)"
expect "task 2 ran valid-1 alone" \
  same "valid-1," "$(cut -f1 "$work/good/summary-${job}_2.tsv" | tr '\n' ,)"
for f in "${folders[@]}"; do
  while read -r file; do
    expect "$f/$file equals the plain run's byte for byte" \
      cmp "$work/plain/$f/$file" "$work/good/$f/$file"
  done < <(report_files "$work/good/$f")
done

# --- Failing folders: task 0 runs two valid folders, task 1 a folder stopped
# by an input check and a valid one, task 2 an unreadable folder.
mkdir "$work/bad"
for f in ok-1 ok-2 ok-3; do cp -r "$data/pipe_valid" "$work/bad/$f"; done
cp -r "$data/pipe_too_shallow" "$work/bad/too-shallow"
cp -r "$data/pipe_unreadable" "$work/bad/unreadable"
array_job bad ok-1 too-shallow unreadable ok-2 ok-3
expect "sbatch --wait of an array with failing tasks exits non-zero (it exited $submitted)" \
  test $submitted -ne 0
expect "task 0 exited 0, task 1 (stopped by an input check) 1, task 2 (unreadable input) 2" \
  same $'0 0 0\n1 1 0\n2 2 0' "$(cat "$work/bad/exit-codes")"
cat "$work/bad/summary-${job}_"*.tsv >"$work/bad.tsv" 2>/dev/null
expect "every folder ran exactly once, the valid one after the stopped one too" \
  same "ok-1 0,ok-2 0,ok-3 0,too-shallow 1,unreadable 2," \
  "$(cut -f1,2 "$work/bad.tsv" | sort | tr '\t\n' ' ,')"

if ((failures > 0)); then
  echo "FAIL: $failures failed check(s)"
  show_logs
  exit 1
fi
echo "PASS"
