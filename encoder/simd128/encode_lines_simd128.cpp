// The line encoder for WebAssembly SIMD.  Each 32-bit lane takes one
// group: a swizzle puts its bytes in the lane as b1 b0 b2 b1, so that each
// 16-bit half holds two of the six-bit fields whole, and multiplies move
// every field into a byte of its own, with one factor for each half, as
// the x86 encoders do (the rounding signed high multiply stands in for
// their unsigned one).  GLYPH_BIAS is then added to every byte.  The 12
// bytes of every four groups are loaded as 16 (ENCODE_LINES_READ_OVERSHOOT).
// A swizzle by a constant, unlike a shuffle, leaves the host a constant it
// keeps out of the loop.

#include <cstdint>
#include <wasm_simd128.h>

#include "encode_lines.h"

namespace {

// The factors that move g1 and g3 up, 16 in the low half of a lane and 256
// in the high one, read once per call: as constants the compiler would
// turn the multiply into a shift of each lane apart, which WebAssembly has
// no vector instruction for, and so into eight scalar shifts.
volatile std::uint32_t upward_factors = 0x01000010;

v128_t glyphs_of_12(const unsigned char *bytes, v128_t upward)
{
    v128_t data = wasm_v128_load(bytes);
    // The low half of a lane holds b0 << 8 | b1: g0 in bits 15..10, g1 in
    // 9..4.  The high half holds b1 << 8 | b2: g2 in bits 11..6, g3 in 5..0.
    v128_t group = wasm_i8x16_swizzle(data, wasm_i8x16_const(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
    // g0 and g2 down into the low byte of their half: (x * 2^k + 2^14) >> 15
    // is x >> (15 - k) for an x that is a multiple of 2^(15 - k), shifted as
    // a signed number; the mask keeps the six bits of g0 when b0's top bit
    // made its half negative.
    v128_t upper_fields = wasm_v128_and(group, wasm_i32x4_const_splat(0x0fc0fc00));
    v128_t low_bytes = wasm_v128_and(wasm_i16x8_q15mulr_sat(upper_fields, wasm_i32x4_const_splat(0x02000020)),
                                     wasm_i16x8_const_splat(0x003f));
    // g1 and g3 up into the high byte of their half.
    v128_t lower_fields = wasm_v128_and(group, wasm_i32x4_const_splat(0x003f03f0));
    v128_t high_bytes = wasm_i16x8_mul(lower_fields, upward);
    return wasm_i8x16_add(wasm_v128_or(low_bytes, high_bytes), wasm_i8x16_const_splat(GLYPH_BIAS));
}

unsigned char *encode_simd128(const unsigned char *bytes, std::size_t lines, unsigned char *glyphs,
                              unsigned char *echo, line_end end)
{
    v128_t upward = wasm_i32x4_splat(upward_factors);
    for (std::size_t line = 0; line < lines; ++line) {
        for (int part = 0; part < 4; ++part) {
            v128_t text = glyphs_of_12(bytes + 12 * part, upward);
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
