#!/bin/sh
# compare_with_base64.sh BUILD [SIZE_MIB] [RUNS]
# Times binglyph and glyphbin against base64 on the same random file, as
# whole processes, alternating the two so that both see the same machine.
# The echo goes to /dev/null; each output file is removed before its run.
# Prints the median wall and user seconds of each command.
set -eu
build=$1
size=${2:-1024}
runs=${3:-5}
work=/dev/shm
[ -d "$work" ] && [ -w "$work" ] || work=$build
work=$(mktemp -d "$work/compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

head -c "$((size * 1024 * 1024))" /dev/urandom > "$work/data"
base64 -w0 "$work/data" > "$work/data.b64"
tr 'A-Za-z0-9+/=' '?-~?' < "$work/data.b64" > "$work/data.txt"

timed() { # LABEL COMMAND...: one run, appended to the label's log
  label=$1; shift
  rm -f "$work/out"
  /usr/bin/time -f "%e %U" -a -o "$work/$label.times" sh -c "$*" > /dev/null
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

i=0
while [ "$i" -lt "$runs" ]; do
  timed binglyph "'$build/binglyph' '$work/data' '$work/out'"
  timed base64_encode "base64 -w0 '$work/data' > '$work/out'"
  timed glyphbin "'$build/glyphbin' '$work/data.txt' '$work/out'"
  timed base64_decode "base64 -d '$work/data.b64' > '$work/out'"
  i=$((i + 1))
done

printf '%-16s %8s %8s   (%s MiB, median of %s runs)\n' command wall user "$size" "$runs"
for label in binglyph base64_encode glyphbin base64_decode; do
  wall=$(cut -d' ' -f1 "$work/$label.times" | median)
  user=$(cut -d' ' -f2 "$work/$label.times" | median)
  printf '%-16s %8s %8s\n' "$label" "$wall" "$user"
done
