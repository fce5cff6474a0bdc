#!/usr/bin/env bash
# bench.sh DOS_BUILD [BYTES]
# Times a round trip of BYTES random bytes (1 MiB unless given) through
# BINGLYPH.COM and GLYPHBIN.COM in DOSBox at cycles=max, on the handle path
# and on the DOS 1 path, the echo sent to NUL.  Each figure is the wall time
# of one DOSBox start running the round trip, less that of a start running
# nothing; the median of 3 rounds.
set -euo pipefail
build=$(realpath "$1")
bytes=${2:-1048576}
work=$build/dos-round-trip
rm -rf "$work" && mkdir -p "$work"
cp "$build/BINGLYPH.COM" "$build/GLYPHBIN.COM" "$work/"
head -c "$bytes" /dev/urandom > "$work/DATA.BIN"

run() { # batch lines...
  printf '%s\r\n' "$@" > "$work/RUN.BAT"
  printf '[cpu]\ncycles=max\n[autoexec]\nmount c "%s"\nc:\nCALL RUN.BAT\nexit\n' "$work" > "$work/dosbox.conf"
  local start end
  start=$(date +%s.%N)
  SDL_VIDEODRIVER=dummy dosbox -conf "$work/dosbox.conf" -exit > /dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

trip=("BINGLYPH DATA.BIN DATA.TXT > NUL" "GLYPHBIN DATA.TXT DATA.OUT > NUL")
for path in "DOS 5" "DOS 1"; do
  version=()
  [[ $path == "DOS 1" ]] && version=("ver set 1 0")
  idle=() busy=()
  for round in 1 2 3; do
    idle+=("$(run "${version[@]}" "REM")")
    busy+=("$(run "${version[@]}" "${trip[@]}")")
  done
  cmp -n "$bytes" "$work/DATA.BIN" "$work/DATA.OUT"
  printf '%s: round trip of %d bytes %.2f s (DOSBox start-up of %.2f s taken off)\n' \
    "$path" "$bytes" "$(awk -v a="$(median "${busy[@]}")" -v b="$(median "${idle[@]}")" 'BEGIN { print a - b }')" "$(median "${idle[@]}")"
done
