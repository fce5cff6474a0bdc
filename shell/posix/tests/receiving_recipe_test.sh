#!/bin/sh
# receiving_recipe_test.sh KIND DOCUMENT BINGLYPH GLYPHBIN
# Runs the receiving recipe of DOCUMENT as it is written there: the lines
# of the example that begins with "$ size=", with their "$ " and "> "
# prompts taken off.  KIND says how DOCUMENT shows it: "text" (a README,
# the example indented by four blanks) or "man" (a manual page source,
# first formatted with groff as `man` shows it, so that a wrongly escaped
# character breaks the command as it would for a reader).  The recipe runs
# under sh and bash on a text of photo.jpg, the file of the example, as a
# mail or a chat may have changed it: it must give the file back exactly,
# and refuse a text that lacks glyphs, decoding nothing.  Exits 77 when
# groff is needed and not installed.
set -u
kind=$1
document=$2
binglyph=$3
glyphbin=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

case $kind in
  text) cp "$document" "$work/shown" ;;
  man)
    if ! command -v groff > /dev/null 2>&1; then
      echo "SKIPPED: groff is not installed: the manual page cannot be formatted"
      exit 77
    fi
    groff -man -Tutf8 -P-cbou "$document" > "$work/shown" 2>/dev/null ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
# The example: from its "$ size=" line, every line with a prompt.
awk '/^ *\$ size=/ { on = 1 }
     on && /^ *[$>] / { sub(/^ *[$>] /, ""); print; next }
     on { exit }' "$work/shown" > "$work/recipe.sh"
echo "== the recipe of $(basename "$document"):"
sed 's/^/    /' "$work/recipe.sh"
size=$(sed -n 's/^size=\([0-9]*\)$/\1/p' "$work/recipe.sh")
if [ -z "$size" ] || [ "$(wc -l < "$work/recipe.sh")" -lt 4 ]; then
  echo "FAIL: $document holds no recipe that begins with \"\$ size=\""
  exit 1
fi

mkdir "$work/bin" "$work/sent"
case $glyphbin in /*) ;; *) glyphbin=$PWD/$glyphbin ;; esac
ln -s "$glyphbin" "$work/bin/glyphbin"
head -c "$size" /dev/urandom > "$work/sent/photo.jpg"
"$binglyph" "$work/sent/photo.jpg" "$work/sent/photo.txt" > /dev/null ||
  { echo "FAIL: binglyph did not encode the file"; exit 1; }

# How the text arrives (a command that reads the sent text on standard
# input) | whether the recipe must give the file back or refuse it.
runs=0
while IFS='|' read -r arrival outcome; do
  [ -n "$arrival" ] || continue
  for shell in sh bash; do
    command -v "$shell" > /dev/null 2>&1 || continue
    runs=$((runs + 1))
    rm -rf "$work/received"
    mkdir "$work/received"
    sh -c "$arrival" < "$work/sent/photo.txt" > "$work/received/received.txt"
    (cd "$work/received" && PATH="$work/bin:$PATH" "$shell" "$work/recipe.sh") < /dev/null > "$work/out" 2>&1
    case $outcome in
      same)
            cmp -s "$work/sent/photo.jpg" "$work/received/photo.jpg" ||
          fail "$shell, $arrival: the file did not come back exactly ($(cat "$work/out"))" ;;
      refused)
        [ -e "$work/received/photo.jpg" ] && fail "$shell, $arrival: a short text was decoded"
        grep -q . "$work/out" || fail "$shell, $arrival: a short text was refused without a word" ;;
    esac
  done
done <<'CASES'
cat|same
fold -w 76|same
fold -w 76 | sed 's/$/\r/'|same
fold -w 70 | sed 's/^/> /'; printf -- '-- \nBest,\nAnn\n'|same
fold -w 60 | sed 's/^/\t  /; s/$/  /'|same
fold -w 76 | sed '$d'|refused
head -c 100|refused
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "In $runs runs, the recipe gave the file back from every changed text, and refused short ones."
