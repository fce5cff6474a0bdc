#!/usr/bin/env bash
# run_cross_tests.sh BUILD CROSS_BUILD JOBS OTHER_PLATFORM_LABELS
# The tests of a build for another CPU, JOBS at a time: those of
# CROSS_BUILD itself (the converters, the kernels, the scripts), less the
# ones labelled not_cross and those labelled with another platform's name
# (OTHER_PLATFORM_LABELS, "a|b|c"), and the cases of cross_cases.txt, run
# by the test programs of the host's build folder BUILD on CROSS_BUILD's
# programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "$1" && pwd)
cross=$(cd "$2" && pwd)
jobs=$3
other_platforms=$4

status=0
(cd "$cross" && ctest --output-on-failure --parallel "$jobs" -LE "large|not_cross|$other_platforms") || status=$?
echo "Left out of the tests of $cross:"
sed 's/^/  /' "$cross/not_cross.txt"
set -a
. "$cross/tested_programs.env"
set +a
bash tests/run_cases.sh "$build" shell/posix/cross_cases.txt "$jobs" || status=$?
sh tests/skip_reasons.sh "$cross" "$build"
exit $status
