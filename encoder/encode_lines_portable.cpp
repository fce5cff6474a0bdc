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
        echo[LINE_GLYPHS] = '\r';
        echo[LINE_GLYPHS + 1] = '\n';
        bytes += LINE_BYTES;
        glyphs += LINE_GLYPHS;
        echo += ENCODED_ECHO_LINE;
    }
}

encode_lines_kernel best_encode_kernel()
{
    if (encode_lines_kernel kernel = encode_lines_avx2())
        return kernel;
    if (encode_lines_kernel kernel = encode_lines_ssse3())
        return kernel;
    return encode_lines_portable;
}
