#!/usr/bin/env bash
# The WASI step of CI: installs what the WASI programs and the web page
# need where it is missing, then builds and tests both, and the Linux
# programs that the page is compared with.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/install_missing.sh

missing=()
command -v make >/dev/null 2>&1 || missing+=(make)
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
dpkg -s libgtest-dev >/dev/null 2>&1 || [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(libgtest-dev)
. shell/wasi/missing_toolchain.sh
# Node runs the programs (run-wasi), builds the page and drives the
# browser; npm installs puppeteer-core for that; Chromium is the browser.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
[ -x /usr/bin/chromium ] || missing+=(chromium)
install_missing "${missing[@]}"

make wasi
make test-wasi
# 4 GiB + 6 bytes through glyphpack.wasm and glyphunpack.wasm, two minutes.
make test-wasi-large
make web
make test-web
