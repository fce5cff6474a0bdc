#!/usr/bin/env bash
# The release: installs what `make release` and its test need where it is
# missing (the toolchains of every CPU and platform, and the archive, floppy
# and clock tools), then builds the release twice and compares the
# checksums (tests/release_reproducible_test.sh), saying how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
. .ci/install_missing.sh

missing=()
for tool in git make cmake g++ clang file zip unzip; do
  command -v $tool >/dev/null 2>&1 || missing+=("$tool")
done
command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
command -v faketime >/dev/null 2>&1 || missing+=(faketime)
command -v mformat >/dev/null 2>&1 || missing+=(mtools)
dpkg -s g++-multilib >/dev/null 2>&1 || missing+=(g++-multilib)
command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1 || missing+=(g++-mingw-w64-x86-64)
for target in aarch64-linux-gnu:arm64 s390x-linux-gnu:s390x; do
  triple=${target%:*} arch=${target#*:}
  command -v "$triple-ld" >/dev/null 2>&1 || missing+=("binutils-$triple")
  dpkg -s "libstdc++-12-dev-$arch-cross" >/dev/null 2>&1 || missing+=("libstdc++-12-dev-$arch-cross")
done
# The web page: clang 14 for wasm32-wasi, and Node, which builds the page.
. shell/wasi/missing_toolchain.sh
command -v node >/dev/null 2>&1 || missing+=(nodejs)
install_missing "${missing[@]}"

started=$(date +%s)
bash tests/release_reproducible_test.sh
echo "== the release, built twice and compared: $(($(date +%s) - started)) s"
