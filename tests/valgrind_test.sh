#!/bin/sh
# valgrind_test.sh BINGLYPH GLYPHBIN SAME_WITH_FILL
# Both programs under valgrind's memcheck, on data that crosses the stream
# buffers, through files and through the console: any memory error, and
# any leaked or still reachable block, fails the run.  Exits 77 (skipped)
# where valgrind is not installed.
set -u
binglyph=$1
glyphbin=$2
same_with_fill=$3
if ! command -v valgrind > /dev/null 2>&1; then
  echo "SKIPPED: valgrind is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checked=0

memcheck() {
  what=$1; shift
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --log-file="$work/valgrind.log" "$@" > "$work/console"
  status=$?
  checked=$((checked + 1))
  if [ "$status" -ne 0 ]; then
    echo "FAILED: $what (status $status)"; cat "$work/valgrind.log"; failures=$((failures + 1))
  fi
}

# 300000 bytes without code 26, so that the console carries them whole.
head -c 300000 /dev/urandom | tr '\032' '\033' > "$work/data"

memcheck "binglyph, file to file" "$binglyph" "$work/data" "$work/text"
memcheck "glyphbin, file to file" "$glyphbin" "$work/text" "$work/back"
sh "$same_with_fill" "$work/data" "$work/back" || failures=$((failures + 1))
memcheck "binglyph, console to file" "$binglyph" CON: "$work/console.txt" < "$work/data"
cmp -s "$work/text" "$work/console.txt" || { echo "FAILED: console input"; failures=$((failures + 1)); }
memcheck "glyphbin, file to console" "$glyphbin" "$work/text" CON:

echo "$checked runs checked under memcheck, $failures failures"
[ "$failures" -eq 0 ]
