#!/bin/sh
# install_test.sh CMAKE BUILD SOURCE SAME_WITH_FILL PAGE
# Installs the build in BUILD into temporary DESTDIR folders, once with
# `cmake --install --prefix` and once with `make install PREFIX=... DESTDIR=...`
# from the top-level Makefile in SOURCE, and checks each tree: the programs,
# their links, the manual page PAGE (as the build made it) and the
# copyright and changelog where GNUInstallDirs puts them, nothing else, and
# installed programs that carry every byte value there and back.  Then
# `make uninstall` with the same PREFIX and DESTDIR must remove all of it
# and leave a file of someone else's in place, and refuse another PREFIX.
# Only what is built is installed: the test suite may be running the
# programs.  The build folder's install manifest, which these installs
# overwrite, is put back as it was: it may list a real install.
set -u
cmake=$1
build=$2
source=$3
same_with_fill=$4
page=$5
work=$(mktemp -d)
. "$source/tests/installed_tree.sh"
clean_up_keeping_manifest "$build"

# Run from `make test`, this script must not hand the outer make's
# settings (BUILD=..., jobserver) to the make it starts.
unset MAKEFLAGS MFLAGS MAKELEVEL DESTDIR

echo "== cmake --install $build --prefix /opt/glyph, DESTDIR=$work/cmake"
if DESTDIR="$work/cmake" "$cmake" --install "$build" --prefix /opt/glyph > "$work/log" 2>&1; then
  check_tree "$work/cmake" /opt/glyph "$page"
  check_round_trip "$work/cmake/opt/glyph/bin" "$same_with_fill"
else
  fail "cmake --install failed:"; sed 's/^/    /' "$work/log"
fi

# make install builds the programs first; -o programs leaves that out here.
echo "== make install PREFIX=/usr DESTDIR=$work/make"
if make -C "$source" -o programs install BUILD="$build" PREFIX=/usr DESTDIR="$work/make" > "$work/log" 2>&1; then
  check_tree "$work/make" /usr "$page"
  check_round_trip "$work/make/usr/bin" "$same_with_fill"
  # A prefix other than the install's removes nothing.
  if make -C "$source" uninstall BUILD="$build" PREFIX=/usr/local DESTDIR="$work/make" > "$work/log" 2>&1; then
    fail "make uninstall PREFIX=/usr/local accepted the manifest of an install in /usr"
  fi
  [ -f "$work/make/usr/bin/binglyph" ] || fail "make uninstall with another PREFIX removed files"
  echo "== make uninstall PREFIX=/usr DESTDIR=$work/make"
  mkdir -p "$work/make/usr/share/doc/other"
  echo mine > "$work/make/usr/share/doc/other/notes"
  if make -C "$source" uninstall BUILD="$build" PREFIX=/usr DESTDIR="$work/make" > "$work/log" 2>&1; then
    (cd "$work/make" && find . -mindepth 1 | sort) > "$work/left"
    printf '%s\n' ./usr ./usr/share ./usr/share/doc ./usr/share/doc/other \
      ./usr/share/doc/other/notes > "$work/expected.left"
    if ! cmp -s "$work/expected.left" "$work/left"; then
      fail "make uninstall did not leave exactly the file of someone else's:"
      diff "$work/expected.left" "$work/left" | sed 's/^/    /'
    fi
    rm -r "$work/make/usr/share/doc/other"
  else
    fail "make uninstall failed:"; sed 's/^/    /' "$work/log"
  fi
else
  fail "make install failed:"; sed 's/^/    /' "$work/log"
fi

# Installed and removed once more, with nothing else there: nothing is left
# under the DESTDIR.
echo "== make install and make uninstall, PREFIX=/opt/glyph DESTDIR=$work/again"
if make -C "$source" -o programs install BUILD="$build" PREFIX=/opt/glyph DESTDIR="$work/again" > "$work/log" 2>&1 &&
   make -C "$source" uninstall BUILD="$build" PREFIX=/opt/glyph DESTDIR="$work/again" >> "$work/log" 2>&1; then
  left=$(cd "$work/again" && find . -mindepth 1)
  [ -z "$left" ] || fail "make uninstall left under the DESTDIR: $left"
else
  fail "make install or make uninstall failed:"; sed 's/^/    /' "$work/log"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "Both installs are complete, their programs work, and make uninstall removes them."
