#!/usr/bin/env bash
# release.sh RELEASE_FOLDER WORK_FOLDER [JOBS]
# Builds every artefact of a release from the commit that HEAD names, not
# from the working tree, into RELEASE_FOLDER, with SHA256SUMS beside them:
#   glyph-converters-VERSION.tar.gz                the sources (git archive)
#   glyph-converters_VERSION_ARCH.deb              for amd64, arm64, s390x, i386
#   glyph-converters-VERSION-Linux-ARCH.tar.gz     the same trees, with README
#   glyph-converters-VERSION-win64.zip             the Windows programs
#   glyph-converters-VERSION-dos.zip, -dos.img     the DOS programs
#   glyph-converters-VERSION.html                  the web page
# WORK_FOLDER holds the exported sources and the builds.
#
# Two runs on one commit give the same bytes, whatever the folder, the
# clock, the time zone or the umask: every time stamp is the commit's
# (SOURCE_DATE_EPOCH), times are UTC, files get fixed modes, archive
# members are sorted and owned by root, and the builds keep their paths out
# of the programs.
set -euo pipefail
release=$(realpath -m "$1")
work=$(realpath -m "$2")
jobs=${3:-$(nproc)}
here=$(cd "$(dirname "$0")/.." && pwd)

commit=$(git -C "$here" rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C
umask 022
version=$(sed -n 's/^project(glyph_converters VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
[[ -n $version ]] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
name=glyph-converters-$version
if [[ -n $(git -C "$here" status --porcelain --untracked-files=no) ]]; then
  echo "Note: the working tree has changes that are not committed; the release is of $commit."
fi

rm -rf "$release" "$work"
mkdir -p "$release" "$work"
source=$work/source

step() { echo "== $*"; }

# ---- The sources, as committed ----
step "sources of $commit"
git -C "$here" archive --format=tar --prefix="$name/" "$commit" > "$work/$name.tar"
gzip -9 -n -c "$work/$name.tar" > "$release/$name.tar.gz"
mkdir -p "$source"
tar -xf "$work/$name.tar" -C "$source" --strip-components=1
rm "$work/$name.tar"

# repack_tar ARCHIVE: the same .tar.gz with its members sorted, dated at the
# commit, owned by root and without write access for group and others.
repack_tar() {
  local archive=$1 unpacked=$work/unpacked
  rm -rf "$unpacked"
  mkdir "$unpacked"
  tar -xzf "$archive" -C "$unpacked"
  (cd "$unpacked" && find . -mindepth 1 -maxdepth 1 | sed 's|^\./||' | sort) > "$work/members"
  tar --create --format=gnu --sort=name --mtime="@$SOURCE_DATE_EPOCH" \
      --owner=0 --group=0 --numeric-owner --mode=go-w -C "$unpacked" -T "$work/members" |
    gzip -9 -n > "$archive.new"
  mv "$archive.new" "$archive"
  rm -rf "$unpacked"
}

# repack_zip ARCHIVE: the same .zip with its members sorted, dated at the
# commit (in UTC), with fixed modes and no extra fields.
repack_zip() {
  local archive=$1 unpacked=$work/unpacked
  rm -rf "$unpacked"
  mkdir "$unpacked"
  (cd "$unpacked" && unzip -q "$archive")
  find "$unpacked" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
  find "$unpacked" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$archive"
  (cd "$unpacked" && find . -mindepth 1 | sed 's|^\./||' | sort | zip -q -X -9 -D "$archive" -@)
  rm -rf "$unpacked"
}

# ---- Linux: a .deb and a .tar.gz for each CPU ----
for pair in amd64: arm64:aarch64 s390x:s390x i386:i386; do
  arch=${pair%%:*} toolchain=${pair#*:}
  build=$work/linux-$arch
  step "Linux $arch"
  options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
  [[ -n $toolchain ]] && options+=(-DCMAKE_TOOLCHAIN_FILE="$source/shell/posix/toolchain-$toolchain.cmake")
  cmake -S "$source" -B "$build" "${options[@]}" > "$build.log"
  cmake --build "$build" --parallel "$jobs" --target binglyph glyphbin >> "$build.log"
  (cd "$build" && cpack -G "DEB;TGZ" --config CPackConfig.cmake -B "$build/packages") >> "$build.log"
  deb=$build/packages/glyph-converters_${version}_$arch.deb
  tarball=$build/packages/$name-Linux-$arch.tar.gz
  for artefact in "$deb" "$tarball"; do
    [[ -f $artefact ]] || { echo "cpack made no $(basename "$artefact") (see $build.log)" >&2; exit 1; }
  done
  repack_tar "$tarball"
  cp "$deb" "$tarball" "$release/"
done

# ---- Windows ----
step "Windows"
build=$work/windows
cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/shell/windows/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > "$build.log"
cmake --build "$build" --parallel "$jobs" >> "$build.log"
(cd "$build" && cpack -G ZIP --config CPackConfig.cmake -B "$build/packages") >> "$build.log"
repack_zip "$build/packages/$name-win64.zip"
cp "$build/packages/$name-win64.zip" "$release/"

# ---- DOS ----
step "DOS"
build=$work/dos
cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/shell/dos/toolchain.cmake" \
  -DGLYPH_PLATFORM=dos -DCMAKE_BUILD_TYPE=Release > "$build.log"
cmake --build "$build" --parallel "$jobs" --target package_dos >> "$build.log"
cp "$build/$name-dos.zip" "$build/$name-dos.img" "$release/"

# ---- The web page ----
step "web page"
build=$work/wasi
cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/shell/wasi/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > "$build.log"
cmake --build "$build" --parallel "$jobs" --target web_page >> "$build.log"
cp "$build/$name.html" "$release/"

(cd "$release" && sha256sum -- * > SHA256SUMS)
step "the release of $commit, in $release:"
cat "$release/SHA256SUMS"
