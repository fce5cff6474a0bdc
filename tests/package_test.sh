#!/bin/sh
# package_test.sh CPACK BUILD SOURCE SAME_WITH_FILL VERSION PAGE
# Packages what is built in BUILD with CPack (which builds nothing) into a
# temporary folder, then opens the packages without installing anything on
# this machine: the .deb with dpkg-deb -x, the .tar.gz with tar.  Each must
# hold exactly the programs, their links, the manual page PAGE, the
# copyright file and the changelog of VERSION (the tarball the README and
# the licence too), and the programs taken out
# of it must carry every byte value there and back.  Where lintian is
# installed, the .deb must give it neither an error nor a warning.  Exits
# 77 (skipped) when dpkg-deb is not installed.  CPack's staging install
# overwrites the build folder's install manifest, which is put back.
set -u
cpack=$1
build=$2
source=$3
same_with_fill=$4
version=$5
page=$6
if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "SKIPPED: dpkg-deb is not installed: the Debian package cannot be opened."
  exit 77
fi
work=$(mktemp -d)
. "$source/tests/installed_tree.sh"
clean_up_keeping_manifest "$build"

# CPack still runs the build folder's (empty) preinstall step; run from
# `make test`, that must not see the outer make's settings.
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
# The maintainer is the project, by the name users know it by.
echo "Maintainer: $(field Maintainer)"
field Maintainer | grep -q '^glyph-converters <[^ ]*@[^ ]*>$' ||
  fail "the package's maintainer is not glyph-converters with an address"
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
  newest=$(gzip -dc "$work/deb/usr/share/doc/glyph-converters/changelog.gz" 2>/dev/null | head -n 1)
  case $newest in
    "glyph-converters ($version) "*) ;;
    *) fail "the newest changelog entry is \"$newest\", not one of version $version" ;;
  esac
  signed=$(gzip -dc "$work/deb/usr/share/doc/glyph-converters/changelog.gz" 2>/dev/null |
           sed -n 's/^ -- \(.*\)  .*/\1/p' | head -n 1)
  [ "$signed" = "$(field Maintainer)" ] ||
    fail "the changelog entry is signed by \"$signed\", not by the package's maintainer"
else
  fail "dpkg-deb could not take the package apart"
fi

# Debian's own checks of a package.  Tags of the level "info" (hardening
# flags, for one) are left to whoever builds with a distribution's flags;
# docs/building.md's packaging section explains them.
if command -v lintian >/dev/null 2>&1; then
  echo "== lintian $(basename "$deb")"
  lintian --fail-on error,warning "$deb" > "$work/lintian" 2>&1
  status=$?
  grep -v '^running with root privileges' "$work/lintian" | sed 's/^/    /'
  [ "$status" -eq 0 ] || fail "lintian reports errors or warnings (exit status $status)"
else
  echo "SKIPPED: lintian is not installed: the .deb is not checked with it"
fi

echo "== $(basename "$tarball")"
mkdir "$work/tar"
top=$(basename "$tarball" .tar.gz)
if tar -xzf "$tarball" -C "$work/tar" && [ -d "$work/tar/$top" ]; then
  check_tree "$work/tar/$top" . "$page" "README LICENSE"
  check_round_trip "$work/tar/$top/bin" "$same_with_fill"
  cmp -s "$source/LICENSE" "$work/tar/$top/LICENSE" || fail "the tarball's LICENSE is not the licence"
  # Its own README, which points only to what the tarball holds and tells
  # how to unpack this very tarball.
  sh "$source/tests/readme_paths.sh" "$work/tar/$top" "$work/tar/$top/README" ||
    fail "the tarball's README names files that the tarball does not hold"
  grep -q "tar -xzf $top.tar.gz\$" "$work/tar/$top/README" ||
    fail "the tarball's README does not tell how to unpack $top.tar.gz"
else
  fail "the tarball does not unpack into one folder $top"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "Both packages hold the programs, their links and the manual page, and the programs work."
