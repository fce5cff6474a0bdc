#!/usr/bin/env bash
# bench.sh DOS_BUILD [BYTES] [OTHER_DOS_BUILD]
# Times a round trip of BYTES random bytes (1 MiB unless given) through
# BINGLYPH.COM and GLYPHBIN.COM in DOSBox at cycles=max, on the handle path
# and on the DOS 1 path, with the echo sent to NUL and to a file.  Each
# figure is the wall time of one DOSBox start running the round trip, less
# that of a start running nothing; the median of 3 rounds.  Given a second
# build folder, its programs run the same trips in the same rounds, turn
# about, and each line ends with the ratio of the first build's time to
# the second's.
set -euo pipefail
build=$(realpath "$1")
bytes=${2:-1048576}
other=${3:+$(realpath "$3")}
work=$build/dos-round-trip
rm -rf "$work" && mkdir -p "$work/A" "$work/B"
cp "$build/BINGLYPH.COM" "$build/GLYPHBIN.COM" "$work/A/"
[[ -n $other ]] && cp "$other/BINGLYPH.COM" "$other/GLYPHBIN.COM" "$work/B/"
# A copy in each folder: DOS 1 names have no directories.
head -c "$bytes" /dev/urandom > "$work/A/DATA.BIN"
cp "$work/A/DATA.BIN" "$work/B/"

. "$(dirname "$0")/timed_dosbox.sh"
run() { # folder batch-lines...
  timed_dosbox 'cycles=max' "$@"
}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
less() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a - b }'; }

folders=(A)
[[ -n $other ]] && folders+=(B)
for path in "DOS 5" "DOS 1"; do
  for echo_to in NUL ECHO.TXT; do
    version=()
    [[ $path == "DOS 1" ]] && version=("ver set 1 0")
    trip=("BINGLYPH DATA.BIN DATA.TXT > $echo_to" "GLYPHBIN DATA.TXT DATA.OUT > $echo_to")
    idle=() busy_A=() busy_B=()
    for round in 1 2 3; do
      idle+=("$(run A "${version[@]}" "REM")")
      for folder in "${folders[@]}"; do
        took=$(run "$folder" "${version[@]}" "${trip[@]}")
        if [[ $folder == A ]]; then busy_A+=("$took"); else busy_B+=("$took"); fi
        cmp -n "$bytes" "$work/A/DATA.BIN" "$work/$folder/DATA.OUT"
      done
    done
    start_up=$(median "${idle[@]}")
    time_A=$(less "$(median "${busy_A[@]}")" "$start_up")
    line=$(printf '%s, echo to %s: round trip of %d bytes %.2f s' "$path" "$echo_to" "$bytes" "$time_A")
    if [[ -n $other ]]; then
      time_B=$(less "$(median "${busy_B[@]}")" "$start_up")
      line+=$(printf ', other build %.2f s, ratio %.2f' "$time_B" \
        "$(awk -v a="$time_A" -v b="$time_B" 'BEGIN { print a / b }')")
    fi
    printf '%s (DOSBox start-up of %.2f s taken off)\n' "$line" "$start_up"
  done
done
