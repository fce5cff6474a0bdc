#!/usr/bin/env bash
# bench_fixed_speeds.sh DOS_BUILD [BYTES]
# The emulated instructions of a round trip of BYTES random bytes (1 MiB
# unless given) through BINGLYPH.COM and GLYPHBIN.COM under DOS 5, the
# echo sent to NUL.  DOSBox's normal core runs one instruction a cycle, so
# the trip is timed at two fixed speeds, each less a start that runs
# nothing, and the difference in time gives the instructions; what does
# not depend on the speed (DOSBox's own work behind each DOS call) drops
# out.  Prints the count and the count for each byte read (BYTES, then
# the glyph text).
set -euo pipefail
build=$(realpath "$1")
bytes=${2:-1048576}
work=$build/dos-instructions
rm -rf "$work" && mkdir -p "$work"
cp "$build/BINGLYPH.COM" "$build/GLYPHBIN.COM" "$work/"
head -c "$bytes" /dev/urandom > "$work/DATA.BIN"

. "$(dirname "$0")/timed_dosbox.sh"
run() { # cycles batch-lines...
  local cycles=$1
  shift
  timed_dosbox "core=normal\ncycles=fixed $cycles" . "$@"
}
trip() { # cycles: seconds of the trip less those of an idle start
  local idle busy
  idle=$(run "$1" REM)
  busy=$(run "$1" "BINGLYPH DATA.BIN DATA.TXT > NUL" "GLYPHBIN DATA.TXT DATA.OUT > NUL")
  cmp -n "$bytes" "$work/DATA.BIN" "$work/DATA.OUT"
  awk -v a="$busy" -v b="$idle" 'BEGIN { printf "%.3f\n", a - b }'
}
slow=$(trip 10000)
fast=$(trip 40000)
read_bytes=$((bytes + $(stat -c %s "$work/DATA.TXT")))
# Cycles are counted a millisecond at a time.
awk -v slow="$slow" -v fast="$fast" -v read="$read_bytes" 'BEGIN {
  count = (slow - fast) / (1 / 10000 - 1 / 40000) * 1000
  printf "%.1f million instructions, %.2f for each of %d bytes read (%.2f s at 10000 cycles, %.2f s at 40000)\n",
    count / 1e6, count / read, read, slow, fast }'
