#!/bin/sh
# install_test.sh CMAKE BUILD SOURCE SAME_WITH_FILL PAGE
# Installs the build in BUILD into temporary DESTDIR folders, once with
# `cmake --install --prefix` and once with `make install PREFIX=... DESTDIR=...`
# from the top-level Makefile in SOURCE, and checks each tree: the programs,
# their links, the manual page PAGE (as the build made it) and the
# copyright and changelog where GNUInstallDirs puts them, nothing else, and
# installed programs that carry every byte value there and back.  Only what
# is built is installed: the test suite may be running the programs.
set -u
cmake=$1
build=$2
source=$3
same_with_fill=$4
page=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$source/tests/installed_tree.sh"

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
else
  fail "make install failed:"; sed 's/^/    /' "$work/log"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "Both installs are complete and their programs work."
