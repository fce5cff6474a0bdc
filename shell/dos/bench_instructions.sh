#!/usr/bin/env bash
# bench_instructions.sh WORK_FOLDER [SOURCE_FOLDER]
# A close guide to the instructions the DOS programs spend per byte: the
# same front end, converters and portable kernels, built for 32-bit Linux
# with the DOS build's code generation (386 instructions, -O2, 12 KiB
# buffers), run under callgrind on a round trip of 1 MiB of random bytes,
# the echo sent to /dev/null.  Prints, for each program, the instructions
# of its own code (the C library and the system left out) divided by the
# bytes it read: 1 MiB, then the glyph text.  Needs g++-multilib and
# valgrind.  Builds with JOBS jobs (one per processor unless set).  The
# DOS programs' own line kernels are real-mode assembly, which this build
# cannot run: it counts the portable kernels in their place, a guide to
# the front end and the stream code around them; bench_fixed_speeds.sh
# counts the DOS programs themselves in DOSBox.
set -euo pipefail
work=$(realpath -m "$1")
source=$(realpath "${2:-$(dirname "$0")/../..}")
build=$work/build
rm -rf "$work" && mkdir -p "$work"
cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/shell/posix/toolchain-i386.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DGLYPH_PORTABLE_ONLY=ON -DGLYPH_BUFFER_KIB=12 -DBUILD_TESTING=OFF \
  "-DCMAKE_CXX_FLAGS=-m32 -march=i386 -fno-pic -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-stack-protector" \
  "-DCMAKE_EXE_LINKER_FLAGS=-m32 -no-pie" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" > "$work/cmake.log"
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target binglyph glyphbin > "$work/build.log"

head -c 1048576 /dev/urandom > "$work/DATA.BIN"
count() { # program input output
  valgrind --tool=callgrind --callgrind-out-file="$work/$1.callgrind" \
    "$build/$1" "$2" "$3" > /dev/null 2> "$work/$1.valgrind"
  local own
  own=$(callgrind_annotate --threshold=100 "$work/$1.callgrind" |
    awk -v program="$build/$1" 'index($0, "[" program "]") { gsub(",", "", $1); sum += $1 } END { print sum }')
  awk -v name="$1" -v own="$own" -v bytes="$(stat -c %s "$2")" \
    'BEGIN { printf "%s: %d instructions for %d bytes read, %.2f a byte\n", name, own, bytes, own / bytes }'
}
count binglyph "$work/DATA.BIN" "$work/DATA.TXT"
count glyphbin "$work/DATA.TXT" "$work/DATA.OUT"
cmp -n 1048576 "$work/DATA.BIN" "$work/DATA.OUT"
