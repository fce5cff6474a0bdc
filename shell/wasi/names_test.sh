#!/bin/sh
# names_test.sh RUN_WASI BINGLYPH_WASM
# How the WASI programs reach files by name through run-wasi's preopened
# folders: relative names in the current folder and below it, absolute
# names through the root, and what no preopened folder holds.
set -eu
run_wasi=$1
binglyph=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/wasi_names.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/here/sub"
printf 'Man' > "$work/here/sub/in.bin"
printf 'Man' > "$work/beside.bin"
failures=0

# case INPUT OUTPUT EXPECTED: runs binglyph in $work/here; EXPECTED is the
# glyph text the output must hold, or the message the run must end with.
case_of() {
  rm -f "$work/here/out.txt" "$work/out.txt"
  shown=$(cd "$work/here" && "$run_wasi" "$binglyph" "$1" "$2" 2>&1 | tr -d '\r' | tail -n 1) || true
  case $2 in
    /*) output=$2 ;;
    *) output=$work/here/$2 ;;
  esac
  case $3 in
    "Can't"*) got=$shown ;;
    *) got=$(cat "$output" 2>/dev/null || echo "no output") ;;
  esac
  if [ "$got" = "$3" ]; then
    echo "ok   $1 -> $2"
  else
    echo "FAIL $1 -> $2: expected \"$3\", got \"$got\""
    failures=$((failures + 1))
  fi
}

case_of sub/in.bin out.txt RUDm
case_of ./sub//in.bin ./out.txt RUDm
case_of "$work/here/sub/in.bin" "$work/out.txt" RUDm
case_of "$work/beside.bin" out.txt RUDm
# A relative name that leaves the current folder is held by no preopened
# folder: the host refuses it, as a missing file.
case_of ../beside.bin out.txt "Can't open input file!"
case_of sub/../../beside.bin out.txt "Can't open input file!"
# A folder holds no data to convert.
case_of sub out.txt "Can't open input file!"
case_of / out.txt "Can't open input file!"
[ "$failures" -eq 0 ]
