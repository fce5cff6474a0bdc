// The line decoder for 64-bit ARM.  A screen line is 16 groups: one
// de-interleaving load puts the first, second, third and fourth characters
// of all of them in four registers, their six-bit values (the low six bits
// of the code plus one) are shifted and inserted into the three bytes of
// every group, and an interleaving store writes them in order.  A table
// look-up marks code 0 and line feeds for the echo, whose copy every line
// takes alike (echo_marked_line).  The stores reach nothing past the
// line's bytes.

#include <arm_neon.h>
#include <cstdint>

#include "decode_lines.h"

static_assert(LINE_BYTES == 3 * 16 && LINE_GLYPHS == 4 * 16, "one register of groups per line");

namespace {

// All ones for the characters that the echo shows otherwise: code 0 and
// the line feed.  Codes from 16 up look past the table and give 0.
const uint8_t SPECIAL_CHARACTERS[16] = {0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0};
static_assert('\n' == 10, "the line feed's place in the table");

// Bit 4g + k set where character k of group g is special, from the four
// registers of marks: the marks of a group gathered in the low four bits
// of its byte, then the bytes of even and odd groups joined by fours.
std::uint64_t specials_of_line(const uint8x16x4_t &marks)
{
    uint8x16_t group = vsliq_n_u8(marks.val[0], marks.val[1], 1);
    group = vsliq_n_u8(group, marks.val[2], 2);
    group = vsliq_n_u8(group, marks.val[3], 3);
    uint8x16_t pairs = vsliq_n_u8(vuzp1q_u8(group, group), vuzp2q_u8(group, group), 4);
    return vgetq_lane_u64(vreinterpretq_u64_u8(pairs), 0);
}

unsigned char *decode_neon(const unsigned char *glyphs, std::size_t lines, unsigned char *bytes,
                           unsigned char *echo, line_end end)
{
    const uint8x16_t one = vdupq_n_u8(1);
    const uint8x16_t six_bits = vdupq_n_u8(63);
    const uint8x16_t special = vld1q_u8(SPECIAL_CHARACTERS);
    for (std::size_t line = 0; line < lines; ++line) {
        uint8x16x4_t text = vld4q_u8(glyphs);
        uint8x16x4_t marks;
        uint8x16_t value[4];
        for (int i = 0; i < 4; ++i) {
            marks.val[i] = vqtbl1q_u8(special, text.val[i]);
            value[i] = vandq_u8(vaddq_u8(text.val[i], one), six_bits);
        }
        // b0 = v0 << 2 | v1 >> 4, b1 = v1 << 4 | v2 >> 2, b2 = v2 << 6 | v3.
        uint8x16x3_t group;
        group.val[0] = vsliq_n_u8(vshrq_n_u8(value[1], 4), value[0], 2);
        group.val[1] = vsliq_n_u8(vshrq_n_u8(value[2], 2), value[1], 4);
        group.val[2] = vsliq_n_u8(value[3], value[2], 6);
        vst3q_u8(bytes, group);
        echo = echo_marked_line(glyphs, specials_of_line(marks), echo, end);
        glyphs += LINE_GLYPHS;
        bytes += LINE_BYTES;
    }
    return echo;
}

} // namespace

line_kernel_entry decode_lines_neon()
{
    return {"neon", decode_neon};
}
