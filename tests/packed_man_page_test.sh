#!/bin/sh
# packed_man_page_test.sh PAGE GLYPHPACK GLYPHUNPACK
# Every line that glyphpack and glyphunpack print in the runs below (the
# banners, the usage, the messages without a number in them) must appear,
# character for character, in their manual page as a terminal shows it,
# or in PAGE as it stands where that is a text (NAME.txt, CR LF or LF).
# Exits 77 (skipped) when groff is needed and not installed.  GLYPH_TEST_LAUNCHER,
# when set, starts the programs (those of another CPU, under an emulator).
set -u
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
page=$(absolute "$1")
case $page in
  *.txt) ;;
  *) command -v groff >/dev/null 2>&1 || { echo "SKIPPED: groff is not installed"; exit 77; } ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# launcher PROGRAM NAME: a script NAME in the work folder that starts
# PROGRAM through the launcher, if any.
launcher() {
  printf '#!/bin/sh\nexec %s "%s" "$@"\n' "${GLYPH_TEST_LAUNCHER:-}" "$(absolute "$1")" > "$work/$2"
  chmod +x "$work/$2"
}
launcher "$2" run_pack
launcher "$3" run_unpack
pack=$work/run_pack unpack=$work/run_unpack
cd "$work" || exit 2
case $page in
  *.txt) tr -d '\r' < "$page" ;;
  *) groff -man -Tutf8 -P-cbou -rLL=1000n "$page" 2>/dev/null ;;
esac | tr -s ' ' | sed 's/^ //' > shown
printf 'some data' > data.bin
"$pack" data.bin packed.txt > /dev/null || { echo "FAIL: $pack data.bin packed.txt did not pack"; exit 1; }
printf 'no block here\n' > plain.txt
mkdir taken && cp data.bin taken/ && cp packed.txt taken/
failures=0
# Each row: the directory to run in and the command line.
while IFS='|' read -r folder command; do
  (cd "$folder" && eval "$command") > out.txt 2>&1 < /dev/null
  # Every run prints at least its banner: a run that shows nothing has
  # not run at all.
  [ -s out.txt ] || { echo "FAIL: $command printed nothing"; echo x >> "$work/failed"; }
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
