#!/bin/sh
# bench.sh BUILD WASI_BUILD [SIZE_MIB] [ROUNDS] [OTHER_WASI_BUILD]
# The WASI programs under Node (run-wasi) next to the Linux programs, on the
# same random file in /dev/shm (BUILD otherwise), in one sitting: each round
# runs every command once, in turn; the echo goes to /dev/null and each
# output is removed before its run.  The run with an empty input shows what
# starting Node and compiling a module costs.  Prints the median times over
# the rounds and the ratio of each WASI program to its Linux counterpart.
# With OTHER_WASI_BUILD (an earlier build, say) its programs, through its
# own run-wasi, run in the same rounds, and the ratios of WASI_BUILD's to
# them, paired within each round, follow.  Needs hyperfine.
set -eu
build=$(cd "$1" && pwd)
wasi=$(cd "$2" && pwd)
size=${3:-256}
rounds=${4:-5}
other=
[ -n "${5:-}" ] && other=$(cd "$5" && pwd)
command -v hyperfine >/dev/null 2>&1 || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 1; }

. "$(dirname "$0")/../../bench/rounds.sh"
work=$(bench_folder bench_wasi)
trap 'rm -rf "$work"' EXIT
# The WASI programs reach the files through the current folder.
cd "$work"

head -c "$((size * 1024 * 1024))" /dev/urandom > data
: > empty
"$build/binglyph" data glyphs > /dev/null

for round in $(seq "$rounds"); do
  set -- -n wasi_binglyph "'$wasi/run-wasi' '$wasi/binglyph.wasm' data out" \
    -n linux_binglyph "'$build/binglyph' data out" \
    -n wasi_glyphbin "'$wasi/run-wasi' '$wasi/glyphbin.wasm' glyphs out" \
    -n linux_glyphbin "'$build/glyphbin' glyphs out" \
    -n wasi_empty_input "'$wasi/run-wasi' '$wasi/binglyph.wasm' empty out"
  [ -z "$other" ] || set -- "$@" \
    -n other_binglyph "'$other/run-wasi' '$other/binglyph.wasm' data out" \
    -n other_glyphbin "'$other/run-wasi' '$other/glyphbin.wasm' glyphs out" \
    -n other_empty_input "'$other/run-wasi' '$other/binglyph.wasm' empty out"
  hyperfine --style none --runs 1 --prepare 'rm -f out' --export-csv "round$round.csv" "$@" > /dev/null
done

echo "Whole process, $size MiB of random data, median of $rounds rounds (seconds)"
if [ -z "$other" ]; then
  print_medians 17 wasi_binglyph linux_binglyph wasi_glyphbin linux_glyphbin wasi_empty_input
else
  print_medians 17 wasi_binglyph linux_binglyph wasi_glyphbin linux_glyphbin wasi_empty_input \
    other_binglyph other_glyphbin other_empty_input
fi
for program in binglyph glyphbin; do
  printf 'run-wasi %s.wasm / Linux %s, wall time: %s\n' "$program" "$program" \
    "$(echo "$(field "wasi_$program" 2 | median) $(field "linux_$program" 2 | median)" |
       awk '{ printf "%.2f", $1 / $2 }')"
done
[ -z "$other" ] || for program in binglyph glyphbin; do
  printf '%s.wasm / the other %s.wasm, wall time paired in each round: %s\n' "$program" "$program" \
    "$(ratio "wasi_$program" "other_$program" 2)"
done
