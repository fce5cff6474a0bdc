# Checks shared by install_test.sh and package_test.sh, sourced by them
# after they have set $source (the source tree) and $work (a scratch
# folder).  Each check prints what is wrong and counts it in $failures.

failures=0

# clean_up_keeping_manifest BUILD: on exit, removes $work and puts back the
# install manifest of BUILD as it is now (or removes it, when there is
# none).  Every install from the build folder, CPack's included, writes
# it, and it may list a real install that `make uninstall` is to remove.
clean_up_keeping_manifest() {
  kept_manifest=$1/install_manifest.txt
  if [ -f "$kept_manifest" ]; then
    cp "$kept_manifest" "$work/manifest.kept"
    trap 'mv "$work/manifest.kept" "$kept_manifest"; rm -rf "$work"' EXIT
  else
    trap 'rm -f "$kept_manifest"; rm -rf "$work"' EXIT
  fi
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check_gzip FILE PLAIN: FILE is PLAIN compressed as Debian installs it,
# with gzip -9n (best compression, no name or time stamp inside).
check_gzip() {
  if [ -L "$1" ] || [ ! -f "$1" ]; then
    fail "$1 is not a file"
  elif ! gzip -dc "$1" | cmp -s - "$2"; then
    fail "$1 does not hold $2"
  elif ! gzip -9 -n -c "$2" | cmp -s - "$1"; then
    fail "$1 is not compressed with gzip -9n"
  fi
}

# check_tree ROOT PREFIX PAGE: the files under ROOT are exactly the programs
# in PREFIX/bin and their capital-letter links; the manual page PAGE,
# compressed, in PREFIX/share/man/man1 with a link to it for each other
# name of the programs; and the copyright file and the changelog in
# PREFIX/share/doc/glyph-converters.  PREFIX is relative to ROOT ("." when
# the tree starts at the prefix).  EXTRAS, when given, names files that
# ROOT holds at its top as well, whose contents the caller checks.
check_tree() {
  root=$1
  prefix=${2#/}
  bin=$root/$prefix/bin
  man=$root/$prefix/share/man/man1
  doc=$root/$prefix/share/doc/glyph-converters
  page=$3
  extras=${4:-}

  for program in binglyph glyphbin; do
    if [ -L "$bin/$program" ] || [ ! -f "$bin/$program" ] || [ ! -x "$bin/$program" ]; then
      fail "$bin/$program is not an executable file"
    fi
  done
  # A link must name its target without a folder, so that the tree works
  # wherever it is put.
  for link in "$bin/BINGLYPH binglyph" "$bin/GLYPHBIN glyphbin" \
              "$man/glyphbin.1.gz binglyph.1.gz" "$man/BINGLYPH.1.gz binglyph.1.gz" \
              "$man/GLYPHBIN.1.gz binglyph.1.gz"; do
    set -- $link
    if [ ! -L "$1" ]; then
      fail "$1 is not a symbolic link"
    elif [ "$(readlink "$1")" != "$2" ]; then
      fail "$1 points to $(readlink "$1"), not to $2"
    elif [ ! -f "$1" ]; then
      fail "$1 does not lead to a file"
    fi
  done
  check_gzip "$man/binglyph.1.gz" "$page"

  # The copyright file: the holders and the licence text of LICENSE, the
  # text indented by one blank with " ." for an empty line.
  sed -n 's/^Copyright (c) //p' "$source/LICENSE" > "$work/holders"
  sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" > "$work/licence"
  if [ ! -f "$doc/copyright" ] || [ -L "$doc/copyright" ]; then
    fail "$doc/copyright is not a file"
  else
    if ! sed -n 's/^Copyright: //p' "$doc/copyright" | cmp -s - "$work/holders"; then
      fail "$doc/copyright does not name the holders that LICENSE names"
    fi
    sed -n '/^License: /,$p' "$doc/copyright" | sed '1d; s/^ //; s/^\.$//' > "$work/shown"
    if ! cmp -s "$work/licence" "$work/shown"; then
      fail "$doc/copyright does not hold the licence text of LICENSE:"
      diff "$work/licence" "$work/shown" | sed 's/^/    /'
    fi
  fi
  # The changelog: its newest entry is of this package.
  if gzip -dc "$doc/changelog.gz" > "$work/changelog" 2>/dev/null; then
    check_gzip "$doc/changelog.gz" "$work/changelog"
    head -n 1 "$work/changelog" | grep -q '^glyph-converters (' ||
      fail "$doc/changelog.gz does not begin with an entry of glyph-converters"
  else
    fail "$doc/changelog.gz is not a gzip file"
  fi

  for file in "$man/binglyph.1.gz" "$doc/copyright" "$doc/changelog.gz"; do
    if [ -f "$file" ] && [ "$(find "$file" -perm -0444 | wc -l)" -ne 1 ]; then
      fail "$file cannot be read by everyone"
    fi
  done

  # Nothing else is installed.
  (cd "$root" && find . ! -type d | sort) > "$work/found"
  for name in bin/BINGLYPH bin/GLYPHBIN bin/binglyph bin/glyphbin bin/glyphpack bin/glyphunpack \
              share/man/man1/binglyph.1.gz share/man/man1/glyphbin.1.gz \
              share/man/man1/glyphpack.1.gz share/man/man1/glyphunpack.1.gz \
              share/man/man1/BINGLYPH.1.gz share/man/man1/GLYPHBIN.1.gz \
              share/doc/glyph-converters/copyright share/doc/glyph-converters/changelog.gz; do
    echo "./$prefix/$name" | sed 's|/\./|/|g'
  done > "$work/expected.list"
  for extra in $extras; do
    echo "./$extra"
  done >> "$work/expected.list"
  sort "$work/expected.list" > "$work/expected"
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
