#!/bin/bash
# The Windows DLL as the front end's loader sees it (objdump -p): a PE image of
# the word size asked for, exporting exactly one name, IZIRPO, undecorated;
# importing nothing but the system's own DLLs (the C++ runtime is inside). On
# 32-bit Windows IZIRPO must be __stdcall: the exported code returns with
# "ret $0x4", removing its one argument. When the cross compiler is installed,
# a C program declaring IZIRPO through include/zirpo.h also links against the
# DLL's import library and imports IZIRPO by that name.
#   check_dll_exports.sh DLL 32|64 INCLUDE_DIR
# Exits 77 (skipped) when the DLL has not been built (scripts/build-dll.sh);
# fails instead where CI is true.
set -u
dll=${1:?usage: check_dll_exports.sh DLL 32|64 INCLUDE_DIR}
bits=${2:?usage: check_dll_exports.sh DLL 32|64 INCLUDE_DIR}
include=${3:?usage: check_dll_exports.sh DLL 32|64 INCLUDE_DIR}
failed=0
fail() { echo "FAIL: $*"; failed=1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
if [[ ! -f $dll ]]; then
  skip_or_fail "no $bits-bit DLL at $dll; scripts/build-dll.sh builds it where Debian's mingw-w64 is installed"
fi
case $bits in
  32) triplet=i686-w64-mingw32 format=pei-i386 magic=010b ;;
  64) triplet=x86_64-w64-mingw32 format=pei-x86-64 magic=020b ;;
  *) echo "FAIL: word size $bits is neither 32 nor 64"; exit 1 ;;
esac
# Debian's objdump reads PE files; the cross compiler's own does too.
objdump=objdump
command -v "$triplet-objdump" >/dev/null && objdump=$triplet-objdump
headers=$("$objdump" -p "$dll") || { echo "FAIL: $objdump cannot read $dll"; exit 1; }
echo "$dll ($(stat -c '%s bytes, built %y' "$dll"))"

grep -q "file format $format\$" <<<"$headers" || fail "not a $format image"
grep -Eq "^Magic[[:space:]]+$magic\b" <<<"$headers" || fail "optional header magic is not $magic"

# The names of the export table: the lines "[   0] NAME" after its heading.
exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
               table && /^$/ { table = 0 }
               table && /^[[:space:]]*\[/ { print $NF }' <<<"$headers")
echo "exports:"
sed 's/^/  /' <<<"$exports"
if [[ $exports != "IZIRPO" ]]; then
  fail "the export table does not hold exactly the one name IZIRPO"
else
  echo "ok: the one export is IZIRPO, undecorated"
fi

# The DLLs it imports from: the system's own only.
imports=$(awk '/DLL Name:/ { print $NF }' <<<"$headers")
echo "imports from:" $imports
system_dlls='^(kernel32|msvcrt|user32|advapi32|ntdll|ws2_32|shell32|ole32)\.dll$'
others=$(grep -Eiv "$system_dlls" <<<"$imports" | sed '/^$/d')
if [[ -n $others ]]; then
  fail "imports DLLs that are not the system's own:" $others
else
  echo "ok: only the system's own DLLs are imported"
fi

# __stdcall on 32-bit: the first return of the exported code removes 4 bytes.
if [[ $bits == 32 ]]; then
  base=$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")
  rva=$(awk '/Export RVA/ { print $(NF-2); exit }' <<<"$headers")
  if [[ -z $base || -z $rva ]]; then
    fail "no image base or export address found"
  else
    start=$((16#$base + 16#$rva))
    first_return=$("$objdump" -d --no-show-raw-insn --start-address=$start \
      --stop-address=$((start + 4096)) "$dll" | grep -m1 -E '\sret')
    echo "first return of IZIRPO: $first_return"
    if [[ $first_return =~ ret[[:space:]]+\$0x4$ ]]; then
      echo "ok: IZIRPO returns with ret \$0x4 (__stdcall)"
    else
      fail "IZIRPO does not return with ret \$0x4: not __stdcall"
    fi
  fi
fi

# A C program linked against the import library through the public header.
implib=$(dirname "$dll")/libzirpo.dll.a
if command -v "$triplet-gcc" >/dev/null && [[ -f $implib ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  printf '#include <zirpo.h>\nint main(void) { return (int)IZIRPO(0); }\n' >"$work/linked.c"
  if "$triplet-gcc" -std=c11 -Wall -Wextra -Werror -I"$include" "$work/linked.c" "$implib" \
      -o "$work/linked.exe"; then
    # The names imported from zirpo.dll: "vma hint name" lines up to a blank line.
    linked=$("$objdump" -p "$work/linked.exe" | awk '/DLL Name: zirpo.dll/ { dll = 1; next }
      dll && /^[[:space:]]*$/ { dll = 0 } dll && NF == 3 && $2 ~ /^[0-9]+$/ { print $NF }')
    if [[ $linked == "IZIRPO" ]]; then
      echo "ok: a program linked through zirpo.h and $(basename "$implib") imports IZIRPO from zirpo.dll"
    else
      fail "a program linked through the import library imports '$linked' from zirpo.dll"
    fi
  else
    fail "a program declaring IZIRPO through zirpo.h does not link against $implib"
  fi
else
  echo "note: $triplet-gcc or $implib missing: the link through the import library is not checked"
fi

exit $failed
