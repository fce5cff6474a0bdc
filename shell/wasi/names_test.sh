#!/bin/sh
# names_test.sh RUN_WASI BINGLYPH_WASM
# How the WASI programs reach files by name through run-wasi's preopened
# folders: relative names in the current folder and below it, absolute
# names through the root, symbolic links to either, what no preopened
# folder holds, and names whose bytes are not UTF-8, which WASI cannot pass
# on the command line as they are.
set -eu
run_wasi=$1
binglyph=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/wasi_names.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/here/sub"
printf 'Man' > "$work/here/sub/in.bin"
printf 'Man' > "$work/beside.bin"
# Links to absolute paths, which the host does not follow by itself, to a
# relative path inside the folder and to one that leaves it.
ln -s "$work/beside.bin" "$work/here/absolute.bin"
ln -s "$work/target.txt" "$work/here/absolute.txt"
ln -s absolute.bin "$work/here/relative_to_absolute.bin"
ln -s "$work/here/absolute.bin" "$work/here/sub/absolute_to_absolute.bin"
ln -s sub/in.bin "$work/here/relative.bin"
ln -s ../beside.bin "$work/here/leaving.bin"
failures=0

# verdict WHAT GOT WANTED: one line for the case, counting a failure.
verdict() {
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: expected \"$3\", got \"$2\""
    failures=$((failures + 1))
  fi
}

# case INPUT OUTPUT EXPECTED: runs binglyph in $work/here; EXPECTED is the
# glyph text the output must hold, or the message the run must end with.
case_of() {
  rm -f "$work/here/out.txt" "$work/out.txt" "$work/target.txt"
  shown=$(cd "$work/here" && "$run_wasi" "$binglyph" "$1" "$2" 2>&1 | tr -d '\r' | tail -n 1) || true
  case $2 in
    /*) output=$2 ;;
    *) output=$work/here/$2 ;;
  esac
  case $3 in
    *!) got=$shown ;;
    *) got=$(cat "$output" 2>/dev/null || echo "no output") ;;
  esac
  verdict "$1 -> $2" "$got" "$3"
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
# Symbolic links are followed as on Linux wherever the target lies in a
# preopened folder, also from the current folder to an absolute path;
# one whose relative target leaves the current folder fails like such a
# name.
case_of absolute.bin out.txt RUDm
case_of relative_to_absolute.bin out.txt RUDm
case_of sub/absolute_to_absolute.bin out.txt RUDm
case_of relative.bin out.txt RUDm
case_of sub/in.bin absolute.txt RUDm
case_of absolute.bin "$work/beside.bin" "File descriptors must be different!"
case_of "$work/beside.bin" relative_to_absolute.bin "File descriptors must be different!"
case_of leaving.bin out.txt "Can't open input file!"

# names INPUT OUTPUT TYPED EXPECTED [OTHER]: runs binglyph in $work/names
# with the names given and the lines typed, beside in.bin and the file
# OTHER; EXPECTED is the message the run ends with, or the name of the one
# file the run must add, holding "RUDm".
names_of() {
  folder=$work/names
  rm -rf "$folder" && mkdir "$folder" && printf 'Man' > "$folder/in.bin"
  other=${5:-in.bin}
  printf 'Man' > "$folder/$other"
  status=0
  if [ -n "$2" ]; then
    (cd "$folder" && printf "$3" | "$run_wasi" "$binglyph" "$1" "$2") > "$work/console" 2>&1 || status=$?
  else
    (cd "$folder" && printf "$3" | "$run_wasi" "$binglyph" "$1") > "$work/console" 2>&1 || status=$?
  fi
  shown=$(tr -d '\r' < "$work/console" | tail -n 1)
  added=$(cd "$folder" && ls -A | grep -a -v -x -e in.bin -e "$other" || true)
  case $4 in
    *!) got="$shown, status $status, added [$added]"; wanted="$4, status 1, added []" ;;
    *) got="$(cat "$folder/$added" 2>/dev/null), added [$added]"; wanted="RUDm, added [$4]" ;;
  esac
  verdict "names: $1 -> $2" "$got" "$wanted"
}

# A word that is not UTF-8 cannot be passed as it is: refused, and no file
# is created under the name it was changed to.  A name holding U+FFFD
# itself is UTF-8 and is taken; a typed name comes byte for byte.
e9=$(printf '\351')
names_of in.bin "out$e9.txt" "" "Can't open output file!"
names_of "in$e9.bin" out.txt "" "Can't open input file!"
# Changed, the name would be that of another file.
names_of "in$e9.bin" out.txt "" "Can't open input file!" "$(printf 'in\357\277\275.bin')"
names_of "in$e9.bin" "in$(printf '\350').bin" "" "Can't open input file!"
names_of in.bin "$(printf 'out\357\277\275.txt')" "" "$(printf 'out\357\277\275.txt')"
names_of in.bin "" 'typed\351.txt\n' "typed$e9.txt"
[ "$failures" -eq 0 ]
