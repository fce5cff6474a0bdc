#!/bin/sh
# sha256_vs_sha256sum.sh BUILD [SIZE_MIB] [ROUNDS]
# The SHA-256 unit on a whole file against sha256sum, in one sitting: the
# test program sha256_files of BUILD (pieces of the programs' buffer size)
# through each kernel this CPU runs, and sha256sum, on the same random file
# in /dev/shm, each once per round, in turn.  Prints the medians and the
# ratios to sha256sum paired within each round.
set -eu
build=$(cd "$1" && pwd)
size=${2:-512}
rounds=${3:-9}
command -v hyperfine >/dev/null 2>&1 || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 1; }
tool=$build/tests/sha256_files
[ -x "$tool" ] || { echo "$tool is not built" >&2; exit 1; }

. "$(dirname "$0")/rounds.sh"
work=$(bench_folder sha256)
trap 'rm -rf "$work"' EXIT
cd "$work"
head -c "$((size * 1024 * 1024))" /dev/urandom > data

kernels=$("$tool" --kernels)
for round in $(seq "$rounds"); do
  set -- -n sha256sum "sha256sum data > /dev/null"
  for kernel in $kernels; do
    set -- "$@" -n "$kernel" "'$tool' --kernel $kernel data > /dev/null"
  done
  hyperfine --style none --runs 1 --export-csv "round$round.csv" "$@" > /dev/null
done

echo "SHA-256 of $size MiB of random data, median of $rounds rounds (seconds)"
# shellcheck disable=SC2086
print_medians 12 sha256sum $kernels
echo
echo "Paired ratios to sha256sum (median over rounds)"
for kernel in $kernels; do
  printf '  %-12s wall %s   user %s\n' "$kernel" "$(ratio "$kernel" sha256sum 2)" "$(ratio "$kernel" sha256sum 5)"
done
