// The portable line decoder: plain C++ for every CPU, and the reference
// that the vector kernels are tested against.

#include <cstdint>
#include <cstring>

#include "decode_lines.h"

namespace {

// Each byte is the or of a table entry for every character it takes bits
// from: looking up costs fewer instructions than shifting and masking, on
// a 16-bit processor above all.  The 16-bit entries also carry BELOW_BIAS
// for a character below GLYPH_BIAS, such as code 0, which the echo shows
// as nothing, or a line feed, which it shows as CR LF; between them they
// cover all four characters of a group.
constexpr std::uint16_t BELOW_BIAS = 0x100;

struct decode_tables {
    std::uint16_t byte_0_of_char_0[256];
    std::uint16_t byte_0_of_char_1[256];
    unsigned char byte_1_of_char_1[256];
    unsigned char byte_1_of_char_2[256];
    std::uint16_t byte_2_of_char_2[256];
    std::uint16_t byte_2_of_char_3[256];
};

constexpr decode_tables make_decode_tables()
{
    decode_tables t{};
    for (unsigned c = 0; c < 256; ++c) {
        unsigned value = (c - GLYPH_BIAS) & 63u;
        unsigned below = c < GLYPH_BIAS ? BELOW_BIAS : 0;
        t.byte_0_of_char_0[c] = static_cast<std::uint16_t>((value << 2 & 0xFF) | below);
        t.byte_0_of_char_1[c] = static_cast<std::uint16_t>(value >> 4 | below);
        t.byte_1_of_char_1[c] = static_cast<unsigned char>(value << 4);
        t.byte_1_of_char_2[c] = static_cast<unsigned char>(value >> 2);
        t.byte_2_of_char_2[c] = static_cast<std::uint16_t>((value << 6 & 0xFF) | below);
        t.byte_2_of_char_3[c] = static_cast<std::uint16_t>(value | below);
    }
    return t;
}

constexpr decode_tables tables = make_decode_tables();

} // namespace

unsigned char *echo_any_line(const unsigned char *line, unsigned char *echo, line_end end)
{
    for (int i = 0; i < LINE_GLYPHS; ++i) {
        unsigned char c = line[i];
        if (c == '\n')
            echo = store_line_end(echo, end);
        else if (c != 0)
            *echo++ = c;
    }
    return store_line_end(echo, end);
}

unsigned char *decode_lines_portable(const unsigned char *glyphs, std::size_t lines,
                                     unsigned char *bytes, unsigned char *echo, line_end end)
{
    for (std::size_t line = 0; line < lines; ++line) {
        const unsigned char *in = glyphs;
        unsigned char *out = bytes;
        unsigned found = 0;
        for (int group = 0; group < GROUPS_PER_LINE; ++group) {
            unsigned c1 = in[1], c2 = in[2];
            unsigned first = tables.byte_0_of_char_0[in[0]] | tables.byte_0_of_char_1[c1];
            unsigned last = tables.byte_2_of_char_2[c2] | tables.byte_2_of_char_3[in[3]];
            out[0] = static_cast<unsigned char>(first);
            out[1] = static_cast<unsigned char>(tables.byte_1_of_char_1[c1] | tables.byte_1_of_char_2[c2]);
            out[2] = static_cast<unsigned char>(last);
            found |= first | last;
            in += GROUP_GLYPHS;
            out += GROUP_BYTES;
        }
        // A line with a character below GLYPH_BIAS is echoed character by
        // character.
        if (found & BELOW_BIAS) {
            echo = echo_any_line(glyphs, echo, end);
        } else {
            std::memcpy(echo, glyphs, LINE_GLYPHS);
            echo = store_line_end(echo + LINE_GLYPHS, end);
        }
        glyphs += LINE_GLYPHS;
        bytes += LINE_BYTES;
    }
    return echo;
}

line_kernel_entry decode_lines_portable_probe()
{
    return {"portable", decode_lines_portable};
}
