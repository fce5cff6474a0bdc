#!/bin/sh
# man_page_messages_test.sh PAGE BINGLYPH GLYPHBIN VERSION
# Every line the two programs can print besides the glyph text — banners
# showing VERSION, the usage, prompts and messages — must appear, character for
# character, in the manual page as it is shown.  Each case runs a program
# in a way that makes it print one such line, checks that it printed the
# expected text on the line where it belongs, and then looks for that line
# in the page, formatted for a terminal.  Exits 77 (skipped) when groff is
# not installed.
set -u
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
page=$(absolute "$1")
binglyph=$(absolute "$2")
glyphbin=$(absolute "$3")
version=$4
if ! command -v groff >/dev/null 2>&1; then
  echo "SKIPPED: groff is not installed: the page cannot be shown."
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# The page as a terminal shows it, on lines wide enough that no message is
# broken, with runs of blanks made one.
groff -man -Tutf8 -P-cbou -rLL=1000n "$page" 2>/dev/null | tr -s ' ' > shown
printf 'Man' > data.bin
printf 'RUDm' > glyphs.txt
long_name=$(printf '%04096d' 0)

failures=0
checked=0
# check LINE EXPECTED PROGRAM [ARGUMENT...]: runs PROGRAM with empty standard
# input; line LINE of what it printed (1, 2, ... or "last") must be EXPECTED.
check() {
  line=$1
  expected=$2
  shift 2
  "$@" < /dev/null | tr -d '\r' > printed
  if [ "$line" = last ]; then
    printed=$(tail -n 1 printed)
  else
    printed=$(sed -n "${line}p" printed)
  fi
  checked=$((checked + 1))
  if [ "$printed" != "$expected" ]; then
    echo "FAIL: $(basename "$1") printed \"$printed\" where \"$expected\" was expected"
    failures=$((failures + 1))
  elif ! grep -qxF -e "$expected" -e " $expected" shown; then
    echo "FAIL: the manual page does not show \"$expected\" on a line of its own"
    failures=$((failures + 1))
  fi
}

for program in "$binglyph" "$glyphbin"; do
  case $program in
    "$binglyph") name=BINGLYPH; input=data.bin
      banner="BINGLYPH $version - binary file to glyph text converter"
      usage="Usage: binglyph [input [output]]"
      does="Turns any file into glyph text, printable characters from ? to ~."
      wildcards="Wild cards not allowed in descriptor!" ;;
    *) name=GLYPHBIN; input=glyphs.txt
      banner="GLYPHBIN $version - glyph text to binary file converter"
      usage="Usage: glyphbin [input [output]]"
      does="Turns glyph text back into the bytes it was made from."
      wildcards="Wildcards not allowed in descriptor!" ;;
  esac
  check 1 "$banner" "$program" "$input" out
  check last "$banner" "$program" --version
  check 2 "$usage" "$program" --help
  check 3 "$does" "$program" --help
  check last "Manual: binglyph(1)" "$program" --help
  check 2 "Enter file descriptor for input file." "$program"
  check 2 "Enter file descriptor for output file." "$program" "$input"
  check last "File descriptor too long!" "$program" "$long_name" out
  check last "$wildcards" "$program" "$input" 'out*'
  check last "File descriptors must be different!" "$program" "$input" "$(echo "$input" | tr a-z A-Z)"
  check last "Can't open input file!" "$program" missing.file out
  check last "Can't open output file!" "$program" "$input" no/such/folder/out
  check last "Can't read input file!" "$program" /proc/self/mem out
  check last "Can't write output file!" "$program" "$input" /dev/full
  echo "$name: $checked lines checked so far"
done

echo "$checked lines checked, $failures failures"
[ "$failures" -eq 0 ] && [ "$checked" -gt 0 ]
