#!/bin/sh
# package_test.sh CMAKE ZIP SAME_WITH_FILL [OBJDUMP]
# Opens the Windows .zip without installing anything: it must hold one top
# folder with exactly the four programs, MANUAL.txt and LICENSE.txt (plain
# text with CR LF line ends), the manual the one for Windows, the programs must need no DLL beyond those of
# Windows itself, and, started from the folder through GLYPH_TEST_LAUNCHER
# (wine), binglyph and glyphbin must carry every byte value there and
# back, also when named in capitals as a Windows prompt may name them, and
# glyphpack and glyphunpack too.
set -u
cmake=$1
zip=$2
case $zip in /*) ;; *) zip=$PWD/$zip ;; esac
same_with_fill=$3
objdump=${4:-}
launcher=${GLYPH_TEST_LAUNCHER:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== $(basename "$zip")"
mkdir "$work/open"
if ! (cd "$work/open" && "$cmake" -E tar xf "$zip"); then
  echo "FAIL: the zip cannot be opened"
  exit 1
fi
set -- "$work"/open/*
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  fail "the zip does not hold one top folder: $(ls "$work/open")"
  exit 1
fi
top=$1
found=$(cd "$top" && find . -mindepth 1 | sort | tr '\n' ' ')
expected="./LICENSE.txt ./MANUAL.txt ./binglyph.exe ./glyphbin.exe ./glyphpack.exe ./glyphunpack.exe "
[ "$found" = "$expected" ] || fail "the folder holds \"$found\", not \"$expected\""

cr=$(printf '\r')
for text in MANUAL.txt LICENSE.txt; do
  [ -s "$top/$text" ] || { fail "$text is missing or empty"; continue; }
  grep -q "$cr\$" "$top/$text" || fail "$text has no CR LF line ends"
  if grep -v -q "$cr\$" "$top/$text"; then fail "$text has lines without CR LF"; fi
  if LC_ALL=C grep -q "$(printf '\010')" "$top/$text"; then fail "$text holds backspaces"; fi
done
# The manual is the one written for Windows: it tells of its devices and
# limits and of both of its prompts, not of the manual page's.
for phrase in 'File descriptors must be different!' 'PowerShell' 'Ctrl+Z' 'PRN:' '32767' \
              'SetLength' 'Command Prompt' 'glyphpack FILE' 'glyphunpack' 'exists already!' \
              '_CON' 'Get-FileHash'; do
  grep -qF -- "$phrase" "$top/MANUAL.txt" || fail "MANUAL.txt does not mention $phrase"
done
if grep -q -e '/dev/' -e 'truncate' "$top/MANUAL.txt"; then
  fail "MANUAL.txt speaks of Linux"
fi
grep -q 'Permission is hereby granted' "$top/LICENSE.txt" || fail "LICENSE.txt is not the licence"

if [ -n "$objdump" ]; then
  for program in binglyph.exe glyphbin.exe glyphpack.exe glyphunpack.exe; do
    dlls=$("$objdump" -p "$top/$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
    echo "$program needs: $dlls"
    for dll in $dlls; do
      case $dll in
        kernel32.dll | msvcrt.dll | ntdll.dll) ;;
        *) fail "$program needs $dll, which Windows does not bring" ;;
      esac
    done
  done
fi

i=0
: > "$work/data"
while [ $i -lt 256 ]; do printf "\\$(printf %o $i)" >> "$work/data"; i=$((i + 1)); done
for spelling in lower capitals; do
  if [ $spelling = lower ]; then binglyph=binglyph.exe glyphbin=glyphbin.exe
  else binglyph=BINGLYPH.EXE glyphbin=GLYPHBIN.EXE; fi
  rm -f "$work/glyphs" "$work/back"
  (cd "$top" && $launcher "./$binglyph" "$work/data" "$work/glyphs" > "$work/echo") ||
    fail "$binglyph did not complete"
  (cd "$top" && $launcher "./$glyphbin" "$work/glyphs" "$work/back" > /dev/null) ||
    fail "$glyphbin did not complete"
  sh "$same_with_fill" "$work/data" "$work/back" > /dev/null ||
    fail "$binglyph and $glyphbin did not carry every byte value there and back"
  head -c 8 "$work/echo" | grep -q BINGLYPH || fail "$binglyph shows no banner"
done
mkdir "$work/unpacked"
(cd "$top" && $launcher ./glyphpack.exe "$work/data" "$work/packed.txt" > /dev/null) ||
  fail "glyphpack.exe did not complete"
(cd "$work/unpacked" && $launcher "$top/glyphunpack.exe" ../packed.txt > /dev/null) ||
  fail "glyphunpack.exe did not complete"
cmp -s "$work/data" "$work/unpacked/data" || fail "glyphpack and glyphunpack did not carry every byte value"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "The zip holds the programs, MANUAL.txt and LICENSE.txt, and the programs work."
