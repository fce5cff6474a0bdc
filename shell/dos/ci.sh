#!/usr/bin/env bash
# The DOS build and its tests in DOSBox: installs DOSBox and the 32-bit
# headers that g++ needs for -m16 where they are missing, then runs
# `make dos` and `make test-dos`.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/install_missing.sh

missing=()
command -v dosbox >/dev/null 2>&1 || missing+=(dosbox)
dpkg -s g++-multilib >/dev/null 2>&1 || missing+=(g++-multilib)
command -v xxd >/dev/null 2>&1 || missing+=(xxd)
command -v unshare >/dev/null 2>&1 || missing+=(util-linux)
install_missing "${missing[@]}"

make dos
make test-dos
sh tests/skip_reasons.sh build-dos
