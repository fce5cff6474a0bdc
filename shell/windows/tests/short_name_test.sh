#!/bin/sh
# short_name_test.sh BINGLYPH GLYPHBIN SHORT_NAME
# One file named by its long name and by the short 8.3 name Windows gives
# it (told by SHORT_NAME, a path in the Windows build folder named by
# GLYPH_TEST_WINDOWS_BUILD) is refused as the same file, by both programs,
# and is left as it was.  The programs run through GLYPH_TEST_LAUNCHER.
set -u
launcher=${GLYPH_TEST_LAUNCHER:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder" && cd "$work/folder" || exit 1
failures=0
printf 'RUDm' > "long file name.binary"
short=$($launcher "$GLYPH_TEST_WINDOWS_BUILD/$3" "long file name.binary")
case $short in
  ""|"long file name.binary") echo "FAIL: no short name: \"$short\""; exit 1 ;;
esac
echo "short name: $short"
cr=$(printf '\r')
for program in "$1" "$2"; do
  $launcher "$program" "long file name.binary" "$short" > ../console
  status=$?
  console=$(tr -d "$cr" < ../console | tail -n 1)
  [ "$status" -eq 1 ] && [ "$console" = "File descriptors must be different!" ] ||
    { echo "FAIL: $(basename "$program") says \"$console\", exit $status"; failures=$((failures + 1)); }
  [ "$(cat "long file name.binary")" = RUDm ] ||
    { echo "FAIL: $(basename "$program") changed the file"; failures=$((failures + 1)); }
  [ "$(ls | wc -l)" -eq 1 ] || { echo "FAIL: files were created: $(ls)"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "The long and the short name are one file to both programs."
