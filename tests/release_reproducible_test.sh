#!/usr/bin/env bash
# release_reproducible_test.sh [REPOSITORY]
# Builds the release of the commit checked out in REPOSITORY (by default
# the one holding this script) twice, each time from a clone of its own in
# another folder: once as it comes, once two days later by the clock
# (faketime), in another time zone and with umask 077.  Both must give the
# same artefacts, byte for byte: the same SHA256SUMS.  The first release
# must also hold every artefact, each package named by its CPU and made
# for it, and its checksums must match its files; its guide must name
# every file, and its command for checking them must work.  The tarballs'
# programs must be linked statically, and run where no library is: in a
# folder of their own as the root (chroot, as root; else as they are) or
# under qemu with an empty folder as the root of the emulated system.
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
# What the builds print beyond their steps goes to their logs; a warning
# of CMake's there is a fault of the build (an option given to a build
# that does not take it, say).
if grep -q 'CMake Warning' "$work/first.log"; then
  fail "make release printed warnings of CMake:"
  grep -A3 'CMake Warning' "$work/first.log" | sed 's/^/    /'
fi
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
expected="$expected glyph-converters_${version}_amd64.deb glyph-converters_${version}_arm64.deb"
expected="$expected glyph-converters_${version}_i386.deb glyph-converters_${version}_s390x.deb SHA256SUMS"
expected="$expected README.txt"
found=$(cd "$one" && ls | LC_ALL=C sort | tr '\n' ' ')
[[ $found == "$(echo $expected | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')" ]] ||
  fail "the release holds $found"
(cd "$one" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"

# The guide: checked by SHA256SUMS, naming every other file, and its
# command for Linux accepting a folder with only some of the files, and
# refusing one that was changed on its way.
grep -q '  README.txt$' "$one/SHA256SUMS" || fail "SHA256SUMS does not hold the guide README.txt"
for artefact in $expected; do
  [[ $artefact == README.txt ]] || grep -qF "$artefact" "$one/README.txt" ||
    fail "the guide README.txt does not name $artefact"
done
check=$(sed -n 's/^    \(sha256sum .*\)\r$/\1/p' "$one/README.txt")
mkdir "$work/downloaded"
cp "$one/SHA256SUMS" "$one/$name-win64.zip" "$work/downloaded/"
if [[ -z $check ]]; then
  fail "the guide README.txt gives no sha256sum command"
else
  (cd "$work/downloaded" && eval "$check") > /dev/null 2>&1 ||
    fail "the guide's \"$check\" refuses a folder with one file of the release"
  printf 'x' >> "$work/downloaded/$name-win64.zip"
  (cd "$work/downloaded" && eval "$check") > /dev/null 2>&1 &&
    fail "the guide's \"$check\" accepts a file that was changed"
fi

# run_alone EMULATOR FOLDER: a round trip of 300 bytes through the
# binglyph and glyphbin in FOLDER with no library at hand: under EMULATOR
# with an empty root, or, with no emulator, chrooted into FOLDER as root.
run_alone() {
  local emulator=$1 folder=$2
  head -c 300 /dev/urandom > "$folder/data"
  if [[ -n $emulator ]]; then
    mkdir -p "$work/empty"
    (cd "$folder" && $emulator -L "$work/empty" ./binglyph data data.txt &&
       $emulator -L "$work/empty" ./glyphbin data.txt data.back) > /dev/null
  elif [[ $(id -u) -eq 0 ]]; then
    chroot "$folder" /binglyph /data /data.txt > /dev/null && chroot "$folder" /glyphbin /data.txt /data.back > /dev/null
  else
    (cd "$folder" && ./binglyph data data.txt && ./glyphbin data.txt data.back) > /dev/null
  fi && cmp -s "$folder/data" "$folder/data.back"
}

# Each CPU's packages: the .deb says its architecture, and its programs and
# the tarball's are built for that CPU.
declare -A machine=([amd64]=x86-64 [arm64]=aarch64 [s390x]=S/390 [i386]=80386)
declare -A emulator=([amd64]= [arm64]=qemu-aarch64 [s390x]=qemu-s390x [i386]=)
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
    file -b "$program" 2>/dev/null | grep -q "not stripped" && fail "$program is not stripped"
  done
  top=$work/tar-$arch/$name-Linux-$arch
  cmp -s "$first/LICENSE" "$top/LICENSE" || fail "the $arch tarball does not hold LICENSE"
  bash "$first/tests/readme_paths.sh" "$top" "$top/README" ||
    fail "the $arch tarball's README names files that it does not hold"
  grep -q "statically" "$top/README" || fail "the $arch tarball's README does not say how its programs are linked"
  mkdir "$work/alone-$arch"
  for program in binglyph glyphbin; do
    readelf -lW "$top/bin/$program" 2>&1 | grep -q 'INTERP' &&
      fail "the $arch tarball's $program asks for a program interpreter"
    readelf -dW "$top/bin/$program" 2>&1 | grep -q 'NEEDED' &&
      fail "the $arch tarball's $program needs shared libraries"
    cp "$top/bin/$program" "$work/alone-$arch/"
  done
  run_alone "${emulator[$arch]}" "$work/alone-$arch" ||
    fail "the $arch tarball's programs do not carry data there and back with no library at hand"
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
