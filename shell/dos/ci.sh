#!/usr/bin/env bash
# The DOS build, its package and its tests in DOSBox: installs DOSBox, the
# 32-bit headers that g++ needs for -m16, and the tools of the zip and the
# floppy image where they are missing, then runs `make dos`,
# `make package-dos` and `make test-dos`.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/install_missing.sh

missing=()
command -v dosbox >/dev/null 2>&1 || missing+=(dosbox)
dpkg -s g++-multilib >/dev/null 2>&1 || missing+=(g++-multilib)
command -v xxd >/dev/null 2>&1 || missing+=(xxd)
command -v unshare >/dev/null 2>&1 || missing+=(util-linux)
command -v zip >/dev/null 2>&1 || missing+=(zip)
command -v unzip >/dev/null 2>&1 || missing+=(unzip)
command -v mformat >/dev/null 2>&1 || missing+=(mtools)
install_missing "${missing[@]}"

make dos
make package-dos
make test-dos
sh tests/skip_reasons.sh build-dos
