// The portable line decoder: plain C++ for every CPU, and the reference
// that the vector kernels are tested against.

#include <cstring>

#include "decode_lines.h"

unsigned char *echo_any_line(const unsigned char *line, unsigned char *echo)
{
    for (int i = 0; i < LINE_GLYPHS; ++i) {
        unsigned char c = line[i];
        if (c == '\n')
            *echo++ = '\r';
        if (c != 0)
            *echo++ = c;
    }
    *echo++ = '\r';
    *echo++ = '\n';
    return echo;
}

unsigned char *decode_lines_portable(const unsigned char *glyphs, std::size_t lines,
                                     unsigned char *bytes, unsigned char *echo)
{
    for (std::size_t line = 0; line < lines; ++line) {
        // Negative when the line holds a character below GLYPH_BIAS, such
        // as code 0, which shows nothing, or a line feed, which shows as
        // CR LF: such a line is echoed character by character.
        int lowest = 0;
        for (int group = 0; group < GROUPS_PER_LINE; ++group)
            lowest |= group_of_glyphs(glyphs + group * GROUP_GLYPHS, bytes + group * GROUP_BYTES);
        if (lowest < 0) {
            echo = echo_any_line(glyphs, echo);
        } else {
            std::memcpy(echo, glyphs, LINE_GLYPHS);
            echo[LINE_GLYPHS] = '\r';
            echo[LINE_GLYPHS + 1] = '\n';
            echo += LINE_GLYPHS + 2;
        }
        glyphs += LINE_GLYPHS;
        bytes += LINE_BYTES;
    }
    return echo;
}

decode_lines_kernel best_decode_kernel()
{
    if (decode_lines_kernel kernel = decode_lines_avx2())
        return kernel;
    if (decode_lines_kernel kernel = decode_lines_ssse3())
        return kernel;
    return decode_lines_portable;
}
