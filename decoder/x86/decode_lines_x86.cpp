// Vector line decoders for x86.  A character's six-bit value is the low six
// bits of its code plus one (the same as minus GLYPH_BIAS, modulo 64); two
// multiply-adds join the four values of each 32-bit lane into its 24 bits,
// and a shuffle packs the three bytes of every lane together.  The echo of a
// line is the line itself, but for the code 0 and line feeds that vector
// compares mark; every line takes the same way, so that text and arbitrary
// bytes alike run without mispredicted branches.  Compiled for their
// instruction sets by attribute, and only for x86 processors; chosen at run
// time by what the CPU runs.

#include <cstdint>
#include <immintrin.h>

#include "decode_lines.h"

namespace {

// Pairs of values become v0 * 64 + v1 ...
constexpr int JOIN_PAIRS = 0x01400140;
// ... and pairs of pairs p0 * 4096 + p1.
constexpr int JOIN_HALVES = 0x00011000;
// The three bytes of each lane, highest first; the last four bytes unused.
#define PACK_GROUPS 2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1

__attribute__((target("ssse3"))) __m128i values_of(__m128i text)
{
    return _mm_and_si128(_mm_add_epi8(text, _mm_set1_epi8(1)), _mm_set1_epi8(63));
}

// 16 characters to 12 bytes, stored as 16 of which the last 4 are scratch.
__attribute__((target("ssse3"))) void bytes_of_16(__m128i text, unsigned char *bytes)
{
    __m128i pairs = _mm_maddubs_epi16(values_of(text), _mm_set1_epi32(JOIN_PAIRS));
    __m128i groups = _mm_madd_epi16(pairs, _mm_set1_epi32(JOIN_HALVES));
    groups = _mm_shuffle_epi8(groups, _mm_setr_epi8(PACK_GROUPS));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(bytes), groups);
}

// Bit i set where character i is code 0 or a line feed.
__attribute__((target("ssse3"))) std::uint64_t specials_of_16(__m128i text)
{
    __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(text, _mm_setzero_si128()),
                                 _mm_cmpeq_epi8(text, _mm_set1_epi8('\n')));
    return unsigned(_mm_movemask_epi8(marks));
}

__attribute__((target("ssse3"))) unsigned char *
decode_ssse3(const unsigned char *glyphs, std::size_t lines, unsigned char *bytes,
             unsigned char *echo, line_end end)
{
    for (std::size_t line = 0; line < lines; ++line) {
        __m128i text[4];
        std::uint64_t special = 0;
        for (int part = 0; part < 4; ++part) {
            text[part] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(glyphs + 16 * part));
            bytes_of_16(text[part], bytes + 12 * part);
            special |= specials_of_16(text[part]) << (16 * part);
        }
        echo = echo_marked_line(glyphs, special, echo, end);
        glyphs += LINE_GLYPHS;
        bytes += LINE_BYTES;
    }
    return echo;
}

// 32 characters to 24 bytes, stored as 32 of which the last 8 are scratch.
__attribute__((target("avx2"))) void bytes_of_32(__m256i text, unsigned char *bytes)
{
    __m256i values = _mm256_and_si256(_mm256_add_epi8(text, _mm256_set1_epi8(1)),
                                      _mm256_set1_epi8(63));
    __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(JOIN_PAIRS));
    __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(JOIN_HALVES));
    groups = _mm256_shuffle_epi8(groups, _mm256_setr_epi8(PACK_GROUPS, PACK_GROUPS));
    groups = _mm256_permutevar8x32_epi32(groups, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(bytes), groups);
}

__attribute__((target("avx2"))) std::uint64_t specials_of_32(__m256i text)
{
    __m256i marks = _mm256_or_si256(_mm256_cmpeq_epi8(text, _mm256_setzero_si256()),
                                    _mm256_cmpeq_epi8(text, _mm256_set1_epi8('\n')));
    return unsigned(_mm256_movemask_epi8(marks));
}

__attribute__((target("avx2"))) unsigned char *
decode_avx2(const unsigned char *glyphs, std::size_t lines, unsigned char *bytes,
            unsigned char *echo, line_end end)
{
    for (std::size_t line = 0; line < lines; ++line) {
        __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(glyphs));
        __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(glyphs + 32));
        bytes_of_32(first, bytes);
        bytes_of_32(second, bytes + 24);
        std::uint64_t special = specials_of_32(first) | specials_of_32(second) << 32;
        echo = echo_marked_line(glyphs, special, echo, end);
        glyphs += LINE_GLYPHS;
        bytes += LINE_BYTES;
    }
    return echo;
}

} // namespace

line_kernel_entry decode_lines_ssse3()
{
    return {"ssse3", __builtin_cpu_supports("ssse3") ? decode_ssse3 : nullptr};
}

line_kernel_entry decode_lines_avx2()
{
    return {"avx2", __builtin_cpu_supports("avx2") ? decode_avx2 : nullptr};
}

