#!/bin/sh
# packed_man_page_test.sh PAGE GLYPHPACK GLYPHUNPACK
# Every line that glyphpack and glyphunpack print in the runs below (the
# banners, the usage, the messages without a number in them) must appear,
# character for character, in their manual page as a terminal shows it.
# Exits 77 (skipped) when groff is not installed.
set -u
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
page=$(absolute "$1") pack=$(absolute "$2") unpack=$(absolute "$3")
command -v groff >/dev/null 2>&1 || { echo "SKIPPED: groff is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
groff -man -Tutf8 -P-cbou -rLL=1000n "$page" 2>/dev/null | tr -s ' ' | sed 's/^ //' > shown
printf 'some data' > data.bin
"$pack" data.bin packed.txt > /dev/null
printf 'no block here\n' > plain.txt
mkdir taken && cp data.bin taken/ && cp packed.txt taken/
failures=0
# Each row: the directory to run in and the command line.
while IFS='|' read -r folder command; do
  (cd "$folder" && eval "$command") > out.txt 2>&1 < /dev/null
  tr -d '\r' < out.txt | while IFS= read -r line; do
    # Lines that carry numbers or a file's name stand in the page with
    # the name of what varies.
    case $line in
      Line*|Unpacked*|Packed*) continue ;;
      "Output file exists already!") ;;
      *" exists already!") line="name exists already!" ;;
    esac
    grep -qxF -- "$line" shown || { echo "FAIL: \"$line\" ($command) is not in the page"; echo x >> "$work/failed"; }
  done
done <<CASES
.|"$pack" --version
.|"$unpack" --version
.|"$pack" --help
.|"$unpack" --help
.|"$pack"
.|"$unpack" plain.txt
.|"$unpack" missing.txt
.|"$pack" missing.bin
taken|"$unpack" packed.txt
taken|"$unpack" packed.txt data.bin
.|"$pack" 'a*b'
CASES
[ ! -s "$work/failed" ] || exit 1
echo "every line shown is in the page"
