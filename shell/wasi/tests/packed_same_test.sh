#!/usr/bin/env bash
# packed_same_test.sh GLYPHPACK RUN_WASI WASI_BUILD WORK
# glyphpack.wasm writes the packed text byte for byte as the Linux
# glyphpack GLYPHPACK does, to standard output and to OUTPUT, with the same
# summary on standard error; and a word of the command line whose bytes
# are not UTF-8, which reaches a WASI program changed, is never opened or
# created by glyphpack.wasm or glyphunpack.wasm.
set -euo pipefail
linux=$(realpath "$1") run_wasi=$(realpath "$2") wasi=$(realpath "$3") work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wasi_pack() { "$run_wasi" "$wasi/glyphpack.wasm" "$@"; }

# Each row: the file's name (as printf's %b reads it; a folder part is
# made) and its size in bytes, around the lengths of a line (48 bytes) and
# of the programs' buffers.  The name of 200 letters takes several lines.
long=$(printf 'n%.0s' $(seq 200)).bin
while IFS='|' read -r name size; do
  name=$(printf '%b' "$name")
  rm -rf case && mkdir -p "case/$(dirname "$name")" && cd case
  head -c "$size" /dev/urandom > "$name"
  "$linux" "$name" > linux.txt 2> linux.err || fail "$name ($size): Linux glyphpack exit $?"
  wasi_pack "$name" > wasi.txt 2> wasi.err || fail "$name ($size): glyphpack.wasm exit $?"
  "$linux" "$name" linux_out.txt > linux_out.err 2>&1 || fail "$name ($size): Linux glyphpack OUTPUT exit $?"
  wasi_pack "$name" wasi_out.txt > wasi_out.err 2>&1 || fail "$name ($size): glyphpack.wasm OUTPUT exit $?"
  [ -s linux.txt ] || fail "$name ($size): no packed text"
  cmp -s linux.txt wasi.txt || fail "$name ($size): packed text differs"
  cmp -s linux.err wasi.err || fail "$name ($size): standard error differs"
  cmp -s linux_out.txt wasi_out.txt || fail "$name ($size): OUTPUT differs"
  cmp -s linux_out.txt linux.txt || fail "$name ($size): OUTPUT is not the packed text"
  cmp -s linux_out.err wasi_out.err || fail "$name ($size): messages with OUTPUT differ"
  cd ..
done <<CASES
empty.bin|0
one|1
two.dat|2
three bytes.bin|3
line.bin|48
line and one.bin|49
sub/folder/recorded last.bin|1000
\303\251t\303\251.txt|4097
.hidden|10
$long|131073
large.bin|1048577
CASES

# A changed word: refused with the message of a name that cannot be
# opened, nothing created, the folder as it was.
rm -rf changed && mkdir changed && cd changed
head -c 100 /dev/urandom > data.bin
"$linux" data.bin packed.txt > /dev/null 2>&1
before=$(ls -A | sort)
while IFS='|' read -r program words message; do
  eval "set -- $words"
  status=0
  "$run_wasi" "$wasi/$program.wasm" "$@" > ../out.txt 2>&1 || status=$?
  [ "$status" = 1 ] || fail "$program $words: exit $status"
  grep -qF "$message" ../out.txt || fail "$program $words: no \"$message\" in $(tail -1 ../out.txt)"
  [ "$(ls -A | sort)" = "$before" ] || fail "$program $words: left $(ls -A | tr '\n' ' ')"
done <<'CASES'
glyphpack|$'data\xe9.bin'|Can't open input file!
glyphpack|data.bin $'out\xe9.txt'|Can't open output file!
glyphunpack|$'packed\xe9.txt'|Can't open input file!
glyphunpack|packed.txt $'out\xe9.bin'|Can't create output file!
CASES
cd ..

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
rm -rf "$work"
echo "glyphpack.wasm packs as the Linux glyphpack does"
