#!/bin/sh
# run_fuzzers.sh BUILD SECONDS [JOBS]
# Runs the encoder's and the decoder's fuzz target side by side for SECONDS
# each, starting from the seeds in tests/fuzz_corpus, each on half of JOBS
# cores (the machine's, unless given).  What they find (a crash, a
# sanitizer report, a mismatch, a leak, a time-out) is kept in BUILD/fuzz-findings and fails the run.  The
# corpus they grow stays in BUILD/fuzz-corpus for the next run.
set -u
build=$1
seconds=$2
here=$(cd "$(dirname "$0")/.." && pwd)
findings=$build/fuzz-findings
mkdir -p "$findings"
jobs=$(( ${3:-$(nproc)} / 2 ))
parallel=
[ "$jobs" -gt 1 ] && parallel=-fork=$jobs

for target in encode decode; do
  mkdir -p "$build/fuzz-corpus/$target"
  "$build/fuzz/${target}_fuzzer" $parallel -max_total_time="$seconds" -max_len=4096 -timeout=20 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "$build/fuzz-corpus/$target" "$here/tests/fuzz_corpus/$target" \
      > "$build/fuzz-$target.log" 2>&1 &
  eval "pid_$target=\$!"
done

failures=0
for target in encode decode; do
  eval "wait \$pid_$target"
  status=$?
  tail -n 12 "$build/fuzz-$target.log"
  if [ "$status" -ne 0 ]; then
    echo "FAILED: the $target fuzz target stopped with status $status; see $build/fuzz-$target.log"
    failures=$((failures + 1))
  else
    echo "the $target fuzz target ran $seconds s without a finding"
  fi
done
ls "$findings"
echo "2 fuzz targets run, $failures with findings"
[ "$failures" -eq 0 ]
