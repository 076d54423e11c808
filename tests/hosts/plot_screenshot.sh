#!/bin/bash
# The HTML page of `zirpo plot` as a browser shows it: headless Chromium,
# with every host name unresolvable (the page must need nothing from
# elsewhere), takes a screenshot; the picture must hold the page's black text
# and lines and the blue of the second method's line.
#   plot_screenshot.sh ZIRPO TESTS_DIR
# Exits 77 (skipped) when Chromium is not installed: it is not part of the
# build machine (apt-get install chromium; .ci/setup installs it). Fails
# instead where CI is true.
set -u
zirpo=$(realpath "${1:?usage: plot_screenshot.sh ZIRPO TESTS_DIR}")
tests=$(realpath "${2:?usage: plot_screenshot.sh ZIRPO TESTS_DIR}")
exec </dev/null

source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  skip_or_fail "chromium is not installed, so the HTML page was not rendered (apt-get install chromium to run this test)"
fi

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/zirpo-plot-screenshot-XXXXXX")")
trap 'rm -rf "$work"' EXIT
case=$tests/golden/settlement/english

"$zirpo" plot "$case/expected.plt" --report "$case/expected.out" -o "$work/page.html" 2>"$work/zirpo.log"
status=$?
expect "zirpo plot -o page.html exits 0 (it exited $status)" test $status -eq 0

timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --host-resolver-rules="MAP * ~NOTFOUND" --user-data-dir="$work/profile" \
  --window-size=900,1200 --screenshot="$work/page.png" "file://$work/page.html" \
  >"$work/chromium.log" 2>&1
status=$?
expect "chromium takes the screenshot (it exited $status)" test $status -eq 0
expect "the screenshot is there" test -s "$work/page.png"

if [ -s "$work/page.png" ]; then
  /usr/bin/python3 - "$work/page.png" <<'PY'
import struct, sys, zlib

# A PNG of 8-bit RGB or RGBA, decoded with the standard library.
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
assert depth == 8 and colour in (2, 6), "PNG of depth %d colour type %d" % (depth, colour)
channels = 3 if colour == 2 else 4
raw = zlib.decompress(idat)
stride = width * channels
rows, previous, at = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        a = line[i - channels] if i >= channels else 0
        b = previous[i]
        c = previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    previous = line
dark = blue = 0
for line in rows:
    for i in range(0, stride, channels):
        r, g, b = line[i], line[i + 1], line[i + 2]
        if r < 80 and g < 80 and b < 80: dark += 1
        if r < 60 and 80 < g < 150 and b > 140: blue += 1
print("screenshot %dx%d: %d dark pixels, %d blue pixels" % (width, height, dark, blue))
ok = width == 900 and height == 1200 and dark > 2000 and blue > 50
print(("ok: " if ok else "FAIL: ") + "the page shows its text, lines and the series colours")
sys.exit(0 if ok else 1)
PY
  status=$?
  expect "the screenshot shows the page" test $status -eq 0
fi

if ((failures > 0)); then
  echo "FAIL: $failures failed check(s)"
  echo "--- chromium:"; tail -n 20 "$work/chromium.log"
  exit 1
fi
echo "PASS"
