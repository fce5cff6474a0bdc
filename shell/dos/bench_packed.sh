#!/usr/bin/env bash
# bench_packed.sh DOS_BUILD [BYTES]
# Times, in DOSBox at cycles=max, a round trip of BYTES random bytes (1 MiB
# unless given) through GLYPHPAK.COM and GLYPHUNP.COM against one through
# BINGLYPH.COM and GLYPHBIN.COM (echo to NUL), turn about in the same
# rounds, on the handle path and on the DOS 1 path.  Each figure is the
# wall time of one DOSBox start running the trip, less that of a start
# running nothing; the median of 3 rounds, and the ratio of the two trips.
set -euo pipefail
build=$(realpath "$1")
bytes=${2:-1048576}
work=$build/dos-packed-trip
rm -rf "$work" && mkdir -p "$work/A"
cp "$build/BINGLYPH.COM" "$build/GLYPHBIN.COM" "$build/GLYPHPAK.COM" "$build/GLYPHUNP.COM" "$work/A/"
head -c "$bytes" /dev/urandom > "$work/A/DATA.BIN"

. "$(dirname "$0")/timed_dosbox.sh"
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
less() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a - b }'; }

for path in "DOS 5" "DOS 1"; do
  version=()
  [[ $path == "DOS 1" ]] && version=("ver set 1 0")
  packed=("GLYPHPAK DATA.BIN DATA.PK > NUL" "GLYPHUNP DATA.PK DATA.OUT > NUL")
  plain=("BINGLYPH DATA.BIN DATA.TXT > NUL" "GLYPHBIN DATA.TXT DATA.OUT > NUL")
  idle=() packed_times=() plain_times=()
  for round in 1 2 3; do
    idle+=("$(timed_dosbox 'cycles=max' A "${version[@]}" "REM")")
    rm -f "$work/A/DATA.OUT" "$work/A/DATA.PK"
    packed_times+=("$(timed_dosbox 'cycles=max' A "${version[@]}" "${packed[@]}")")
    cmp -n "$bytes" "$work/A/DATA.BIN" "$work/A/DATA.OUT"
    rm -f "$work/A/DATA.OUT"
    plain_times+=("$(timed_dosbox 'cycles=max' A "${version[@]}" "${plain[@]}")")
    cmp -n "$bytes" "$work/A/DATA.BIN" "$work/A/DATA.OUT"
  done
  start_up=$(median "${idle[@]}")
  packed_time=$(less "$(median "${packed_times[@]}")" "$start_up")
  plain_time=$(less "$(median "${plain_times[@]}")" "$start_up")
  printf '%s: %d bytes packed and unpacked %.2f s, encoded and decoded %.2f s, ratio %.2f (DOSBox start-up of %.2f s taken off)\n' \
    "$path" "$bytes" "$packed_time" "$plain_time" \
    "$(awk -v a="$packed_time" -v b="$plain_time" 'BEGIN { print a / b }')" "$start_up"
done
