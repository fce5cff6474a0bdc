// The line encoder for 64-bit ARM.  A screen line is 16 groups: one
// de-interleaving load puts the first, second and third bytes of all of
// them in three registers, each glyph's six bits are shifted and inserted
// from there, and an interleaving store writes the four glyphs of every
// group in order.  It reads and writes nothing past the line.

#include <arm_neon.h>

#include "encode_lines.h"

static_assert(LINE_BYTES == 3 * 16 && LINE_GLYPHS == 4 * 16, "one register of groups per line");

namespace {

unsigned char *encode_neon(const unsigned char *bytes, std::size_t lines, unsigned char *glyphs,
                           unsigned char *echo, line_end end)
{
    const uint8x16_t six_bits = vdupq_n_u8(63);
    const uint8x16_t bias = vdupq_n_u8(GLYPH_BIAS);
    for (std::size_t line = 0; line < lines; ++line) {
        uint8x16x3_t group = vld3q_u8(bytes);
        uint8x16x4_t text;
        // g0 = b0 >> 2, g1 = b0:b1 >> 4, g2 = b1:b2 >> 6, g3 = b2, each
        // taken to six bits.
        text.val[0] = vshrq_n_u8(group.val[0], 2);
        text.val[1] = vandq_u8(vsriq_n_u8(vshlq_n_u8(group.val[0], 4), group.val[1], 4), six_bits);
        text.val[2] = vandq_u8(vsriq_n_u8(vshlq_n_u8(group.val[1], 2), group.val[2], 6), six_bits);
        text.val[3] = vandq_u8(group.val[2], six_bits);
        for (int i = 0; i < 4; ++i)
            text.val[i] = vaddq_u8(text.val[i], bias);
        vst4q_u8(glyphs, text);
        vst4q_u8(echo, text);
        echo = end_encoded_echo_line(echo, end);
        bytes += LINE_BYTES;
        glyphs += LINE_GLYPHS;
    }
    return echo;
}

} // namespace

line_kernel_entry encode_lines_neon()
{
    return {"neon", encode_neon};
}
