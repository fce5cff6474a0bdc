// The portable line encoder: plain C++ for every CPU, and the reference
// that the vector kernels are tested against.

#include <cstring>

#include "encode_lines.h"

void encode_lines_portable(const unsigned char *bytes, std::size_t lines, unsigned char *glyphs,
                           unsigned char *echo)
{
    for (std::size_t line = 0; line < lines; ++line) {
        for (int group = 0; group < GROUPS_PER_LINE; ++group)
            glyphs_of_group(bytes + group * GROUP_BYTES, glyphs + group * GROUP_GLYPHS);
        std::memcpy(echo, glyphs, LINE_GLYPHS);
        std::memcpy(echo + LINE_GLYPHS, "\r\n", 2);
        bytes += LINE_BYTES;
        glyphs += LINE_GLYPHS;
        echo += ENCODED_ECHO_LINE;
    }
}
