// Glyph text: binary data carried as printable characters.
//
// Each group of three bytes b0 b1 b2 becomes four glyphs g0 g1 g2 g3 whose
// six-bit values are, in order, the bits of the group from the top of b0 to
// the bottom of b2.  A glyph is GLYPH_BIAS plus its value, so glyphs run from
// "?" (63) to "~" (126).  A final group of one or two bytes is completed with
// zero bytes; the text holds glyphs only, with no line ends and no length.
#pragma once

#include <cstdint>

constexpr int GLYPH_BIAS = 63;
constexpr int GROUP_BYTES = 3;
constexpr int GROUP_GLYPHS = 4;

// The console echo shows this many groups to a line.
constexpr int GROUPS_PER_LINE = 16;
constexpr int LINE_BYTES = GROUPS_PER_LINE * GROUP_BYTES;
constexpr int LINE_GLYPHS = GROUPS_PER_LINE * GROUP_GLYPHS;

// The four glyphs of one group of three bytes, built in one word: each
// six-bit value lands in a byte of its own, and adding GLYPH_BIAS to every
// byte at once cannot carry, since no byte exceeds 63 + 63.
inline void glyphs_of_group(const unsigned char *group, unsigned char *glyphs)
{
    std::uint32_t value = std::uint32_t{group[0]} << 16 | std::uint32_t{group[1]} << 8 | group[2];
    std::uint32_t word = (value >> 18) << 24 | (value >> 12 & 63) << 16 | (value >> 6 & 63) << 8 |
                         (value & 63);
    word += GLYPH_BIAS * 0x01010101u;
    glyphs[0] = static_cast<unsigned char>(word >> 24);
    glyphs[1] = static_cast<unsigned char>(word >> 16);
    glyphs[2] = static_cast<unsigned char>(word >> 8);
    glyphs[3] = static_cast<unsigned char>(word);
}

// The three bytes carried by four characters.  Any character stands for
// the low six bits of its code minus GLYPH_BIAS, which are those of its code
// plus one, so every input decodes.
inline void group_of_glyphs(const unsigned char *glyphs, unsigned char *group)
{
    unsigned s0 = (glyphs[0] - GLYPH_BIAS) & 63u;
    unsigned s1 = (glyphs[1] - GLYPH_BIAS) & 63u;
    unsigned s2 = (glyphs[2] - GLYPH_BIAS) & 63u;
    unsigned s3 = (glyphs[3] - GLYPH_BIAS) & 63u;
    unsigned value = s0 << 18 | s1 << 12 | s2 << 6 | s3;
    group[0] = static_cast<unsigned char>(value >> 16);
    group[1] = static_cast<unsigned char>(value >> 8);
    group[2] = static_cast<unsigned char>(value);
}
