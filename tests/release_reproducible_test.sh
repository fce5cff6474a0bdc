#!/usr/bin/env bash
# release_reproducible_test.sh [REPOSITORY]
# Builds the release of the commit checked out in REPOSITORY (by default
# the one holding this script) twice, each time from a clone of its own in
# another folder: once as it comes, once two days later by the clock
# (faketime), in another time zone and with umask 077.  Both must give the
# same artefacts, byte for byte: the same SHA256SUMS.  The first release
# must also hold every artefact that each platform's release.sh names and
# its guide README.txt, and pass that platform's checks (release_check);
# its checksums must match its files, and the guide must be among them
# and name every other file.  The first build must print no warning of
# CMake's.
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
version=$(cat "$first/VERSION")
name=glyph-converters-$version
expected="$name.tar.gz SHA256SUMS README.txt"
platforms=$(awk '/^[^#]/ { print $1 }' "$first/shell/platforms.txt")
for platform in $platforms; do
  [[ -f $first/shell/$platform/release.sh ]] || continue
  unset -f release_artefacts
  . "$first/shell/$platform/release.sh"
  expected="$expected $(release_artefacts | tr '\n' ' ')"
done
found=$(cd "$one" && ls | LC_ALL=C sort | tr '\n' ' ')
[[ $found == "$(echo $expected | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')" ]] ||
  fail "the release holds $found"
(cd "$one" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"

# The guide: checked by SHA256SUMS, and naming every other file.
grep -q '  README.txt$' "$one/SHA256SUMS" || fail "SHA256SUMS does not hold the guide README.txt"
for artefact in $expected; do
  [[ $artefact == README.txt ]] || grep -qF "$artefact" "$one/README.txt" ||
    fail "the guide README.txt does not name $artefact"
done

# Each platform's checks of its artefacts.
for platform in $platforms; do
  [[ -f $first/shell/$platform/release.sh ]] || continue
  unset -f release_check
  . "$first/shell/$platform/release.sh"
  if declare -F release_check > /dev/null; then
    mkdir -p "$work/check-$platform"
    release_check "$one" "$work/check-$platform" "$first"
  fi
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
