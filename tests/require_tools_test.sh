#!/bin/sh
# require_tools_test.sh SOURCE
# The builds for other platforms stop before they start when their tools
# are missing, naming the Debian packages to install.  First
# mk/require_tools.sh itself on made-up needs; then each make target of
# SOURCE that the platforms' folders list in missing_tools.txt (lines of
# TARGET, with its make arguments, "|" and packages its message must
# name), and the release's own, run with a PATH that holds only make and
# what the Makefile itself calls (sed, grep, sh, awk, cat): each must fail
# with the packages of the missing commands, and create no build folder.
# Every build folder that a make file lets one name (a variable VAR_BUILD,
# or RELEASE) is named in a folder of the test's own.
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
require=$source/mk/require_tools.sh

echo "== require_tools.sh on made-up needs"
mkdir -p "$work/have/12" "$work/stub"
: > "$work/have/12/lib.a"
if sh "$require" "make thing" ci.sh sh=pkg-shell "$work/have/*/lib.a=pkg-have" > "$work/out" 2>&1; then
  [ -s "$work/out" ] && fail "with everything there, it printed: $(cat "$work/out")"
else
  fail "with everything there, it failed: $(cat "$work/out")"
fi
if sh "$require" "make thing" ci.sh sh=pkg-shell "$work/have/*/lib.a=pkg-have" \
     "$work/none/*/lib.a=pkg-none" no-such-command-here=pkg-command \
     another-missing-command=pkg-command > "$work/out" 2>&1; then
  fail "with things missing, it succeeded"
fi
grep -q "^Install them with: sudo apt-get install pkg-none pkg-command$" "$work/out" ||
  fail "with things missing, it did not name exactly pkg-none and pkg-command once each:"
grep -q "make thing" "$work/out" || fail "it does not say what cannot be built"
grep -q "ci.sh" "$work/out" || fail "it does not name the script that installs everything"

for tool in make sed grep sh awk cat; do
  ln -s "$(command -v "$tool")" "$work/stub/$tool"
done
folders=
for variable in $(cat "$source/Makefile" "$source"/mk/*.mk "$source"/shell/*/platform.mk |
                  sed -n 's/^\([A-Z_]*_BUILD\|BUILD\|RELEASE\) ?=.*/\1/p' | sort -u); do
  folders="$folders $variable=$work/builds/$variable"
done
# The release needs the archive tools whatever the platforms; each
# platform's list adds what its own builds need.
{
  echo "release|git zip unzip"
  for platform in $(awk '/^[^#]/ { print $1 }' "$source/shell/platforms.txt"); do
    list=$source/shell/$platform/missing_tools.txt
    [ -f "$list" ] && grep -v '^#' "$list"
  done
} > "$work/cases"
[ "$(wc -l < "$work/cases")" -gt 1 ] || fail "no platform lists a make target to try without its tools"
while IFS='|' read -r target packages; do
  [ -n "$target" ] || continue
  echo "== make $target, with only make, sed, grep, sh, awk and cat on PATH"
  rm -rf "$work/builds"
  # shellcheck disable=SC2086
  if PATH=$work/stub make -C "$source" $target JOBS=1 $folders > "$work/out" 2>&1; then
    fail "make $target succeeded"
  fi
  sed 's/^/    /' "$work/out"
  named=$(sed -n 's/^Install them with: sudo apt-get install //p' "$work/out")
  for package in $packages; do
    case " $named " in
      *" $package "*) ;;
      *) fail "make $target does not name the package $package" ;;
    esac
  done
  [ -e "$work/builds" ] && fail "make $target made files in $work/builds before stopping"
done < "$work/cases"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "Every build stops at once with the packages it lacks."
