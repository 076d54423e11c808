#!/bin/bash
# The shared library must export IZIRPO and nothing else (no template
# instantiation, no unique symbol, no runtime helper), and carry the SONAME
# that hosts link against.
#   check_exports.sh LIBRARY
set -u
library=${1:?usage: check_exports.sh LIBRARY}
failed=0

if [[ ! -f $library ]]; then
  echo "FAIL: no library at $library"
  exit 1
fi

symbols=$(nm -D --defined-only "$library") || { echo "FAIL: nm cannot read $library"; exit 1; }
# nm prints "ADDRESS TYPE NAME"; keep type and name only.
defined=$(awk 'NF >= 3 { print $(NF-1), $NF } NF == 2 { print $1, $2 }' <<<"$symbols")
if [[ $defined != "T IZIRPO" ]]; then
  echo "FAIL: the defined dynamic symbols are not exactly 'T IZIRPO':"
  echo "$symbols"
  failed=1
else
  echo "ok: the only defined dynamic symbol is T IZIRPO"
fi

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\].*/\1/p')
if [[ $soname != "libzirpo.so.0" ]]; then
  echo "FAIL: SONAME is '$soname', expected 'libzirpo.so.0'"
  failed=1
else
  echo "ok: SONAME is libzirpo.so.0"
fi

exit $failed
