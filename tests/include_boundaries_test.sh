#!/bin/sh
# include_boundaries_test.sh CHECK
# The tier check (include_boundaries.sh, given as CHECK) on dependency
# lists made up for a tree of two platforms, alpha and beta: each case is
# one list, in the compiler's form, and whether the check must pass it.
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/source
mkdir -p "$root/shell/alpha" "$root/shell/beta"
printf '# the platforms\nalpha\nbeta\n' > "$root/shell/platforms.txt"
failures=0

# case NAME pass|fail SOURCE DEPENDENCY...: paths relative to the tree.
case_of() {
  name=$1 expected=$2
  shift 2
  build=$work/build-$name
  mkdir -p "$build/CMakeFiles/t.dir"
  {
    printf 'CMakeFiles/t.dir/object.o: %s \\\n' "$root/$1"
    shift
    for dependency in "$@"; do
      printf ' %s \\\n' "$root/$dependency"
    done
    printf ' /usr/include/stdio.h\n'
  } > "$build/CMakeFiles/t.dir/object.o.d"
  if sh "$check" "$root" "$build" > "$work/said" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" = "$expected" ]; then
    echo "ok: $name ($got)"
  else
    echo "FAIL: $name: expected $expected, got $got:"; cat "$work/said"
    failures=$((failures + 1))
  fi
}

case_of platform_takes_its_own_and_shared pass shell/alpha/streams.cpp \
  shell/alpha/stream_table.h shell/platform_io.h shell/alpha/platform_limits.h
case_of platform_takes_another_platform fail shell/alpha/streams.cpp \
  shell/platform_io.h shell/beta/stream_table.h
case_of platform_reaches_another_through_dots fail shell/alpha/streams.cpp \
  shell/alpha/../beta/names.h
case_of shared_takes_the_limits pass shell/stream_buffers.cpp \
  glyph/glyph_text.h shell/platform_io.h shell/alpha/platform_limits.h
case_of shared_takes_another_platform_file fail shell/front_end.cpp \
  shell/platform_io.h shell/alpha/platform_limits.h shell/alpha/stream_table.h
case_of shared_takes_two_platforms_limits fail decoder/decode.cpp \
  shell/alpha/platform_limits.h shell/beta/platform_limits.h
case_of test_takes_any_platform pass tests/layer_test.cpp \
  shell/alpha/names.h shell/beta/names.h

# The tiers: glyph/ at the bottom, the converters on it, the shell's common
# files, its family folder and the platforms above, the programs on top.
case_of converter_takes_core_and_its_own pass encoder/encode_stream.cpp \
  encoder/encode_lines.h glyph/convert_lines.h glyph/stream_windows.h
case_of converter_takes_a_shell_file fail encoder/encode_stream.cpp \
  glyph/convert_lines.h shell/platform_io.h
case_of converter_takes_platform_limits fail decoder/decode_stream.cpp \
  shell/alpha/platform_limits.h
case_of converter_takes_the_other_converter fail decoder/decode_stream.cpp \
  encoder/encode_lines.h
# The checksum stands beside the converters: its own folder (its kernel
# sets' folders too), nothing of the shell; above it only its entry point.
case_of checksum_takes_its_own_kernels pass checksum/sha256_kernels.cpp \
  checksum/sha256_kernels.h checksum/x86/sha256_x86.h checksum/aarch64/sha256_aarch64.h
case_of checksum_takes_a_shell_file fail checksum/sha256.cpp checksum/sha256.h shell/platform_io.h
case_of checksum_takes_a_converter fail checksum/sha256.cpp encoder/encode_lines.h
case_of common_takes_the_checksum_entry_point pass shell/front_end.cpp checksum/sha256.h
case_of common_takes_a_checksum_kernel_header fail shell/front_end.cpp checksum/sha256_kernels.h
case_of core_takes_a_converter fail glyph/convert_lines.cpp encoder/encoder.h
case_of core_takes_the_shell fail glyph/glyph_echo.cpp shell/platform_io.h
case_of common_takes_an_entry_point pass shell/front_end.cpp \
  encoder/encoder.h glyph/convert_lines.h shell/platform_io.h shell/alpha/platform_limits.h
case_of common_takes_a_kernel_header fail shell/front_end.cpp decoder/decode_lines.h
case_of common_takes_the_family fail shell/stream_buffers.cpp \
  shell/descriptors/descriptor_files.h
case_of common_takes_a_program fail shell/front_end.cpp programs/binglyph.cpp
case_of family_takes_common_and_the_limits pass shell/descriptors/descriptor_files.cpp \
  shell/descriptors/descriptor_files.h shell/stream_layer.h shell/alpha/platform_limits.h
case_of family_takes_a_platform_file fail shell/descriptors/descriptor_files.cpp \
  shell/alpha/stream_table.h
case_of platform_takes_the_family pass shell/alpha/streams.cpp \
  shell/descriptors/descriptor_files.h shell/stream_layer.h glyph/stream_windows.h
case_of platform_takes_an_entry_point pass shell/alpha/web/entry.cpp \
  encoder/encoder.h decoder/decoder.h glyph/glyph_echo.h
case_of platform_takes_a_kernel_header fail shell/alpha/web/entry.cpp encoder/encode_lines.h
case_of program_joins_front_end_and_converter pass programs/binglyph.cpp \
  encoder/encoder.h shell/front_end.h shell/alpha/platform_limits.h
case_of program_takes_a_platform_file fail programs/binglyph.cpp shell/alpha/stream_table.h

# A build folder with no lists is not a pass.
mkdir -p "$work/empty/CMakeFiles"
if sh "$check" "$root" "$work/empty" > /dev/null 2>&1; then
  echo "FAIL: a build with no dependency lists passed"; failures=$((failures + 1))
else
  echo "ok: no_lists (fail)"
fi
[ "$failures" -eq 0 ]
