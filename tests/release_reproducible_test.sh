#!/usr/bin/env bash
# release_reproducible_test.sh [REPOSITORY]
# Builds the release of the commit checked out in REPOSITORY (by default
# the one holding this script) twice, each time from a clone of its own in
# another folder: once as it comes, once two days later by the clock
# (faketime), in another time zone and with umask 077.  Both must give the
# same artefacts, byte for byte: the same SHA256SUMS.  The first release
# must also hold every artefact, each package named by its CPU and made
# for it, and its checksums must match its files.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
repository=$(realpath "${1:-$here}")
jobs=${JOBS:-$(nproc)}
if ! command -v faketime >/dev/null 2>&1; then
  echo "FAILED: faketime is not installed (Debian package faketime)"
  exit 1
fi
commit=$(git -C "$repository" rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The clones: one folder beside the other, with other names and depths.
first=$work/one
second=$work/second/build/place
for folder in "$first" "$second"; do
  mkdir -p "$(dirname "$folder")"
  git clone -q --no-local "$repository" "$folder" && git -C "$folder" checkout -q --detach "$commit" ||
    { echo "FAILED: cannot clone $repository"; exit 1; }
done

started=$(date +%s)
echo "== make release in $first"
(cd "$first" && umask 022 && TZ=UTC make release JOBS="$jobs") > "$work/first.log" 2>&1 ||
  { tail -20 "$work/first.log"; echo "FAILED: the first release build"; exit 1; }
echo "   $(($(date +%s) - started)) s"
started=$(date +%s)
# The clock two days ahead; files keep the times the system gives them,
# as they would on a machine whose clock is really two days later.
echo "== make release in $second, two days later by the clock, TZ=Pacific/Kiritimati, umask 077"
(cd "$second" && umask 077 && TZ=Pacific/Kiritimati NO_FAKE_STAT=1 faketime -f '+2d' \
   sh -c 'date +%s > "$0/clock" && make release JOBS="$1"' "$work" "$jobs") > "$work/second.log" 2>&1 ||
  { tail -20 "$work/second.log"; echo "FAILED: the second release build"; exit 1; }
echo "   $(($(date +%s) - started)) s"
[[ $(cat "$work/clock") -ge $((started + 2 * 86400 - 60)) ]] ||
  fail "the second build did not run two days later by its clock"

one=$first/release
two=$second/release
version=$(sed -n 's/^project(glyph_converters VERSION \([0-9.]*\).*/\1/p' "$first/CMakeLists.txt")
name=glyph-converters-$version
expected="$name-Linux-amd64.tar.gz $name-Linux-arm64.tar.gz $name-Linux-i386.tar.gz"
expected="$expected $name-Linux-s390x.tar.gz $name-dos.img $name-dos.zip $name-win64.zip $name.tar.gz"
expected="$expected $name.html glyph-converters_${version}_amd64.deb glyph-converters_${version}_arm64.deb"
expected="$expected glyph-converters_${version}_i386.deb glyph-converters_${version}_s390x.deb SHA256SUMS"
found=$(cd "$one" && ls | LC_ALL=C sort | tr '\n' ' ')
[[ $found == "$(echo $expected | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')" ]] ||
  fail "the release holds $found"
(cd "$one" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"

# Each CPU's packages: the .deb says its architecture, and its programs and
# the tarball's are built for that CPU.
declare -A machine=([amd64]=x86-64 [arm64]=aarch64 [s390x]=S/390 [i386]=80386)
for arch in amd64 arm64 s390x i386; do
  deb=$one/glyph-converters_${version}_$arch.deb
  [[ $(dpkg-deb -f "$deb" Architecture 2>/dev/null) == "$arch" ]] ||
    fail "$(basename "$deb") is for '$(dpkg-deb -f "$deb" Architecture 2>/dev/null)'"
  mkdir -p "$work/deb-$arch" "$work/tar-$arch"
  dpkg-deb -x "$deb" "$work/deb-$arch" 2>/dev/null
  tar -xzf "$one/$name-Linux-$arch.tar.gz" -C "$work/tar-$arch" 2>/dev/null
  for program in "$work/deb-$arch/usr/bin/binglyph" "$work/tar-$arch/$name-Linux-$arch/bin/glyphbin"; do
    file -b "$program" 2>/dev/null | grep -q "${machine[$arch]}" ||
      fail "$program is not for $arch: $(file -b "$program" 2>/dev/null)"
  done
  for text in README.md LICENSE; do
    cmp -s "$first/$text" "$work/tar-$arch/$name-Linux-$arch/$text" ||
      fail "the $arch tarball does not hold $text"
  done
done
# The source tarball is the commit.
mkdir "$work/source"
tar -xzf "$one/$name.tar.gz" -C "$work/source"
mkdir "$work/archived"
git -C "$first" archive --format=tar --prefix="$name/" "$commit" | tar -xf - -C "$work/archived"
diff -r "$work/source/$name" "$work/archived/$name" > /dev/null || fail "the source tarball is not the commit"

# The two releases, byte for byte.
if cmp -s "$one/SHA256SUMS" "$two/SHA256SUMS"; then
  echo "Both releases of $commit give the same checksums:"
  sed 's/^/    /' "$one/SHA256SUMS"
else
  fail "the two releases differ:"
  diff "$one/SHA256SUMS" "$two/SHA256SUMS" | sed 's/^/    /'
fi

[[ $failures -eq 0 ]] && echo "The release is complete and reproducible."
[[ $failures -eq 0 ]]
