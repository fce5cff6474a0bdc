#!/bin/sh
# wine_starts.sh WINDOWS_BUILD [STARTS] [WORKERS]
# Starts the Windows programs STARTS times in all (20000 unless given),
# binglyph.exe and glyphbin.exe in turn, through the launcher the tests use,
# in WORKERS loops side by side (1 unless given) under one Wine server, and
# counts the starts that did not convert: a wrong exit status, or an output
# other than the expected one.  Wine's error channel stays on and goes to
# one log per loop, in which the lines of Wine failing to map its shared
# user data are counted too.  Not part of any test run: it takes a while.
set -eu
windows=$(cd "$1" && pwd)
starts=${2:-20000}
workers=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/wine_starts.XXXXXX")
export WINEPREFIX="$work/wine-prefix"
export WINEDEBUG=-all,err+all
launcher=$(sh "$here/wine_launcher.sh")
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

setarch x86_64 -R wineboot --init > /dev/null 2>&1
wineserver -w
wineserver -p
setarch x86_64 -R wineboot --init > /dev/null 2>&1

# loop FOLDER COUNT: COUNT starts in FOLDER; writes the number that failed
# to FOLDER/failed.
loop() {
  mkdir "$1" && cd "$1"
  printf 'abc' > bytes
  printf 'WUHb' > glyphs
  failed=0 start=1
  while [ "$start" -le "$2" ]; do
    if [ $((start % 2)) -eq 1 ]; then
      program=binglyph.exe input=bytes expected=glyphs
    else
      program=glyphbin.exe input=glyphs expected=bytes
    fi
    rm -f out
    status=0
    $launcher "$windows/$program" "$input" out > console 2>> errors || status=$?
    if [ "$status" -ne 0 ] || ! cmp -s out "$expected"; then
      failed=$((failed + 1))
      echo "$1, start $start ($program): exit $status, console: $(head -c 80 console | tr -d '\r\n')"
    fi
    [ $((start % 1000)) -ne 0 ] || echo "$1: $start starts, $failed failed"
    start=$((start + 1))
  done
  echo "$failed" > failed
}

worker=1
while [ "$worker" -le "$workers" ]; do
  share=$((starts / workers + (worker <= starts % workers ? 1 : 0)))
  (loop "$work/loop$worker" "$share") &
  worker=$((worker + 1))
done
wait

failed=$(cat "$work"/loop*/failed | awk '{ n += $1 } END { print n }')
errors=$(cat "$work"/loop*/errors | wc -l)
mapping=$(cat "$work"/loop*/errors | grep -c 'failed to map the shared user data' || true)
echo "$starts starts under '$launcher' in $workers loops: $failed did not convert;" \
     "$mapping error lines of the shared user data; $errors error lines in all"
[ "$failed" -eq 0 ]
