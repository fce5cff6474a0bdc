#!/bin/sh
# bench.sh BUILD WINDOWS_BUILD [SIZE_MIB] [ROUNDS]
# The Windows programs under Wine next to the Linux programs, base64 and
# (for glyphpack and glyphunpack) sha256sum, on
# the same random file in /dev/shm (BUILD otherwise), in one sitting: each
# round runs every command once, in turn; the echo goes to /dev/null and
# each output is removed before its run.  Wine's server is started first and
# kept running, as it is between the runs of one session; the time of a run
# with an empty input shows what starting a program under Wine costs.
# Prints the median times over the rounds.  Needs hyperfine.
set -eu
build=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
size=${3:-1024}
rounds=${4:-5}
command -v hyperfine >/dev/null 2>&1 || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
launcher=$(sh "$here/wine_launcher.sh")
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$windows/wine-prefix}

. "$here/../../bench/rounds.sh"
work=$(bench_folder bench_wine)
trap 'rm -rf "$work"; wineserver -k 2>/dev/null || true' EXIT
cd "$work"

setarch x86_64 -R wineboot --init > /dev/null 2>&1
wineserver -w
wineserver -p
setarch x86_64 -R wineboot --init > /dev/null 2>&1
head -c "$((size * 1024 * 1024))" /dev/urandom > data
: > empty
"$build/binglyph" data glyphs > /dev/null
base64 -w0 data > data.b64
"$build/glyphpack" data packed.txt > /dev/null

for round in $(seq "$rounds"); do
  hyperfine --style none --runs 1 --prepare 'rm -f out' --export-csv "round$round.csv" \
    -n wine_binglyph "$launcher '$windows/binglyph.exe' data out" \
    -n linux_binglyph "'$build/binglyph' data out" \
    -n base64_encode "base64 -w0 data > out" \
    -n wine_glyphbin "$launcher '$windows/glyphbin.exe' glyphs out" \
    -n linux_glyphbin "'$build/glyphbin' glyphs out" \
    -n base64_decode "base64 -d data.b64 > out" \
    -n wine_glyphpack "$launcher '$windows/glyphpack.exe' data out" \
    -n linux_glyphpack "'$build/glyphpack' data out" \
    -n sha256sum "sha256sum data > out" \
    -n wine_glyphunpack "$launcher '$windows/glyphunpack.exe' packed.txt out" \
    -n linux_glyphunpack "'$build/glyphunpack' packed.txt out" \
    -n wine_empty_input "$launcher '$windows/binglyph.exe' empty out" > /dev/null
done

echo "Whole process, $size MiB of random data, median of $rounds rounds (seconds)"
print_medians 17 wine_binglyph linux_binglyph base64_encode wine_glyphbin linux_glyphbin \
  base64_decode wine_glyphpack linux_glyphpack sha256sum wine_glyphunpack linux_glyphunpack \
  wine_empty_input
