#!/usr/bin/env bash
# The builds for other CPUs: installs what they need, only where it is
# missing, then runs the tests of each (aarch64 and s390x under qemu-user,
# 32-bit x86 natively), saying how long each took, and the 32-bit build's
# files past 4 GiB when the disk has room.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/install_missing.sh

missing=()
command -v make >/dev/null 2>&1 || missing+=(make)
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
# aarch64 and s390x: clang with Debian's cross libraries and binutils (the
# cross g++ packages conflict with g++-multilib), run under qemu-user.
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
for target in aarch64-linux-gnu:arm64 s390x-linux-gnu:s390x; do
  triple=${target%:*} arch=${target#*:}
  command -v "$triple-ld" >/dev/null 2>&1 || missing+=("binutils-$triple")
  dpkg -s "libstdc++-12-dev-$arch-cross" >/dev/null 2>&1 || missing+=("libstdc++-12-dev-$arch-cross")
done
command -v qemu-aarch64 >/dev/null 2>&1 && command -v qemu-s390x >/dev/null 2>&1 || missing+=(qemu-user)
# 32-bit x86: the host's g++ with -m32.
command -v g++ >/dev/null 2>&1 || missing+=(g++)
dpkg -s g++-multilib >/dev/null 2>&1 || missing+=(g++-multilib)
# GoogleTest, compiled for each target from its sources.
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
install_missing "${missing[@]}"

for arch in aarch64 s390x i386; do
  started=$(date +%s)
  make test-cross ARCH=$arch
  echo "== make test-cross ARCH=$arch: $(($(date +%s) - started)) s"
done

# The round trips past 4 GiB need 11 GiB free where the build folder is.
free_kib=$(df -Pk build-i386 | awk 'NR == 2 { print $4 }')
if [ "$free_kib" -ge $((11 * 1024 * 1024)) ]; then
  started=$(date +%s)
  make test-cross-large ARCH=i386
  echo "== make test-cross-large ARCH=i386: $(($(date +%s) - started)) s"
else
  echo "Skipping the 32-bit large file test: it needs 11 GiB free in build-i386/, which has $((free_kib / 1048576)) GiB"
fi
