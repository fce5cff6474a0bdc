#!/usr/bin/env bash
# The Windows build: installs the mingw-w64 cross compiler and Wine where
# they are missing, then builds, packages and tests the .exe files under
# Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/install_missing.sh

missing=()
command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1 || missing+=(g++-mingw-w64-x86-64)
command -v wine >/dev/null 2>&1 || missing+=(wine)
dpkg -s wine64 >/dev/null 2>&1 || missing+=(wine64)
# The tests format the manual page as text and open the .zip with CMake;
# the Linux build that runs them needs g++ and make.
command -v groff >/dev/null 2>&1 || missing+=(groff-base)
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
command -v setarch >/dev/null 2>&1 || missing+=(util-linux)
dpkg -s libgtest-dev >/dev/null 2>&1 || [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(libgtest-dev)
install_missing "${missing[@]}"

make windows
make package-windows
make test-windows
# 4 GiB + 6 bytes through glyphpack.exe and glyphunpack.exe, about a minute.
make test-windows-large
