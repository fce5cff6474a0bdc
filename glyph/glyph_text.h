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

// The four glyphs of one group of three bytes.  Each glyph is taken from
// the 16 bits of two neighbouring bytes, so no value needs more than 16 bits
// (a 16-bit processor does without 32-bit arithmetic).
inline void glyphs_of_group(const unsigned char *group, unsigned char *glyphs)
{
    std::uint16_t high = static_cast<std::uint16_t>(group[0] << 8 | group[1]);
    std::uint16_t low = static_cast<std::uint16_t>(group[1] << 8 | group[2]);
    glyphs[0] = static_cast<unsigned char>((high >> 10) + GLYPH_BIAS);
    glyphs[1] = static_cast<unsigned char>((high >> 4 & 63) + GLYPH_BIAS);
    glyphs[2] = static_cast<unsigned char>((low >> 6 & 63) + GLYPH_BIAS);
    glyphs[3] = static_cast<unsigned char>((low & 63) + GLYPH_BIAS);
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
