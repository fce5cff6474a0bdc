#!/bin/sh
# packing_vs_sha256sum.sh BUILD [SIZE_MIB] [ROUNDS]
# glyphpack and glyphunpack of BUILD against sha256sum of the same random
# file in /dev/shm, in one sitting: each round runs sha256sum on the file,
# glyphpack of the file and glyphunpack of its packed text, in turn.
# Prints the medians and the ratios to sha256sum paired within each round.
set -eu
build=$(cd "$1" && pwd)
size=${2:-512}
rounds=${3:-9}
command -v hyperfine >/dev/null 2>&1 || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 1; }
for program in glyphpack glyphunpack; do
  [ -x "$build/$program" ] || { echo "$build/$program is not built" >&2; exit 1; }
done

. "$(dirname "$0")/rounds.sh"
work=$(bench_folder packing)
trap 'rm -rf "$work"' EXIT
cd "$work"
head -c "$((size * 1024 * 1024))" /dev/urandom > data
"$build/glyphpack" data packed.txt > /dev/null
mkdir out

for round in $(seq "$rounds"); do
  # The unpacked file is removed before each run of glyphunpack, which
  # never replaces one.
  hyperfine --style none --runs 1 --export-csv "round$round.csv" \
    --prepare true --prepare true --prepare "rm -f out/data" \
    -n sha256sum -n glyphpack -n glyphunpack \
    "sha256sum data > /dev/null" "'$build/glyphpack' data > /dev/null 2>&1" \
    "cd out && '$build/glyphunpack' ../packed.txt > /dev/null" > /dev/null
done

echo "$size MiB of random data in /dev/shm, median of $rounds rounds (seconds)"
print_medians 12 sha256sum glyphpack glyphunpack
echo
echo "Paired ratios to sha256sum (median over rounds)"
for program in glyphpack glyphunpack; do
  printf '  %-12s wall %s   user %s\n' "$program" "$(ratio "$program" sha256sum 2)" "$(ratio "$program" sha256sum 5)"
done
