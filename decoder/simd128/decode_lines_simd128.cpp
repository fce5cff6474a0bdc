// The line decoder for WebAssembly SIMD.  A character's six-bit value is
// the low six bits of its code plus one; shifts join the values of each
// 16-bit lane into 12 bits, a dot product joins those of each 32-bit lane
// into its 24 bits, and a swizzle packs the three bytes of every lane
// together (a swizzle by a constant, unlike a shuffle, leaves the host a
// constant it keeps out of the loop).  The 12 bytes of every 16 characters
// are stored as 16 (DECODE_LINES_WRITE_OVERSHOOT).  A line with neither
// code 0 nor a line feed, as glyph text has, is echoed from the registers
// it was loaded in; one with either goes to echo_marked_line, steered by
// compares that mark them.

#include <cstdint>
#include <wasm_simd128.h>

#include "decode_lines.h"

namespace {

// 16 characters to 12 bytes, stored as 16 of which the last 4 are scratch.
void bytes_of_16(v128_t text, unsigned char *bytes)
{
    v128_t values = wasm_v128_and(wasm_i8x16_add(text, wasm_i8x16_const_splat(1)),
                                  wasm_i8x16_const_splat(63));
    // Each 16-bit lane holds v0 in its low byte and v1 in its high one:
    // v0 << 6 | v1.
    v128_t pairs = wasm_v128_or(wasm_v128_and(wasm_i16x8_shl(values, 6), wasm_i16x8_const_splat(0x0fc0)),
                                wasm_u16x8_shr(values, 8));
    // p0 * 4096 + p1 for the pairs of each 32-bit lane.
    v128_t groups = wasm_i32x4_dot_i16x8(pairs, wasm_i32x4_const_splat(0x00011000));
    groups = wasm_i8x16_swizzle(groups, wasm_i8x16_const(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, 12, 12, 12, 12));
    wasm_v128_store(bytes, groups);
}

// Bit i set where character i is code 0 or a line feed.
std::uint64_t specials_of_16(v128_t text)
{
    v128_t marks = wasm_v128_or(wasm_i8x16_eq(text, wasm_i8x16_const_splat(0)),
                                wasm_i8x16_eq(text, wasm_i8x16_const_splat('\n')));
    return wasm_i8x16_bitmask(marks);
}

// Zero exactly where a character is code 0 or a line feed: the smaller of
// the code and the code with the bits of a line feed flipped.
v128_t zero_where_special(v128_t text)
{
    return wasm_u8x16_min(text, wasm_v128_xor(text, wasm_i8x16_const_splat('\n')));
}

unsigned char *decode_simd128(const unsigned char *glyphs, std::size_t lines, unsigned char *bytes,
                              unsigned char *echo, line_end end)
{
    for (std::size_t line = 0; line < lines; ++line) {
        v128_t text[4];
        for (int part = 0; part < 4; ++part) {
            text[part] = wasm_v128_load(glyphs + 16 * part);
            bytes_of_16(text[part], bytes + 12 * part);
        }
        v128_t plain = wasm_u8x16_min(wasm_u8x16_min(zero_where_special(text[0]), zero_where_special(text[1])),
                                      wasm_u8x16_min(zero_where_special(text[2]), zero_where_special(text[3])));
        if (wasm_i8x16_all_true(plain)) {
            for (int part = 0; part < 4; ++part)
                wasm_v128_store(echo + 16 * part, text[part]);
            echo = store_line_end(echo + LINE_GLYPHS, end);
        } else {
            std::uint64_t special = 0;
            for (int part = 0; part < 4; ++part)
                special |= specials_of_16(text[part]) << (16 * part);
            echo = echo_marked_line(glyphs, special, echo, end);
        }
        glyphs += LINE_GLYPHS;
        bytes += LINE_BYTES;
    }
    return echo;
}

} // namespace

line_kernel_entry decode_lines_simd128()
{
    return {"simd128", decode_simd128};
}
