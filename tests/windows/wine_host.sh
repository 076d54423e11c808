#!/bin/bash
# The Windows DLL run as the front end runs it, under Wine: win_host.c, built
# with the DLL's own mingw-w64 compiler, loads zirpo.dll from its folder and
# calls IZIRPO with modes 0, 2 and 1 in a copy of the example analysis folder
# (see win_host.c for its checks). The report and the plot data file must then
# equal those of the Linux zirpo command run on another copy of the folder
# with the same SOURCE_DATE_EPOCH and TZ, except the report's path line, which
# on Windows shows the drive Z: (Wine's view of /) and the folder with
# backslashes: "Z:\tmp\...\case\".
#   wine_host.sh 32|64 DLL_DIR ZIRPO_COMMAND EXAMPLE_DIR HOST_SOURCE
# Exits 77 (skipped), saying why, when the DLL, the cross compiler or a Wine
# able to run it is missing; fails instead where CI is true (.ci/setup
# installs all of it, and on a kernel without 32-bit programs lets qemu run
# 32-bit Wine). Wine runs with WINEDEBUG=-all in a private
# prefix in a temporary folder, removed at the end with its wineserver.
set -u
usage="usage: wine_host.sh 32|64 DLL_DIR ZIRPO_COMMAND EXAMPLE_DIR HOST_SOURCE"
bits=${1:?$usage}
dll_dir=${2:?$usage}
zirpo=${3:?$usage}
example=${4:?$usage}
host_source=${5:?$usage}

source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
skip() { skip_or_fail "($bits-bit DLL under Wine) $*"; }

case $bits in
  32) triplet=i686-w64-mingw32 loader=/usr/lib/wine/wine arch=win32 package="wine32 (i386)" ;;
  64) triplet=x86_64-w64-mingw32 loader=/usr/lib/wine/wine64 arch=win64 package=wine64 ;;
  *) echo "FAIL: word size $bits is neither 32 nor 64"; exit 1 ;;
esac
dll=$dll_dir/zirpo.dll
[[ -f $dll ]] || skip "no DLL at $dll; scripts/build-dll.sh builds it where Debian's mingw-w64 is installed"
command -v "$triplet-gcc" >/dev/null ||
  skip "$triplet-gcc is not installed, so the Windows host cannot be built"
[[ -x $zirpo ]] || { echo "FAIL: no zirpo command at $zirpo"; exit 1; }

work=$(mktemp -d)
work=$(realpath "$work")
wineserver=/usr/lib/wine/wineserver$bits
[[ -x $wineserver ]] || wineserver=/usr/lib/wine/wineserver
export WINEPREFIX=$work/prefix WINEARCH=$arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  if [[ -d $WINEPREFIX ]]; then
    "$wineserver" -k >/dev/null 2>&1
    "$wineserver" -w >/dev/null 2>&1
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The front end's folder: the host program and the DLL beside it. The host is
# built before Wine is looked for, so a machine without Wine still builds it.
mkdir -p "$work/bin" "$work/windows" "$work/linux"
cp "$dll" "$work/bin/zirpo.dll"
"$triplet-gcc" -std=c11 -O1 -Wall -Wextra -Werror "$host_source" -o "$work/bin/win_host.exe" ||
  { echo "FAIL: the Windows host does not build"; exit 1; }

[[ -x $loader ]] || skip "$loader is missing: install $package (.ci/setup does)"
# wine32 may install on a machine whose kernel does not run 32-bit programs.
if ! version=$("$loader" --version 2>&1); then
  skip "$loader is installed but does not run here ($version); on a kernel without 32-bit" \
    "programs it runs under qemu-user-static with wine32-preloader:i386 and i386 registered" \
    "with binfmt_misc (.ci/setup does this)"
fi
echo "$version; $dll built $(stat -c %y "$dll")"

# Two copies of the analysis folder; names.dat names the report and plot file.
for side in windows linux; do
  cp "$example/names.dat" "$example/pipe24.inp" "$example/pipe24.cpt" "$work/$side/"
done
report=$(sed -n 6p "$example/names.dat" | tr -d '\r')
plot=$(sed -n 7p "$example/names.dat" | tr -d '\r')

# The Linux run.
"$zirpo" run "$work/linux" </dev/null >"$work/linux.log" 2>&1
status=$?
if [[ $status != 0 ]]; then
  echo "FAIL: the Linux zirpo run of the example ended with status $status:"
  cat "$work/linux.log"
  exit 1
fi

# The Windows run. Making the prefix takes a few seconds, more on a cold cache.
started=$(date +%s)
(cd "$work/windows" && "$loader" "$work/bin/win_host.exe" "$report" "$plot" </dev/null) \
  >"$work/host.log" 2>&1
status=$?
tr -d '\r' <"$work/host.log"
echo "the Windows host ran for $(($(date +%s) - started)) s and exited $status"
failed=0
[[ $status == 0 ]] || failed=1

# The same report and plot file, apart from the path line.
path_line='     Path to file locations      : '
expected_path="${path_line}Z:$(tr / '\\' <<<"$work/windows")\\"
windows_path=$(grep -F "$path_line" "$work/windows/$report")
if [[ $windows_path == "$expected_path" ]]; then
  echo "ok: the Windows report's path line is '$windows_path'"
else
  echo "FAIL: the Windows report's path line is '$windows_path', expected '$expected_path'"
  failed=1
fi
if diff <(grep -vF "$path_line" "$work/linux/$report") \
        <(grep -vF "$path_line" "$work/windows/$report") >"$work/report.diff"; then
  echo "ok: the report equals the Linux run's apart from the path line"
else
  echo "FAIL: the report differs from the Linux run's:"
  head -40 "$work/report.diff"
  failed=1
fi
if cmp "$work/linux/$plot" "$work/windows/$plot"; then
  echo "ok: the plot data file equals the Linux run's byte for byte"
else
  echo "FAIL: the plot data file differs from the Linux run's"
  failed=1
fi
exit $failed
