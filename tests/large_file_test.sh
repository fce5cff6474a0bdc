#!/bin/sh
# large_file_test.sh BINGLYPH GLYPHBIN PEAK_MEMORY SAME_WITH_FILL FOLDER
# Files past 4 GiB through both programs: 2^32, 2^32 + 1 and 2^32 + 2
# bytes, which end in each of the three ways a last group can (two bytes of
# fill, one, none).  Each input is sparse, with random data at its start,
# around 2 GiB and across 4 GiB up to its end, so that an offset or count
# cut to 32 bits would misplace data that the comparisons see.  Checks:
#   - the glyph text has 4 * ceil(n / 3) characters, and its start and its
#     end are the base64 of the data's start and end with the alphabet
#     translated;
#   - glyphbin returns exactly the data and then the zero fill;
#   - the peak resident memory of each run is that of a 1 MiB run, within
#     1 MiB: the programs use constant memory whatever the size.
# The files are made in FOLDER one size at a time and removed as soon as
# they are no longer needed.  Exits 77 (skipped) when FOLDER lacks the room.
set -u
binglyph=$1
glyphbin=$2
peak_memory=$3
same_with_fill=$4
folder=$5

# Glyph text of the largest input, plus its decoded copy, plus a margin.
need_kib=$((11 * 1024 * 1024))
free_kib=$(df -Pk "$folder" | awk 'NR == 2 { print $4 }')
if [ "$free_kib" -lt "$need_kib" ]; then
  echo "SKIPPED: the large file test needs $((need_kib / 1048576)) GiB free in $folder;" \
       "it has $((free_kib / 1048576)) GiB"
  exit 77
fi

work=$(mktemp -d "$folder/large_files.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Runs a program with the echo thrown away; its peak memory goes to $1.
measured() {
  report=$1; shift
  "$peak_memory" "$report" "$@" > /dev/null
}

# The base64 of standard input, in the glyph alphabet.
glyphs_of() { base64 -w0 | tr 'A-Za-z0-9+/=' '?-~?'; }

# The memory of runs on 1 MiB, the measure for the large runs.
head -c 1048576 /dev/urandom > "$work/small"
measured "$work/small_encode" "$binglyph" "$work/small" "$work/small.txt" || fail "binglyph on 1 MiB"
measured "$work/small_decode" "$glyphbin" "$work/small.txt" "$work/small.back" || fail "glyphbin on 1 MiB"
small_encode=$(cat "$work/small_encode")
small_decode=$(cat "$work/small_decode")
echo "peak resident memory on 1 MiB: binglyph $small_encode KiB, glyphbin $small_decode KiB"

same_memory() {
  name=$1; small=$2; large=$3
  difference=$((large - small))
  [ "$difference" -lt 0 ] && difference=$((-difference))
  if [ "$difference" -gt 1024 ]; then
    fail "$name used $large KiB at its peak on $size bytes, $small KiB on 1 MiB"
  fi
}

four_gib=4294967296
for size in $four_gib $((four_gib + 1)) $((four_gib + 2)); do
  echo "== $size bytes"
  data=$work/data
  rm -f "$data"
  truncate -s "$size" "$data"
  # Random data at the start, across 2 GiB, and from 1 MiB below 4 GiB to
  # the end.  The offsets are multiples of 3, so that each piece's glyph
  # text starts at a group.
  tail_at=$((four_gib - 1048576))
  for piece in 0:1048576 2147481600:1048576 $tail_at:$((size - tail_at)); do
    head -c "${piece#*:}" /dev/urandom |
      dd of="$data" bs=65536 seek="${piece%:*}" oflag=seek_bytes conv=notrunc status=none
  done
  [ "$(wc -c < "$data")" -eq "$size" ] || fail "the input of $size bytes was not made"

  if ! measured "$work/encode_memory" "$binglyph" "$data" "$work/text"; then
    fail "binglyph did not complete on $size bytes"; continue
  fi
  glyphs=$((4 * ((size + 2) / 3)))
  [ "$(wc -c < "$work/text")" -eq "$glyphs" ] || fail "the glyph text of $size bytes is not $glyphs characters"
  head -c 1048575 "$data" | glyphs_of > "$work/expected"
  head -c "$(wc -c < "$work/expected")" "$work/text" | cmp -s - "$work/expected" ||
    fail "the glyph text of $size bytes does not start as base64 says"
  tail -c +$((tail_at + 1)) "$data" | glyphs_of > "$work/expected"
  tail -c +$((tail_at / 3 * 4 + 1)) "$work/text" | cmp -s - "$work/expected" ||
    fail "the glyph text of $size bytes does not end as base64 says"

  if ! measured "$work/decode_memory" "$glyphbin" "$work/text" "$work/back"; then
    fail "glyphbin did not complete on $size bytes"; rm -f "$work/text" "$work/back"; continue
  fi
  rm -f "$work/text"
  sh "$same_with_fill" "$data" "$work/back" || fail "the round trip of $size bytes"
  rm -f "$work/back" "$data"

  encode_memory=$(cat "$work/encode_memory")
  decode_memory=$(cat "$work/decode_memory")
  echo "peak resident memory: binglyph $encode_memory KiB, glyphbin $decode_memory KiB"
  same_memory binglyph "$small_encode" "$encode_memory"
  same_memory glyphbin "$small_decode" "$decode_memory"
done

echo "3 sizes checked, $failures failures"
[ "$failures" -eq 0 ]
