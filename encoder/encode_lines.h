// Kernels that encode whole screen lines: LINE_BYTES bytes become
// LINE_GLYPHS glyphs in the output and the same glyphs plus CR LF in the
// console echo.  Every kernel gives exactly the bytes of the portable one.
#pragma once

#include <cstddef>

#include "glyph_text.h"
#include "platform_io.h"

using encode_lines_kernel = void (*)(const unsigned char *bytes, std::size_t lines,
                                     unsigned char *glyphs, unsigned char *echo);

// Echo bytes of one encoded line.
constexpr std::size_t ENCODED_ECHO_LINE = LINE_GLYPHS + 2;

void encode_lines_portable(const unsigned char *bytes, std::size_t lines, unsigned char *glyphs,
                           unsigned char *echo);

// The vector kernels load the 12 bytes of every four groups as 16, so they
// read up to this many bytes past the last line of input; the stream
// buffers have room for it.  They write nothing past the lines.
constexpr std::size_t ENCODE_LINES_READ_OVERSHOOT = 4;
static_assert(ENCODE_LINES_READ_OVERSHOOT <= STREAM_BUFFER_SLACK);

// A kernel with the name that tests and benchmarks show.
struct encode_kernel_entry {
    const char *name;
    encode_lines_kernel kernel;
};

// The kernels of this build that this CPU runs, best first and the portable
// one last: the one of the given rank, or a null kernel past the last
// (encode_kernels.cpp).
encode_kernel_entry encode_kernel_of_rank(int rank);

// The fastest kernel this CPU runs (the portable one in a portable build).
encode_lines_kernel best_encode_kernel();

// The kernel encode_stream uses, set to the best one on first use when null.
extern encode_lines_kernel encode_kernel_in_use;
