#!/usr/bin/env bash
# The POSIX programs: installs what their build and tests need, only where
# it is missing, then runs the suite, the build without vector code, the
# sanitizers, the fuzz targets and the files past 4 GiB, and then the
# builds for other CPUs (ci_cross.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/install_missing.sh

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
# GoogleTest: the build compiles the googletest package's sources when
# libgtest-dev is not installed, so either will do.
dpkg -s libgtest-dev >/dev/null 2>&1 || [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(libgtest-dev)
# The tests format the manual page with each of these.
command -v groff >/dev/null 2>&1 || missing+=(groff-base)
command -v mandoc >/dev/null 2>&1 || missing+=(mandoc)
command -v man >/dev/null 2>&1 || missing+=(man-db)
# The package test checks the .deb with it.
command -v lintian >/dev/null 2>&1 || missing+=(lintian)
# The fuzz targets, the sanitizer runtimes for clang, and memcheck.
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || missing+=(libclang-rt-14-dev)
command -v valgrind >/dev/null 2>&1 || missing+=(valgrind)
# The trials: a real mail server and client, and a terminal (tmux), which
# they run on loopback and in folders of their own.
command -v exim4 >/dev/null 2>&1 || missing+=(exim4-daemon-light)
command -v mutt >/dev/null 2>&1 || missing+=(mutt)
command -v tmux >/dev/null 2>&1 || missing+=(tmux)
install_missing "${missing[@]}"

make test
make test-portable

# ---- Sanitizers, fuzzing and files past 4 GiB ----
# (make test, and so make test-sanitize, ends with the reasons for skips.)
make test-sanitize
make fuzz FUZZ_SECONDS=60
# The round trips past 4 GiB need 11 GiB free where the build folder is.
free_kib=$(df -Pk build | awk 'NR == 2 { print $4 }')
if [ "$free_kib" -ge $((11 * 1024 * 1024)) ]; then
  make test-large
  sh tests/skip_reasons.sh build
else
  echo "Skipping the large file test: it needs 11 GiB free in build/, which has $((free_kib / 1048576)) GiB"
fi

# ---- Builds for other CPUs: aarch64, s390x, 32-bit x86 ----
bash shell/posix/ci_cross.sh
