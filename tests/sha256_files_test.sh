#!/bin/sh
# sha256_files_test.sh SHA256_FILES WORK [large]
# Files of random bytes, of lengths around the block boundaries and a few
# larger ones, through every kernel that sha256_files lists, against
# sha256sum; with "large", one file of 4 GiB + 6 bytes instead (a sparse
# 4 GiB and six random bytes), whose length passes 32 bits.
# GLYPH_TEST_LAUNCHER, when set, starts sha256_files (a program of another
# CPU).
set -eu
tool=$1
work=$2
command -v sha256sum >/dev/null 2>&1 || { echo "sha256sum is not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
run() { ${GLYPH_TEST_LAUNCHER:-} "$tool" "$@"; }

files=
if [ "${3:-}" = large ]; then
  truncate -s 4G "$work/large.bin"
  head -c 6 /dev/urandom >> "$work/large.bin"
  files=$work/large.bin
else
  for length in 0 1 3 55 56 57 63 64 65 111 112 119 120 121 127 128 129 1000 65543 1048579; do
    head -c "$length" /dev/urandom > "$work/$length.bin"
    files="$files $work/$length.bin"
  done
fi
# shellcheck disable=SC2086
sha256sum $files > "$work/expected"

kernels=$(run --kernels)
[ -n "$kernels" ] || { echo "FAIL: sha256_files lists no kernel"; exit 1; }
failures=0
for kernel in $kernels; do
  # shellcheck disable=SC2086
  run --kernel "$kernel" $files > "$work/$kernel.digests"
  if cmp -s "$work/expected" "$work/$kernel.digests"; then
    echo "ok: $kernel gives the digests of sha256sum"
  else
    echo "FAIL: $kernel differs from sha256sum:"
    diff "$work/expected" "$work/$kernel.digests" || true
    failures=$((failures + 1))
  fi
done
rm -rf "$work"
[ "$failures" -eq 0 ]
