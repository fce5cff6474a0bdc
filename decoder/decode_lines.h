// Kernels that decode whole screen lines: LINE_GLYPHS characters become
// LINE_BYTES bytes in the output, and the characters are echoed as the
// console shows them (code 0 as nothing, a line feed as the line end),
// followed by the line end.  Every kernel gives
// exactly the bytes of the portable one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "glyph_text.h"
#include "line_kernels.h"

// The most echo bytes one decoded line can take: every character a line
// feed shown as a line end of two bytes, then the line's own line end.
constexpr std::size_t DECODED_ECHO_LINE_MAX = 2 * LINE_GLYPHS + 2;

unsigned char *decode_lines_portable(const unsigned char *glyphs, std::size_t lines,
                                     unsigned char *bytes, unsigned char *echo, line_end end);

// Echoes one line whatever it holds: code 0 shows nothing and a line feed
// shows as the line end; ends with the line end.  Returns the end of what
// it stored.
unsigned char *echo_any_line(const unsigned char *line, unsigned char *echo, line_end end);

// echo_marked_line copies every run of a line as LINE_GLYPHS bytes.  The
// last copy starts at most at the line's end, so it reads up to
// LINE_GLYPHS bytes past the line; a copy never starts later than the
// last, which leaves at least the line's closing CR LF after it, so the
// stores reach up to LINE_GLYPHS - 1 bytes past the end of the echo stored
// (LINE_GLYPHS - 2 past a line end of two bytes), and no further past the
// line's budget of DECODED_ECHO_LINE_MAX bytes.
constexpr std::size_t ECHO_LINE_READ_OVERSHOOT = LINE_GLYPHS;
constexpr std::size_t ECHO_LINE_WRITE_OVERSHOOT = LINE_GLYPHS - 1;
static_assert(ECHO_LINE_READ_OVERSHOOT <= WINDOW_READ_OVERSHOOT);
static_assert(ECHO_LINE_WRITE_OVERSHOOT <= WINDOW_WRITE_OVERSHOOT);

// Echoes a line whose special characters (code 0 and line feed) are marked
// by the set bits of special, bit i for character i.  The runs between them
// are copied whole, LINE_GLYPHS bytes at a time, branch-free; see the
// overshoots above.
inline unsigned char *echo_marked_line(const unsigned char *line, std::uint64_t special,
                                       unsigned char *echo, line_end end)
{
    int from = 0;
    while (special != 0) {
        int at = __builtin_ctzll(special);
        special &= special - 1;
        __builtin_memcpy(echo, line + from, LINE_GLYPHS);
        echo += at - from;
        // A line feed shows as the line end, code 0 as nothing: the end is
        // always stored and kept only for a line feed, with no branch to
        // mispredict.
        store_line_end(echo, end);
        echo += line[at] == '\n' ? end.size : 0;
        from = at + 1;
    }
    __builtin_memcpy(echo, line + from, LINE_GLYPHS);
    return store_line_end(echo + (LINE_GLYPHS - from), end);
}

// The vector kernels store the 12 bytes of every 16 characters as 16
// (SSSE3) and the 24 of every 32 as 32 (AVX2), so they write up to this many
// bytes past the last line of output.  Their echo overshoots as
// echo_marked_line's does.
constexpr std::size_t DECODE_LINES_WRITE_OVERSHOOT = 8;
static_assert(DECODE_LINES_WRITE_OVERSHOOT <= WINDOW_WRITE_OVERSHOOT);
