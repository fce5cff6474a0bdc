// Kernels that decode whole screen lines: LINE_GLYPHS characters become
// LINE_BYTES bytes in the output, and the characters are echoed on the
// console as print_text shows them, followed by CR LF.  Every kernel gives
// exactly the bytes of the portable one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "glyph_text.h"
#include "platform_io.h"

// Returns the end of the echo stored.
using decode_lines_kernel = unsigned char *(*)(const unsigned char *glyphs, std::size_t lines,
                                               unsigned char *bytes, unsigned char *echo);

// The most echo bytes one decoded line can take: every character a line
// feed shown as CR LF, then the line's own CR LF.
constexpr std::size_t DECODED_ECHO_LINE_MAX = 2 * LINE_GLYPHS + 2;

unsigned char *decode_lines_portable(const unsigned char *glyphs, std::size_t lines,
                                     unsigned char *bytes, unsigned char *echo);

// Echoes one line whatever it holds: code 0 shows nothing and a line feed
// shows as CR LF; ends with CR LF.  Returns the end of what it stored.
unsigned char *echo_any_line(const unsigned char *line, unsigned char *echo);

// echo_marked_line copies every run of a line as LINE_GLYPHS bytes.  The
// last copy starts at most at the line's end, so it reads up to
// LINE_GLYPHS bytes past the line; a copy never starts later than the
// last, which leaves at least the line's closing CR LF after it, so the
// stores reach up to LINE_GLYPHS - 2 bytes past the end of the echo stored,
// and as far past the line's budget of DECODED_ECHO_LINE_MAX bytes.  The
// stream and console buffers have room for both.
constexpr std::size_t ECHO_LINE_READ_OVERSHOOT = LINE_GLYPHS;
constexpr std::size_t ECHO_LINE_WRITE_OVERSHOOT = LINE_GLYPHS - 2;
static_assert(ECHO_LINE_READ_OVERSHOOT <= STREAM_BUFFER_SLACK);
static_assert(ECHO_LINE_WRITE_OVERSHOOT <= STREAM_BUFFER_SLACK);

// Echoes a line whose special characters (code 0 and line feed) are marked
// by the set bits of special, bit i for character i.  The runs between them
// are copied whole, LINE_GLYPHS bytes at a time, branch-free; see the
// overshoots above.
inline unsigned char *echo_marked_line(const unsigned char *line, std::uint64_t special,
                                       unsigned char *echo)
{
    int from = 0;
    while (special != 0) {
        int at = __builtin_ctzll(special);
        special &= special - 1;
        __builtin_memcpy(echo, line + from, LINE_GLYPHS);
        echo += at - from;
        // A line feed shows as CR LF, code 0 as nothing: the pair is always
        // stored and kept only for a line feed, with no branch to mispredict.
        echo[0] = '\r';
        echo[1] = '\n';
        echo += line[at] == '\n' ? 2 : 0;
        from = at + 1;
    }
    __builtin_memcpy(echo, line + from, LINE_GLYPHS);
    echo += LINE_GLYPHS - from;
    echo[0] = '\r';
    echo[1] = '\n';
    return echo + 2;
}

// The vector kernels store the 12 bytes of every 16 characters as 16
// (SSSE3) and the 24 of every 32 as 32 (AVX2), so they write up to this many
// bytes past the last line of output; the stream buffers have room for it.
// Their echo overshoots as echo_marked_line's does.
constexpr std::size_t DECODE_LINES_WRITE_OVERSHOOT = 8;
static_assert(DECODE_LINES_WRITE_OVERSHOOT <= STREAM_BUFFER_SLACK);

// A kernel with the name that tests and benchmarks show.
struct decode_kernel_entry {
    const char *name;
    decode_lines_kernel kernel;
};

// The kernels of this build that this CPU runs, best first and the portable
// one last: the one of the given rank, or a null kernel past the last
// (decode_kernels.cpp).
decode_kernel_entry decode_kernel_of_rank(int rank);

// The fastest kernel this CPU runs (the portable one in a portable build).
decode_lines_kernel best_decode_kernel();

// The kernel decode_stream uses, set to the best one on first use when null.
extern decode_lines_kernel decode_kernel_in_use;
