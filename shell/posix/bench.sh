#!/bin/sh
# bench.sh BUILD [SIZE_MIB] [ROUNDS]
# Whole-process comparison of binglyph and glyphbin with base64 and with a
# plain copy (cat IN > OUT) on the same random file, in /dev/shm where it can
# (the build folder otherwise).  Each round runs every command once, in
# turn, so that all of them see the same state of the machine; the echo goes
# to /dev/null and each output file is removed before its run.  Prints the
# median times, the medians of the ratios paired within a round, the peak
# resident memory, the instructions per input byte, and small inputs.
set -eu
build=$(cd "$1" && pwd)
size=${2:-1024}
rounds=${3:-9}

if ! command -v hyperfine >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing hyperfine"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q hyperfine </dev/null >/dev/null ||
      { apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q hyperfine </dev/null >/dev/null; }
  else
    echo "hyperfine is needed: install it (apt-get install hyperfine) and run again" >&2
    exit 1
  fi
fi

. "$(dirname "$0")/../../bench/rounds.sh"
work=$(bench_folder compare)
trap 'rm -rf "$work"' EXIT
cd "$work"

head -c "$((size * 1024 * 1024))" /dev/urandom > data
"$build/binglyph" data glyphs > /dev/null
base64 -w0 data > data.b64

for round in $(seq "$rounds"); do
  hyperfine --style none --runs 1 --prepare 'rm -f out' --export-csv "round$round.csv" \
    -n binglyph "'$build/binglyph' data out" \
    -n base64_encode "base64 -w0 data > out" \
    -n cat_data "cat data > out" \
    -n glyphbin "'$build/glyphbin' glyphs out" \
    -n base64_decode "base64 -d data.b64 > out" \
    -n cat_glyphs "cat glyphs > out" > /dev/null
done
rm -f out


echo "Whole process, $size MiB of random data, median of $rounds rounds (seconds)"
print_medians 14 binglyph base64_encode cat_data glyphbin base64_decode cat_glyphs
echo
echo "Paired ratios (median over rounds)"
printf '  binglyph / base64 -w0   wall %s   user %s\n' \
  "$(ratio binglyph base64_encode 2)" "$(ratio binglyph base64_encode 5)"
printf '  binglyph / cat          wall %s\n' "$(ratio binglyph cat_data 2)"
printf '  glyphbin / base64 -d    wall %s   user %s\n' \
  "$(ratio glyphbin base64_decode 2)" "$(ratio glyphbin base64_decode 5)"
printf '  glyphbin / cat          wall %s\n' "$(ratio glyphbin cat_glyphs 2)"

echo
echo "Peak resident memory (KiB)"
head -c 1048576 data > small
"$build/binglyph" small small.glyphs > /dev/null
for run in "binglyph small" "binglyph data" "glyphbin small.glyphs" "glyphbin glyphs"; do
  set -- $run
  rm -f out
  printf '  %-24s %s\n' "$run" "$(/usr/bin/time -f %M "$build/$1" "$2" out 2>&1 >/dev/null)"
done

if command -v valgrind >/dev/null 2>&1; then
  echo
  echo "Instructions per input byte (callgrind, 16 MiB, start-up included)"
  head -c 16777216 data > sixteen
  "$build/binglyph" sixteen sixteen.glyphs > /dev/null
  base64 -w0 sixteen > sixteen.b64
  count() { # LABEL INPUT COMMAND...: instructions of COMMAND over INPUT's size
    label=$1 input=$2; shift 2
    total=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
            awk '/Collected/ { print $NF }')
    printf '  %-14s %6.2f\n' "$label" "$(echo "$total $(wc -c < "$input")" | awk '{ print $1 / $2 }')"
  }
  count binglyph sixteen "$build/binglyph" sixteen out
  count glyphbin sixteen.glyphs "$build/glyphbin" sixteen.glyphs out
  count base64_encode sixteen base64 -w0 sixteen
  count base64_decode sixteen.b64 base64 -d sixteen.b64
fi

echo
echo "Small inputs (mean of 200 runs through a shell, milliseconds)"
: > empty
for input in empty small; do
  hyperfine --style none --warmup 10 --runs 200 --prepare 'rm -f out' --export-csv "small.csv" \
    -n binglyph "'$build/binglyph' $input out" \
    -n base64 "base64 -w0 $input > out" > /dev/null 2>&1
  awk -F, -v input="$input" 'NR > 1 { printf "  %-8s %-10s %7.3f\n", input, $1, $2 * 1000 }' small.csv
done
