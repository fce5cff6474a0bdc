#!/usr/bin/env bash
# run_cases.sh BUILD CASES JOBS
# Runs, JOBS at a time, the CTest tests of the build folder BUILD that the
# case list CASES selects.  In CASES, "run" lines pick tests by regular
# expression and "leave-out" lines take some of those out again, each with
# its reason in the comment above it; the expression is the rest of the
# line.  A line whose expression matches none of the tests fails the run
# before any test starts: a test that was renamed would otherwise drop out
# of the run unseen.
set -euo pipefail
build=$1
cases=$2
jobs=$3

names=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "$build has no tests" >&2; exit 1; }
run= leave_out= unmatched=0
while IFS= read -r line; do
  case $line in
    'run '*) pattern=${line#run } ;;
    'leave-out '*) pattern=${line#leave-out } ;;
    *) continue ;;
  esac
  if ! grep -Eq -- "$pattern" <<< "$names"; then
    echo "$cases: \"$line\" matches no test of $build" >&2
    unmatched=$((unmatched + 1))
  fi
  case $line in
    'run '*) run=${run:+$run|}$pattern ;;
    *) leave_out=${leave_out:+$leave_out|}$pattern ;;
  esac
done < "$cases"
[ "$unmatched" -eq 0 ] || exit 1
[ -n "$run" ] || { echo "$cases selects no test" >&2; exit 1; }

ctest --test-dir "$build" --output-on-failure --parallel "$jobs" -R "$run" ${leave_out:+-E "$leave_out"}
