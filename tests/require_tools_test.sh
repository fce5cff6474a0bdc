#!/bin/sh
# require_tools_test.sh SOURCE
# The builds for other platforms stop before they start when their tools
# are missing, naming the Debian packages to install.  First
# mk/require_tools.sh itself on made-up needs; then each make target of
# SOURCE run with a PATH that holds only make and what the Makefile itself
# calls (sed, grep, sh): each must fail with the packages of the missing
# commands, and create no build folder.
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

for tool in make sed grep sh; do
  ln -s "$(command -v "$tool")" "$work/stub/$tool"
done
# TARGET (with its make arguments) | packages the message must name
while IFS='|' read -r target packages; do
  [ -n "$target" ] || continue
  echo "== make $target, with only make, sed, grep and sh on PATH"
  rm -rf "$work/builds"
  # shellcheck disable=SC2086
  if PATH=$work/stub make -C "$source" $target JOBS=1 BUILD="$work/builds/b" \
       DOS_BUILD="$work/builds/dos" WINDOWS_BUILD="$work/builds/windows" \
       WASI_BUILD="$work/builds/wasi" RELEASE="$work/builds/release" > "$work/out" 2>&1; then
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
done <<'CASES'
web|cmake clang-14 lld-14 llvm-14 nodejs
wasi|cmake clang-14 lld-14 llvm-14
dos|cmake g++ binutils
package-dos|cmake g++ zip mtools
windows|cmake g++-mingw-w64-x86-64
cross ARCH=aarch64|cmake clang binutils-aarch64-linux-gnu qemu-user
cross ARCH=s390x|cmake clang binutils-s390x-linux-gnu qemu-user
cross ARCH=i386|cmake g++
release|git zip unzip cmake clang g++ g++-mingw-w64-x86-64 mtools binutils-aarch64-linux-gnu
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "Every build stops at once with the packages it lacks."
