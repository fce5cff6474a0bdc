#!/bin/sh
# package_test.sh CPACK BUILD SOURCE SAME_WITH_FILL VERSION
# Builds the packages of the build in BUILD with CPack into a temporary
# folder, then opens them without installing anything on this machine: the
# .deb with dpkg-deb -x, the .tar.gz with tar.  Each must hold exactly the
# programs, their links and the manual page, and the programs taken out of
# it must carry every byte value there and back.  Exits 77 (skipped) when
# dpkg-deb is not installed.
set -u
cpack=$1
build=$2
source=$3
same_with_fill=$4
version=$5
if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "dpkg-deb is not installed: the Debian package cannot be opened."
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$source/tests/installed_tree.sh"
page=$source/man/binglyph.1

# CPack builds the project before packaging it; run from `make test`, that
# build must not see the outer make's settings.
unset MAKEFLAGS MFLAGS MAKELEVEL DESTDIR

echo "== cpack --config $build/CPackConfig.cmake -B $work/packages"
if ! (cd "$build" && "$cpack" --config CPackConfig.cmake -B "$work/packages") > "$work/log" 2>&1; then
  sed 's/^/    /' "$work/log"
  echo "FAIL: cpack did not build the packages"
  exit 1
fi
set -- "$work"/packages/*.deb
deb=$1
set -- "$work"/packages/*.tar.gz
tarball=$1
if [ ! -f "$deb" ] || [ ! -f "$tarball" ]; then
  ls "$work/packages"
  echo "FAIL: cpack did not make both a .deb and a .tar.gz"
  exit 1
fi

echo "== $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = glyph-converters ] || fail "the package is called \"$(field Package)\""
[ "$(field Version)" = "$version" ] || fail "the package has version \"$(field Version)\", not $version"
if command -v dpkg >/dev/null 2>&1; then
  architecture=$(dpkg --print-architecture)
  [ "$(field Architecture)" = "$architecture" ] ||
    fail "the package is for \"$(field Architecture)\", not for $architecture"
fi
# The programs link the C library and nothing else.
echo "Depends: $(field Depends)"
echo "$(field Depends)" | grep -Eqx 'libc6( \(>= [0-9.]+\))?' ||
  fail "the package depends on \"$(field Depends)\" instead of just libc6"
[ -n "$(field Maintainer)" ] || fail "the package names no maintainer"
[ -n "$(field Description)" ] || fail "the package has no description"
# Every file belongs to root, whoever built the package.
dpkg-deb -c "$deb" > "$work/contents"
if awk '$2 != "root/root"' "$work/contents" | grep -q .; then
  fail "files in the package do not belong to root:"
  awk '$2 != "root/root"' "$work/contents" | sed 's/^/    /'
fi
mkdir "$work/deb"
if dpkg-deb -x "$deb" "$work/deb"; then
  check_tree "$work/deb" /usr "$page"
  check_round_trip "$work/deb/usr/bin" "$same_with_fill"
else
  fail "dpkg-deb could not take the package apart"
fi

echo "== $(basename "$tarball")"
mkdir "$work/tar"
top=$(basename "$tarball" .tar.gz)
if tar -xzf "$tarball" -C "$work/tar" && [ -d "$work/tar/$top" ]; then
  check_tree "$work/tar/$top" . "$page"
  check_round_trip "$work/tar/$top/bin" "$same_with_fill"
else
  fail "the tarball does not unpack into one folder $top"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "Both packages hold the programs, their links and the manual page, and the programs work."
