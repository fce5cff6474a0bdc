// The line encoder for WebAssembly SIMD.  Each 32-bit lane takes one
// group: a shuffle puts its bytes in the lane as the 24-bit number
// b0 b1 b2, each six-bit field is shifted and masked into a byte of its
// own, and GLYPH_BIAS is added to every byte.  The 12 bytes of every four
// groups are loaded as 16 (ENCODE_LINES_READ_OVERSHOOT).

#include <wasm_simd128.h>

#include "encode_lines.h"

namespace {

v128_t glyphs_of_12(const unsigned char *bytes)
{
    v128_t data = wasm_v128_load(bytes);
    // Lane bytes b2 b1 b0 and one unused: the lane holds b0 << 16 | b1 << 8 | b2.
    v128_t group = wasm_i8x16_shuffle(data, data, 2, 1, 0, 0, 5, 4, 3, 3, 8, 7, 6, 6, 11, 10, 9, 9);
    // g0 from bits 23..18 into byte 0, g1 from 17..12 into byte 1, g2
    // from 11..6 into byte 2, g3 from 5..0 into byte 3.
    v128_t g0 = wasm_v128_and(wasm_u32x4_shr(group, 18), wasm_i32x4_const_splat(0x0000003f));
    v128_t g1 = wasm_v128_and(wasm_u32x4_shr(group, 4), wasm_i32x4_const_splat(0x00003f00));
    v128_t g2 = wasm_v128_and(wasm_i32x4_shl(group, 10), wasm_i32x4_const_splat(0x003f0000));
    v128_t g3 = wasm_v128_and(wasm_i32x4_shl(group, 24), wasm_i32x4_const_splat(0x3f000000));
    v128_t values = wasm_v128_or(wasm_v128_or(g0, g1), wasm_v128_or(g2, g3));
    return wasm_i8x16_add(values, wasm_i8x16_const_splat(GLYPH_BIAS));
}

unsigned char *encode_simd128(const unsigned char *bytes, std::size_t lines, unsigned char *glyphs,
                              unsigned char *echo, line_end end)
{
    for (std::size_t line = 0; line < lines; ++line) {
        for (int part = 0; part < 4; ++part) {
            v128_t text = glyphs_of_12(bytes + 12 * part);
            wasm_v128_store(glyphs + 16 * part, text);
            wasm_v128_store(echo + 16 * part, text);
        }
        echo = end_encoded_echo_line(echo, end);
        bytes += LINE_BYTES;
        glyphs += LINE_GLYPHS;
    }
    return echo;
}

} // namespace

line_kernel_entry encode_lines_simd128()
{
    return {"simd128", encode_simd128};
}
