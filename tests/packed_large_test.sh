#!/usr/bin/env bash
# packed_large_test.sh GLYPHPACK GLYPHUNPACK WORK
# A file of 4 GiB + 6 bytes (a sparse 4 GiB and six random bytes), whose
# size passes 32 bits, packed to a pipe and unpacked from it in one pass,
# comes back with the same SHA-256; the packed text is never stored.
set -euo pipefail
pack=$1 unpack=$2 work=$3
rm -rf "$work" && mkdir -p "$work/out"
truncate -s 4G "$work/large.bin"
head -c 6 /dev/urandom >> "$work/large.bin"
${GLYPH_TEST_LAUNCHER:-} "$pack" "$work/large.bin" 2> "$work/pack.err" |
  (cd "$work/out" && ${GLYPH_TEST_LAUNCHER:-} "$unpack" > ../unpack.out)
expected=$(sha256sum < "$work/large.bin" | cut -d' ' -f1)
got=$(sha256sum < "$work/out/large.bin" | cut -d' ' -f1)
grep -q "Unpacked large.bin: 4294967302 bytes, SHA-256 $expected" "$work/unpack.out" ||
  { echo "FAIL: $(cat "$work/unpack.out")"; exit 1; }
[ "$got" = "$expected" ] || { echo "FAIL: the unpacked file differs"; exit 1; }
rm -rf "$work"
echo "4 GiB + 6 bytes came back whole"
