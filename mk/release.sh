#!/usr/bin/env bash
# release.sh RELEASE_FOLDER WORK_FOLDER [JOBS]
# Builds every artefact of a release from the commit that HEAD names, not
# from the working tree, into RELEASE_FOLDER, with SHA256SUMS beside them:
# glyph-converters-VERSION.tar.gz, the sources (git archive), the
# artefacts of each platform of shell/platforms.txt, which the release.sh
# of its folder builds and names, and README.txt, the guide that says
# which file is for whom and how to check them.  WORK_FOLDER holds the
# exported sources and the builds.
#
# A platform's release.sh is sourced, here and by .ci/release.sh and
# tests/release_reproducible_test.sh, and defines:
#   release_tools       adds to the array `missing` the Debian packages
#                       its builds and its release_check need that are
#                       not installed
#   release_artefacts   prints the names of its artefacts, one a line
#   release_build       builds them from $source in folders of $work and
#                       copies them into $release, with $jobs jobs; it may
#                       use $version, $name (glyph-converters-$version)
#                       and the functions step, repack_tar and repack_zip
#   release_check RELEASE SCRATCH SOURCE   (optional) checks its artefacts
#                       in the folder RELEASE beyond their names, calling
#                       fail for each fault; SCRATCH is a folder for its
#                       use, SOURCE the tree released
# Its folder may also hold the guide's lines for its users:
# release_guide_files.txt (its files, and for whom they are) and
# release_guide_checks.txt (how its users check the sums), which
# mk/release_guide.txt takes in at @FILES@ and @CHECKS@, in the order of
# shell/platforms.txt; @VERSION@ in them stands for the version.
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
version=$(git -C "$here" show "$commit:VERSION")
[[ -n $version ]] || { echo "no version in the file VERSION" >&2; exit 1; }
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

# ---- Each platform's artefacts ----
platforms=($(awk '/^[^#]/ { print $1 }' "$source/shell/platforms.txt"))
for platform in "${platforms[@]}"; do
  script=$source/shell/$platform/release.sh
  [[ -f $script ]] || continue
  unset -f release_tools release_artefacts release_build release_check
  . "$script"
  release_build
  for artefact in $(release_artefacts); do
    [[ -f $release/$artefact ]] || { echo "$script made no $artefact" >&2; exit 1; }
  done
done

# ---- The guide to the files ----
# guide_part FILE: the FILE of each platform's folder that has one, a
# blank line between them.
guide_part() {
  local platform first=1
  for platform in "${platforms[@]}"; do
    [[ -f $source/shell/$platform/$1 ]] || continue
    ((first)) || echo
    first=0
    cat "$source/shell/$platform/$1"
  done
}
# With CR LF line ends, which every system's viewer shows as lines; it is
# checked by SHA256SUMS too.
while IFS= read -r line; do
  case $line in
    @FILES@) guide_part release_guide_files.txt ;;
    @CHECKS@) guide_part release_guide_checks.txt ;;
    *) printf '%s\n' "$line" ;;
  esac
done < "$source/mk/release_guide.txt" |
  sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' > "$release/README.txt"

(cd "$release" && sha256sum -- * > SHA256SUMS)
step "the release of $commit, in $release:"
cat "$release/SHA256SUMS"
