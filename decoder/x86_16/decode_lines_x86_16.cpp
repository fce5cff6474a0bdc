// The tables of the real-mode line decoder, written in assembly in
// decode_lines_x86_16.S, and its name for the picking place.

#include <cstddef>
#include <cstdint>

#include "decode_lines.h"

// The three bytes of a group, as the low three bytes of the 32-bit word
// they make in memory, are the or of an entry for each of its characters.
// The top byte marks code 0 and the line feed, the characters that the
// echo shows otherwise than as themselves.
struct decode_group_tables {
    std::uint32_t of_char_0[256];
    std::uint32_t of_char_1[256];
    std::uint32_t of_char_2[256];
    std::uint32_t of_char_3[256];
};

constexpr std::uint32_t SHOWN_OTHERWISE = 1u << 24;

namespace {

constexpr decode_group_tables make_decode_group_tables()
{
    decode_group_tables t{};
    for (std::uint32_t c = 0; c < 256; ++c) {
        std::uint32_t value = (c - GLYPH_BIAS) & 63u;
        std::uint32_t mark = c == 0 || c == '\n' ? SHOWN_OTHERWISE : 0;
        t.of_char_0[c] = value << 2 | mark;
        t.of_char_1[c] = value >> 4 | (value & 15) << 4 << 8 | mark;
        t.of_char_2[c] = value >> 2 << 8 | (value & 3) << 6 << 16 | mark;
        t.of_char_3[c] = value << 16 | mark;
    }
    return t;
}

} // namespace

extern const decode_group_tables decode_group_table_set;
constexpr decode_group_tables decode_group_table_set = make_decode_group_tables();

// The assembly finds each table at these offsets.
static_assert(offsetof(decode_group_tables, of_char_1) == 1024);
static_assert(offsetof(decode_group_tables, of_char_2) == 2048);
static_assert(offsetof(decode_group_tables, of_char_3) == 3072);
// It decodes whole lines of 16 groups and stores each group as 4 bytes,
// the last one a byte past the line, within the overshoot the stream
// buffers allow.
static_assert(GROUPS_PER_LINE == 16 && DECODE_LINES_WRITE_OVERSHOOT >= 1);
// It stores the two bytes of the line end as one word.
static_assert(offsetof(line_end, size) == 2 && sizeof(line_end) == 4);

extern "C" unsigned char *decode_lines_real_mode(const unsigned char *glyphs, std::size_t lines,
                                                 unsigned char *bytes, unsigned char *echo,
                                                 line_end end);

line_kernel_entry decode_lines_x86_16()
{
    return {"x86-16", decode_lines_real_mode};
}
