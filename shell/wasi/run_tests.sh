#!/usr/bin/env bash
# run_tests.sh BUILD WASI_BUILD JOBS
# The cases of cases.txt, run JOBS at a time by the test programs of the
# Linux build folder BUILD on the programs of WASI_BUILD, through run-wasi;
# then glyphpack.wasm against BUILD's glyphpack, and the WASI build's own
# checks (but the large one: `make test-wasi-large`).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "$1" && pwd)
wasi=$(cd "$2" && pwd)
jobs=$3

export GLYPH_TEST_LAUNCHER=$wasi/run-wasi
export GLYPH_TEST_BINGLYPH=$wasi/binglyph.wasm
export GLYPH_TEST_GLYPHBIN=$wasi/glyphbin.wasm
export GLYPH_TEST_GLYPHPACK=$wasi/glyphpack.wasm
export GLYPH_TEST_GLYPHUNPACK=$wasi/glyphunpack.wasm
status=0
bash tests/run_cases.sh "$build" shell/wasi/cases.txt "$jobs" || status=$?
sh tests/skip_reasons.sh "$build"
bash shell/wasi/tests/packed_same_test.sh "$build/glyphpack" "$wasi/run-wasi" "$wasi" \
  "$wasi/packed_same_work" || status=$?
ctest --test-dir "$wasi" --output-on-failure --parallel "$jobs" -L wasi -LE large || status=$?
exit $status
