#!/usr/bin/env bash
# run_tests.sh BUILD WINDOWS_BUILD JOBS [CASES]
# The cases of CASES (cases.txt unless given), run JOBS at a time by the
# test programs of the Linux build folder BUILD on the programs of
# WINDOWS_BUILD, under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
jobs=$3
cases=${4:-shell/windows/cases.txt}

# Fails, saying why, where Wine cannot be started reliably.
launcher=$(sh shell/windows/wine_launcher.sh)
# Wine keeps its own prefix in the Windows build folder; its first start
# creates it (some 20 s).  Wine's error channel stays on: what it reports
# lands in the log of the test whose program it started.
export WINEPREFIX=$windows/wine-prefix
export WINEDEBUG=-all,err+all

# Wine's server is kept running for the whole run: one that ends while the
# next program connects fails that program ("recvmsg: Connection reset by
# peer").  Its helper processes are started first, by wineboot, so that
# they hold no test's output open while they live.
setarch x86_64 -R wineboot --init > /dev/null 2>&1
wineserver -w
wineserver -p
trap 'wineserver -k' EXIT
setarch x86_64 -R wineboot --init > /dev/null 2>&1

export GLYPH_TEST_LAUNCHER=$launcher
export GLYPH_TEST_BINGLYPH=$windows/binglyph.exe
export GLYPH_TEST_GLYPHBIN=$windows/glyphbin.exe
export GLYPH_TEST_WINDOWS_BUILD=$windows
# The programs send the user to the manual in their zip.
export GLYPH_TEST_MANUAL=MANUAL.txt
status=0
bash tests/run_cases.sh "$build" "$cases" "$jobs" || status=$?
sh tests/skip_reasons.sh "$build"
exit $status
