// The tables of the real-mode line encoder, written in assembly in
// encode_lines_x86_16.S, and its name for the picking place.

#include <cstddef>
#include <cstdint>

#include "encode_lines.h"

// The four glyphs of a group, as the 32-bit word they make in memory, are
// the sum of one entry for each of its three bytes: each entry holds the
// glyphs' bits from that byte, GLYPH_BIAS counted once in each glyph, and
// no sum carries from one glyph into the next.
struct encode_group_tables {
    std::uint32_t of_byte_0[256];
    std::uint32_t of_byte_1[256];
    std::uint32_t of_byte_2[256];
};

namespace {

constexpr encode_group_tables make_encode_group_tables()
{
    encode_group_tables t{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        t.of_byte_0[b] = ((b >> 2) + GLYPH_BIAS) | (b & 3) << 4 << 8;
        t.of_byte_1[b] = ((b >> 4) + GLYPH_BIAS) << 8 | (b & 15) << 2 << 16;
        t.of_byte_2[b] = ((b >> 6) + GLYPH_BIAS) << 16 | ((b & 63) + GLYPH_BIAS) << 24;
    }
    return t;
}

} // namespace

extern const encode_group_tables encode_group_table_set;
constexpr encode_group_tables encode_group_table_set = make_encode_group_tables();

// The assembly finds each table at these offsets.
static_assert(offsetof(encode_group_tables, of_byte_1) == 1024);
static_assert(offsetof(encode_group_tables, of_byte_2) == 2048);
// It encodes whole lines of 16 groups, each line echoed as 64 glyphs and
// the line end, whose two bytes it stores as one word.
static_assert(GROUPS_PER_LINE == 16 && LINE_GLYPHS == 64);
static_assert(offsetof(line_end, size) == 2 && sizeof(line_end) == 4);

extern "C" unsigned char *encode_lines_real_mode(const unsigned char *bytes, std::size_t lines,
                                                 unsigned char *glyphs, unsigned char *echo,
                                                 line_end end);

line_kernel_entry encode_lines_x86_16()
{
    return {"x86-16", encode_lines_real_mode};
}
