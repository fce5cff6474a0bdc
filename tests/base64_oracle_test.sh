#!/bin/sh
# base64_oracle_test.sh BINGLYPH GLYPHBIN SAME_WITH_FILL
# Glyph text has the bit layout of base64, with the glyphs "?".."~" as its
# alphabet in index order and "?" in place of the padding "=".  So base64,
# with its alphabet translated, must give exactly the text binglyph writes;
# and glyphbin must turn that text back into the data plus zero fill.
# The programs are started through GLYPH_TEST_LAUNCHER when it is set (an
# emulator, say), its words split at blanks.
set -u
binglyph=$1
glyphbin=$2
same_with_fill=$3
launcher=${GLYPH_TEST_LAUNCHER:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checked=0

# Around stream buffers, where the bulk paths hand over to the careful
# ones: data that fills one buffer (binglyph's input, glyphbin's output)
# or two, give or take a few bytes, and data whose glyph text fills one
# (glyphbin's input); for buffers of 128 KiB, as most builds have, and of
# 256 KiB, as the WASI programs have for a conversion's two files.
around_buffers=$(for buffer in 131072 262144; do
  seq $((buffer - 3)) $((buffer + 2))
  seq $((2 * buffer - 1)) $((2 * buffer + 1))
  seq $((3 * buffer / 4 - 1)) $((3 * buffer / 4 + 1))
done | sort -nu)
lengths="$(seq 0 100) $around_buffers 1000003"

for length in $lengths; do
  head -c "$length" /dev/urandom > "$work/data"
  base64 -w0 "$work/data" | tr 'A-Za-z0-9+/=' '?-~?' > "$work/expected"
  $launcher "$binglyph" "$work/data" "$work/glyphs" > "$work/console"
  status=$?
  if [ $status -ne 0 ]; then
    echo "length $length: binglyph failed (status $status), ending with: $(tail -c 100 "$work/console")"
    failures=$((failures + 1)); continue
  fi
  if ! cmp -s "$work/expected" "$work/glyphs"; then
    echo "length $length: glyph text differs from translated base64"; failures=$((failures + 1))
  fi
  $launcher "$glyphbin" "$work/glyphs" "$work/back" > "$work/console"
  status=$?
  if [ $status -ne 0 ]; then
    echo "length $length: glyphbin failed (status $status), ending with: $(tail -c 100 "$work/console")"
    failures=$((failures + 1)); continue
  fi
  if ! sh "$same_with_fill" "$work/data" "$work/back" > /dev/null; then
    echo "length $length: the round trip did not return the data"; failures=$((failures + 1))
  fi
  checked=$((checked + 1))
done

echo "$checked lengths checked, $failures failures"
[ "$failures" -eq 0 ] && [ "$checked" -gt 0 ]
