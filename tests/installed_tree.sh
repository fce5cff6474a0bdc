# Checks shared by install_test.sh and package_test.sh, sourced by them.
# Each check prints what is wrong and counts it in $failures.

failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check_tree ROOT PREFIX PAGE: the files under ROOT are exactly the programs
# in PREFIX/bin, their capital-letter links, and the manual page PAGE in
# PREFIX/share/man/man1 with glyphbin.1 as a link to it.  PREFIX is
# relative to ROOT ("." when the tree starts at the prefix).
check_tree() {
  root=$1
  prefix=${2#/}
  bin=$root/$prefix/bin
  man=$root/$prefix/share/man/man1
  page=$3

  for program in binglyph glyphbin; do
    if [ -L "$bin/$program" ] || [ ! -f "$bin/$program" ] || [ ! -x "$bin/$program" ]; then
      fail "$bin/$program is not an executable file"
    fi
  done
  # A link must name its target without a folder, so that the tree works
  # wherever it is put.
  for link in "$bin/BINGLYPH binglyph" "$bin/GLYPHBIN glyphbin" "$man/glyphbin.1 binglyph.1"; do
    set -- $link
    if [ ! -L "$1" ]; then
      fail "$1 is not a symbolic link"
    elif [ "$(readlink "$1")" != "$2" ]; then
      fail "$1 points to $(readlink "$1"), not to $2"
    elif [ ! -f "$1" ]; then
      fail "$1 does not lead to a file"
    fi
  done
  if [ -L "$man/binglyph.1" ] || ! cmp -s "$page" "$man/binglyph.1"; then
    fail "$man/binglyph.1 is not a copy of $page"
  fi
  if [ -f "$man/binglyph.1" ] && [ "$(find "$man/binglyph.1" -perm -0444 | wc -l)" -ne 1 ]; then
    fail "$man/binglyph.1 cannot be read by everyone"
  fi

  # Nothing else is installed.
  (cd "$root" && find . ! -type d | sort) > "$work/found"
  for name in bin/BINGLYPH bin/GLYPHBIN bin/binglyph bin/glyphbin \
              share/man/man1/binglyph.1 share/man/man1/glyphbin.1; do
    echo "./$prefix/$name" | sed 's|/\./|/|g'
  done | sort > "$work/expected"
  if ! cmp -s "$work/expected" "$work/found"; then
    fail "the files under $root are not the expected ones:"
    diff "$work/expected" "$work/found" | sed 's/^/    /'
  fi
}

# check_round_trip BIN_FOLDER SAME_WITH_FILL: the programs in BIN_FOLDER,
# under their own names and under their capital-letter links, carry a file
# holding every byte value through glyph text and back.
check_round_trip() {
  bin=$1
  same_with_fill=$2
  # Each byte value three times over and one more byte: 769 bytes, whose
  # glyph text fills whole echo lines and ends in a group completed with
  # zero bytes.
  i=0
  while [ $i -lt 256 ]; do
    printf "\\$(printf %o $i)"
    i=$((i + 1))
  done > "$work/values"
  cat "$work/values" "$work/values" "$work/values" > "$work/data"
  printf 'x' >> "$work/data"
  size=$(wc -c < "$work/data")
  if [ "$size" -ne 769 ] || [ "$(od -An -v -tu1 "$work/values" | tr -s ' ' '\n' | grep . | sort -u | wc -l)" -ne 256 ]; then
    fail "the test data was not made as intended ($size bytes)"
    return
  fi
  for pair in "binglyph glyphbin" "BINGLYPH GLYPHBIN"; do
    set -- $pair
    rm -f "$work/glyphs" "$work/back"
    if ! "$bin/$1" "$work/data" "$work/glyphs" > "$work/console" 2>&1; then
      fail "$bin/$1 did not complete:"; sed 's/^/    /' "$work/console"; continue
    fi
    if ! head -n 1 "$work/console" | grep -q "^$(echo "$1" | tr a-z A-Z) "; then
      fail "$bin/$1 did not start with its banner"
    fi
    # 4 glyphs for every 3 bytes, all of them from ? to ~.
    if [ "$(wc -c < "$work/glyphs")" -ne $(( (size + 2) / 3 * 4 )) ] ||
       [ "$(tr -d '?-~' < "$work/glyphs" | wc -c)" -ne 0 ]; then
      fail "$bin/$1 did not write glyph text"
    fi
    if ! "$bin/$2" "$work/glyphs" "$work/back" > "$work/console" 2>&1; then
      fail "$bin/$2 did not complete:"; sed 's/^/    /' "$work/console"; continue
    fi
    if ! sh "$same_with_fill" "$work/data" "$work/back"; then
      fail "$bin/$1 and $bin/$2 did not bring the data back"
    fi
  done
}
