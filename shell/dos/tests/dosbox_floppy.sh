#!/usr/bin/env bash
# dosbox_floppy.sh DOS_BUILD LINUX_BINGLYPH LINUX_GLYPHBIN WORK_FOLDER VERSION
#
# The DOS release as a user gets it: the zip and the floppy image that
# `make package-dos` left in DOS_BUILD must each hold exactly BINGLYPH.COM,
# GLYPHBIN.COM, GLYPHPAK.COM and GLYPHUNP.COM as built, README.TXT and
# LICENSE.TXT (8.3 names, CR LF line ends).  Then DOSBox mounts a copy of
# the image as drive A:, and the programs, run from A:, answer --help, /?
# and --version, in any letter case (also after `ver set 1 0`, on the file
# control blocks of DOS 1), and carry a file there and back as the Linux
# programs do.  GLYPHPAK shows its answers on standard error where it has
# one, which a DOS command line cannot redirect: they are checked under
# DOS 1, which has none.
set -u

build=$(realpath "$1")
linux_binglyph=$(realpath "$2")
linux_glyphbin=$(realpath "$3")
work=$(realpath -m "$4")
version=$5
zip=$build/glyph-converters-$version-dos.zip
image=$build/glyph-converters-$version-dos.img
members="BINGLYPH.COM GLYPHBIN.COM GLYPHPAK.COM GLYPHUNP.COM LICENSE.TXT README.TXT"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

for file in "$zip" "$image"; do
  [[ -f $file ]] || { echo "FAILED: $file is missing: make package-dos makes it"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/zip" "$work/floppy" "$work/drive"

# ---- What the zip and the image hold ----
(cd "$work/zip" && unzip -q "$zip") || fail "the zip cannot be opened"
[[ $(cd "$work/zip" && ls | tr '\n' ' ') == "$members " ]] ||
  fail "the zip holds $(cd "$work/zip" && ls | tr '\n' ' ')instead of $members"
[[ $(stat -c %s "$image") == 1474560 ]] || fail "the image is not of a 1.44 MB floppy"
listed=$(mdir -i "$image" -b :: 2>/dev/null | sed 's|^::/||' | sort | tr '\n' ' ')
[[ $listed == "$members " ]] || fail "the image holds $listed instead of $members"
for member in $members; do
  [[ $member =~ ^[A-Z0-9_-]{1,8}\.[A-Z0-9]{1,3}$ ]] || fail "$member is no 8.3 name"
  mcopy -i "$image" -n "::$member" "$work/floppy/$member" 2>/dev/null ||
    { fail "$member cannot be read from the image"; continue; }
  cmp -s "$work/zip/$member" "$work/floppy/$member" ||
    fail "$member differs between the zip and the image"
done
for program in BINGLYPH.COM GLYPHBIN.COM GLYPHPAK.COM GLYPHUNP.COM; do
  cmp -s "$build/$program" "$work/zip/$program" || fail "$program is not the one built"
done
cr=$'\r'
for text in README.TXT LICENSE.TXT; do
  [[ -s $work/zip/$text ]] || { fail "$text is empty"; continue; }
  if grep -q -v "$cr\$" "$work/zip/$text"; then fail "$text has lines without CR LF"; fi
  if LC_ALL=C grep -q '[^ -~'"$cr"']' "$work/zip/$text"; then
    fail "$text holds characters that are not plain ASCII"
  fi
  if tr -d '\r' < "$work/zip/$text" | grep -q '.\{80\}'; then
    fail "$text has lines too wide for an 80-column screen"
  fi
done
grep -q 'Permission is hereby granted' "$work/zip/LICENSE.TXT" || fail "LICENSE.TXT is not the licence"
for phrase in 386 'DOS 1' 'whole records' COPY 'IMGMOUNT' GLYPHPAK GLYPHUNP GU123456.TMP; do
  grep -q "$phrase" "$work/zip/README.TXT" || fail "README.TXT says nothing of $phrase"
done

# ---- The programs, run from the floppy ----
cp "$image" "$work/floppy.img"
head -c 1000 /dev/urandom > "$work/drive/DATA.BIN"
linux_build=$(dirname "$linux_binglyph")
mkdir -p "$work/linux"
(cd "$work/drive" && "$linux_binglyph" DATA.BIN EXPECT.TXT > EXPECT.CON &&
  "$linux_glyphbin" EXPECT.TXT EXPECT.OUT > EXPECTG.CON &&
  "$linux_build/glyphpack" DATA.BIN EXPECT.PK > EXPECTP.CON &&
  cp EXPECT.PK "$work/linux/DATA.PK" &&
  cd "$work/linux" && "$linux_build/glyphunpack" DATA.PK > "$work/drive/EXPECTU.CON") ||
  fail "the Linux programs failed"

# name | command run from A: (console to C:\name.CON, exit status to
# C:\name.ST) | the console expected.  Runs named ...1 come after
# `ver set 1 0`, where the exit status is always 0.
banner_b="BINGLYPH $version - binary file to glyph text converter"
banner_g="GLYPHBIN $version - glyph text to binary file converter"
usage_b="Usage: binglyph [input [output]]|Turns any file into glyph text, printable characters from ? to ~.|Manual: README.TXT"
usage_g="Usage: glyphbin [input [output]]|Turns glyph text back into the bytes it was made from.|Manual: README.TXT"
banner_p="GLYPHPACK $version - file to packed glyph text converter"
banner_u="GLYPHUNPACK $version - packed glyph text to file converter"
usage_p="Usage: glyphpack file [output]|Writes the file as packed glyph text, with its name, size and|checksum, to output or to standard output.|Manual: README.TXT"
usage_u="Usage: glyphunpack [text [output]]|Finds the packed files in a text (standard input without one)|and writes each whole, or refuses it and writes nothing.|Manual: README.TXT"
runs=(
  "HELPB|BINGLYPH --help|$banner_b|$usage_b"
  "HELPG|GLYPHBIN --help|$banner_g|$usage_g"
  "SLASHB|BINGLYPH /?|$banner_b|$usage_b"
  "SLASHG|GLYPHBIN /?|$banner_g|$usage_g"
  # The words that ask count in any letter case, as DOS names do.
  "HELPBC|BINGLYPH --HELP|$banner_b|$usage_b"
  "HELPGC|GLYPHBIN --Help|$banner_g|$usage_g"
  "VERB|BINGLYPH --version|$banner_b"
  "VERG|GLYPHBIN --version|$banner_g"
  "HELPU|GLYPHUNP --help|$banner_u|$usage_u"
  "SLASHU|GLYPHUNP /?|$banner_u|$usage_u"
  "VERU|GLYPHUNP --VERSION|$banner_u"
  "ENC|BINGLYPH C:\\DATA.BIN C:\\DATA.TXT"
  "DEC|GLYPHBIN C:\\DATA.TXT C:\\DATA.OUT"
  "PACK|GLYPHPAK C:\\DATA.BIN C:\\DATA.PK"
  "UNPACK|GLYPHUNP C:\\DATA.PK C:\\UNPACKED.BIN"
  "SLASHB1|BINGLYPH /?|$banner_b|$usage_b"
  "HELPG1|GLYPHBIN --help|$banner_g|$usage_g"
  "VERB1|BINGLYPH --version|$banner_b"
  "HELPBC1|BINGLYPH --hElP|$banner_b|$usage_b"
  "HELPP1|GLYPHPAK --help|$banner_p|$usage_p"
  "SLASHP1|GLYPHPAK /?|$banner_p|$usage_p"
  "VERP1|GLYPHPAK --Version|$banner_p"
  # A run that fails: status 0 only where DOS 1 ended it, which shows that
  # the runs above were made there.
  "MISS1|BINGLYPH C:\\NONE.BIN C:\\NONE.TXT|$banner_b|Can't open input file!"
)
{
  printf 'A:\r\n'
  for run in "${runs[@]}"; do
    IFS='|' read -r name command _ <<< "$run"
    [[ $name == SLASHB1 ]] && printf 'ver set 1 0\r\n'
    printf '%s > C:\\%s.CON\r\n' "$command" "$name"
    printf 'IF ERRORLEVEL 1 ECHO 1 >> C:\\%s.ST\r\n' "$name"
    printf 'IF NOT ERRORLEVEL 1 ECHO 0 >> C:\\%s.ST\r\n' "$name"
  done
  printf 'C:\r\n'
} > "$work/drive/RUNS.BAT"
cat > "$work/dosbox.conf" <<CONF
[sdl]
fullscreen=false
[cpu]
core=auto
cycles=max
[autoexec]
mount c "$work/drive"
imgmount a "$work/floppy.img" -t floppy
CALL C:\\RUNS.BAT
exit
CONF
SDL_VIDEODRIVER=dummy timeout 300 dosbox -conf "$work/dosbox.conf" -exit > "$work/dosbox.log" 2>&1 ||
  fail "DOSBox ended with status $? (see $work/dosbox.log)"

checked=0
for run in "${runs[@]}"; do
  IFS='|' read -r name command lines <<< "$run"
  got=$work/drive/$name
  status=$(tr -d '\r' < "$got.ST" 2>/dev/null)
  [[ $status == 0 ]] || fail "$command from A: ended with status '$status', not 0"
  case $name in
    ENC) expected_console=$work/drive/EXPECT.CON ;;
    DEC) expected_console=$work/drive/EXPECTG.CON ;;
    PACK) expected_console=$work/drive/EXPECTP.CON ;;
    # The file unpacked is named as the output; the Linux run, without
    # one, reports the name the block records.
    UNPACK) expected_console=$work/UNPACK.expected
            sed 's/^Unpacked DATA.BIN:/Unpacked C:\\UNPACKED.BIN:/' "$work/drive/EXPECTU.CON" > "$expected_console" ;;
    *) expected_console=$work/$name.expected
       printf '%s\r\n' "${lines//|/$'\r\n'}" > "$expected_console" ;;
  esac
  if ! cmp -s "$got.CON" "$expected_console"; then
    fail "$command from A: shows another console than expected"
    diff <(od -An -c "$expected_console") <(od -An -c "$got.CON" 2>/dev/null) | head -6
  fi
  checked=$((checked + 1))
done
cmp -s "$work/drive/DATA.TXT" "$work/drive/EXPECT.TXT" || fail "BINGLYPH on A: wrote other glyph text"
cmp -s "$work/drive/DATA.OUT" "$work/drive/EXPECT.OUT" || fail "GLYPHBIN on A: wrote other bytes"
cmp -s "$work/drive/DATA.PK" "$work/drive/EXPECT.PK" || fail "GLYPHPAK on A: wrote other packed text"
cmp -s "$work/drive/UNPACKED.BIN" "$work/drive/DATA.BIN" || fail "GLYPHUNP on A: wrote another file"
cmp -s "$work/floppy.img" "$image" || fail "the runs changed the floppy"

echo "The zip and the floppy hold the six files; $checked runs from A: checked, $failures failures."
[[ $failures -eq 0 ]]
