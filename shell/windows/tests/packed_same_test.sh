#!/usr/bin/env bash
# packed_same_test.sh HOST_GLYPHPACK WINDOWS_GLYPHPACK WORK
# The packed text of glyphpack.exe (started through GLYPH_TEST_LAUNCHER)
# is the host glyphpack's, byte for byte, whether written to standard
# output or to a named output: LF line ends only, the same name, lines,
# size and digest, for files of several sizes and names, and for a path
# in Windows' spelling.  And glyphunpack.exe (beside it) given an OUTPUT
# in a folder of Windows' spelling keeps its temporary in that folder,
# removes it on Ctrl-C (SIGINT under Wine) and puts the file there.
set -eu
host=$1 windows=$2 work=$3
unpack=$(dirname "$windows")/glyphunpack.exe
launcher=${GLYPH_TEST_LAUNCHER:-}
rm -rf "$work" && mkdir -p "$work" && cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cr=$(printf '\r')
for case in 0:empty.bin 1:one 47:short.dat 48:line.dat '1000:caf\303\251.txt' '200000:two words.bin'; do
  size=${case%%:*} name=$(printf '%b' "${case#*:}")
  head -c "$size" /dev/urandom > "$name"
  "$host" "$name" host.txt > /dev/null 2>&1
  $launcher "$windows" "$name" > windows_standard.txt 2> /dev/null || fail "$name: exit $? to standard output"
  rm -f windows_named.txt
  $launcher "$windows" "$name" windows_named.txt > /dev/null 2>&1 || fail "$name: exit $? to a named output"
  for packed in windows_standard.txt windows_named.txt; do
    cmp -s host.txt "$packed" || fail "$name: $packed differs from the host's packed text"
  done
  if grep -q "$cr" windows_standard.txt; then fail "$name: a CR in the packed text"; fi
  grep -q '^#glyphpack end ' host.txt || fail "$name: the host wrote no block"
done
# A path records only its last part, after a backslash as after a slash:
# the sender's folders stay at home.
mkdir -p sub/deeper && head -c 100 /dev/urandom > sub/deeper/photo.jpg
"$host" sub/deeper/photo.jpg host.txt > /dev/null 2>&1
for path in 'sub\deeper\photo.jpg' 'sub/deeper\photo.jpg' '.\sub\..\sub\deeper\photo.jpg'; do
  $launcher "$windows" "$path" > windows_standard.txt 2> /dev/null || fail "$path: exit $?"
  cmp -s host.txt windows_standard.txt || fail "$path: not packed as the host packs sub/deeper/photo.jpg"
done
grep -q '^#glyphpack begin photo.jpg ' host.txt || fail "the host recorded another name than photo.jpg"

"$host" sub/deeper/photo.jpg photo.txt > /dev/null 2>&1
mkfifo pipe
set -m
$launcher "$unpack" pipe 'sub\deeper\copy.jpg' > unpack.out 2>&1 &
runner=$!
exec 7> pipe
head -n 1 photo.txt >&7
for _ in $(seq 500); do
  ls -A sub/deeper | grep -q '^\.glyphunpack-' && break
  sleep 0.01
done
ls -A sub/deeper | grep -q '^\.glyphunpack-' || fail "no temporary beside sub\\deeper\\copy.jpg: $(ls -A . sub/deeper | tr '\n' ' ')"
kill -s INT "$runner" || true
status=0; wait "$runner" || status=$?
exec 7>&-
set +m
[ "$status" = 1 ] || fail "Ctrl-C: exit $status"
[ "$(ls -A sub/deeper)" = photo.jpg ] || fail "Ctrl-C: left $(ls -A sub/deeper | tr '\n' ' ')"
$launcher "$unpack" photo.txt 'sub\deeper\copy.jpg' > unpack.out 2>&1 || fail "unpacking to sub\\deeper\\copy.jpg: exit $?"
cmp -s sub/deeper/photo.jpg sub/deeper/copy.jpg || fail "sub\\deeper\\copy.jpg is not the file"
[ "$(ls -A sub/deeper | tr '\n' ' ')" = "copy.jpg photo.jpg " ] || fail "sub/deeper holds $(ls -A sub/deeper | tr '\n' ' ')"

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "glyphpack.exe writes the host's packed text"
