// The portable line encoder: plain C++ for every CPU, and the reference
// that the vector kernels are tested against.

#include <cstring>

#include "encode_lines.h"

namespace {

// Each glyph is the sum of a table entry for every byte it takes bits
// from, GLYPH_BIAS counted in one of them: looking up costs fewer
// instructions than shifting and masking, on a 16-bit processor above all.
struct encode_tables {
    unsigned char glyph_0[256];          // from byte 0
    unsigned char glyph_1_of_byte_0[256];
    unsigned char glyph_1_of_byte_1[256];
    unsigned char glyph_2_of_byte_1[256];
    unsigned char glyph_2_of_byte_2[256];
    unsigned char glyph_3[256];          // from byte 2
};

constexpr encode_tables make_encode_tables()
{
    encode_tables t{};
    for (unsigned b = 0; b < 256; ++b) {
        t.glyph_0[b] = static_cast<unsigned char>((b >> 2) + GLYPH_BIAS);
        t.glyph_1_of_byte_0[b] = static_cast<unsigned char>((b & 3) << 4);
        t.glyph_1_of_byte_1[b] = static_cast<unsigned char>((b >> 4) + GLYPH_BIAS);
        t.glyph_2_of_byte_1[b] = static_cast<unsigned char>((b & 15) << 2);
        t.glyph_2_of_byte_2[b] = static_cast<unsigned char>((b >> 6) + GLYPH_BIAS);
        t.glyph_3[b] = static_cast<unsigned char>((b & 63) + GLYPH_BIAS);
    }
    return t;
}

constexpr encode_tables tables = make_encode_tables();

} // namespace

unsigned char *encode_lines_portable(const unsigned char *bytes, std::size_t lines,
                                     unsigned char *glyphs, unsigned char *echo, line_end end)
{
    for (std::size_t line = 0; line < lines; ++line) {
        const unsigned char *in = bytes;
        unsigned char *out = glyphs;
        for (int group = 0; group < GROUPS_PER_LINE; ++group) {
            unsigned b0 = in[0], b1 = in[1], b2 = in[2];
            out[0] = tables.glyph_0[b0];
            out[1] = static_cast<unsigned char>(tables.glyph_1_of_byte_0[b0] + tables.glyph_1_of_byte_1[b1]);
            out[2] = static_cast<unsigned char>(tables.glyph_2_of_byte_1[b1] + tables.glyph_2_of_byte_2[b2]);
            out[3] = tables.glyph_3[b2];
            in += GROUP_BYTES;
            out += GROUP_GLYPHS;
        }
        std::memcpy(echo, glyphs, LINE_GLYPHS);
        echo = end_encoded_echo_line(echo, end);
        bytes += LINE_BYTES;
        glyphs += LINE_GLYPHS;
    }
    return echo;
}

line_kernel_entry encode_lines_portable_probe()
{
    return {"portable", encode_lines_portable};
}
