#!/bin/sh
# kernels.sh BUILD JOBS
# Builds the line kernel benchmarks in BUILD with JOBS jobs and runs them;
# without Google Benchmark, says what to install and fails.
set -eu
if [ -f "$1/bench/missing" ]; then
  cat "$1/bench/missing"
  exit 1
fi
MAKEFLAGS= cmake --build "$1" --parallel "$2" --target line_kernels_bench
"$1/bench/line_kernels_bench"
