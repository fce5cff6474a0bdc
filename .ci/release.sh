#!/usr/bin/env bash
# The release: installs what `make release` and its test need where it is
# missing (the archive and clock tools, and what each platform's
# release.sh asks for: its toolchains), then builds the release twice and compares the
# checksums (tests/release_reproducible_test.sh), saying how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
. .ci/install_missing.sh

missing=()
for tool in git make cmake g++ file zip unzip; do
  command -v $tool >/dev/null 2>&1 || missing+=("$tool")
done
command -v faketime >/dev/null 2>&1 || missing+=(faketime)
for platform in $(awk '/^[^#]/ { print $1 }' shell/platforms.txt); do
  [[ -f shell/$platform/release.sh ]] || continue
  unset -f release_tools
  . "shell/$platform/release.sh"
  release_tools
done
install_missing "${missing[@]}"

started=$(date +%s)
bash tests/release_reproducible_test.sh
echo "== the release, built twice and compared: $(($(date +%s) - started)) s"
