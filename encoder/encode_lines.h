// Kernels that encode whole screen lines: LINE_BYTES bytes become
// LINE_GLYPHS glyphs in the output and the same glyphs plus the line end in
// the console echo.  Every kernel gives exactly the bytes of the portable
// one.
#pragma once

#include <cstddef>

#include "glyph_text.h"
#include "line_kernels.h"

// The most echo bytes of one encoded line.
constexpr std::size_t ENCODED_ECHO_LINE_MAX = LINE_GLYPHS + 2;

unsigned char *encode_lines_portable(const unsigned char *bytes, std::size_t lines,
                                     unsigned char *glyphs, unsigned char *echo, line_end end);

// The vector kernels load the 12 bytes of every four groups as 16, so they
// read up to this many bytes past the last line of input.  Every kernel
// stores both bytes of the line end, one past the echo where it has one
// byte.
constexpr std::size_t ENCODE_LINES_READ_OVERSHOOT = 4;
constexpr std::size_t ENCODE_LINES_ECHO_OVERSHOOT = 1;
static_assert(ENCODE_LINES_READ_OVERSHOOT <= WINDOW_READ_OVERSHOOT);
static_assert(ENCODE_LINES_ECHO_OVERSHOOT <= WINDOW_WRITE_OVERSHOOT);

// Stores the line end after a line's echo; returns the end of the echo.
inline unsigned char *end_encoded_echo_line(unsigned char *echo, line_end end)
{
    return store_line_end(echo + LINE_GLYPHS, end);
}
