#!/bin/sh
# count_instructions_aarch64.sh [BUILD] [SIZE_KIB]
# Instructions that the 64-bit ARM programs of BUILD (build-aarch64) execute
# per input byte: binglyph on SIZE_KIB (1024) KiB of random data, glyphbin
# on its glyph text, each counted under qemu-aarch64, which logs one line
# per instruction when every translated block holds one instruction and no
# block chains to the next.  The count of the same program on an empty
# input (start-up, messages, exit) is taken off first.
set -eu
build=$(cd "${1:-build-aarch64}" && pwd)
size=${2:-1024}
prefix=${QEMU_LD_PREFIX:-/usr/aarch64-linux-gnu}

work=$(mktemp -d "${TMPDIR:-/dev/shm}/count_instructions.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Instructions of one run of program on input.
executed() {
  qemu-aarch64 -L "$prefix" -singlestep -d nochain,exec -D log "$build/$1" "$2" out >/dev/null
  count=$(grep -c '^Trace' log)
  rm -f log out
  echo "$count"
}

# Instructions per byte of input, net of the empty run, to two places.
per_byte() {
  full=$(executed "$1" "$2")
  empty=$(executed "$1" empty)
  bytes=$(wc -c < "$2")
  echo "$1: $full instructions on $bytes bytes, $empty on none:" \
    "$(awk -v full="$full" -v empty="$empty" -v bytes="$bytes" \
         'BEGIN { printf "%.2f", (full - empty) / bytes }') per byte"
}

: > empty
head -c "$((size * 1024))" /dev/urandom > data
qemu-aarch64 -L "$prefix" "$build/binglyph" data glyphs >/dev/null
per_byte binglyph data
per_byte glyphbin glyphs
