#!/bin/sh
# wine_starts.sh WINDOWS_BUILD [STARTS]
# Starts the Windows programs STARTS times in a loop (20000 unless given),
# binglyph.exe and glyphbin.exe in turn, through the launcher the tests use,
# and counts the starts that did not convert: a wrong exit status, or an
# output other than the expected one.  Wine's error channel stays on and
# goes to one log, in which the lines of Wine failing to map its shared
# user data are counted too.  Not part of any test run: it takes a while.
set -eu
windows=$(cd "$1" && pwd)
starts=${2:-20000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/wine_starts.XXXXXX")
export WINEPREFIX="$work/wine-prefix"
export WINEDEBUG=-all,err+all
launcher=$(sh "$here/wine_launcher.sh")
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

wineboot --init > /dev/null 2>&1
wineserver -w
wineserver -p
wineboot --init > /dev/null 2>&1
printf 'abc' > bytes
printf 'WUHb' > glyphs

failed=0
start=1
while [ "$start" -le "$starts" ]; do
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
    echo "start $start ($program): exit $status, console: $(head -c 80 console | tr -d '\r\n')"
  fi
  start=$((start + 1))
done
mapping=$(grep -c 'failed to map the shared user data' errors || true)
echo "$starts starts under '$launcher': $failed did not convert;" \
     "$mapping error lines of the shared user data; $(wc -l < errors) error lines in all"
[ "$failed" -eq 0 ]
