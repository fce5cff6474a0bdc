// Vector line encoders for x86.  Each 32-bit lane takes one group: its three
// bytes are spread over the lane, the four six-bit fields are moved into
// bytes of their own by multiplies (one per pair of fields), and GLYPH_BIAS
// is added to every byte.  Compiled for their instruction sets by attribute,
// and only for x86 processors; chosen at run time by what the CPU runs.

#include <immintrin.h>

#include "encode_lines.h"

namespace {

// Lane bytes b1 b0 b2 b1: the first 16-bit half then holds g0 and g1 in its
// bits 15..4, the second g2 and g3 in its bits 11..0.
#define SPREAD_GROUPS 1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10
// g0 and g2 move down to the bottom of their halves ...
constexpr int HIGH_FIELDS = 0x0fc0fc00;
constexpr int HIGH_SHIFTS = 0x04000040;
// ... and g1 and g3 up to the top byte of theirs.
constexpr int LOW_FIELDS = 0x003f03f0;
constexpr int LOW_SHIFTS = 0x01000010;

__attribute__((target("ssse3"))) __m128i glyphs_of_12(const unsigned char *bytes)
{
    __m128i data = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    data = _mm_shuffle_epi8(data, _mm_setr_epi8(SPREAD_GROUPS));
    __m128i high = _mm_mulhi_epu16(_mm_and_si128(data, _mm_set1_epi32(HIGH_FIELDS)),
                                   _mm_set1_epi32(HIGH_SHIFTS));
    __m128i low = _mm_mullo_epi16(_mm_and_si128(data, _mm_set1_epi32(LOW_FIELDS)),
                                  _mm_set1_epi32(LOW_SHIFTS));
    return _mm_add_epi8(_mm_or_si128(high, low), _mm_set1_epi8(GLYPH_BIAS));
}

__attribute__((target("ssse3"))) unsigned char *
encode_ssse3(const unsigned char *bytes, std::size_t lines, unsigned char *glyphs, unsigned char *echo,
             line_end end)
{
    for (std::size_t line = 0; line < lines; ++line) {
        for (int part = 0; part < 4; ++part) {
            __m128i text = glyphs_of_12(bytes + 12 * part);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(glyphs + 16 * part), text);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(echo + 16 * part), text);
        }
        echo = end_encoded_echo_line(echo, end);
        bytes += LINE_BYTES;
        glyphs += LINE_GLYPHS;
    }
    return echo;
}

__attribute__((target("avx2"))) __m256i glyphs_of_24(const unsigned char *bytes)
{
    __m256i data = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes))),
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 12)), 1);
    data = _mm256_shuffle_epi8(data, _mm256_setr_epi8(SPREAD_GROUPS, SPREAD_GROUPS));
    __m256i high = _mm256_mulhi_epu16(_mm256_and_si256(data, _mm256_set1_epi32(HIGH_FIELDS)),
                                      _mm256_set1_epi32(HIGH_SHIFTS));
    __m256i low = _mm256_mullo_epi16(_mm256_and_si256(data, _mm256_set1_epi32(LOW_FIELDS)),
                                     _mm256_set1_epi32(LOW_SHIFTS));
    return _mm256_add_epi8(_mm256_or_si256(high, low), _mm256_set1_epi8(GLYPH_BIAS));
}

__attribute__((target("avx2"))) unsigned char *
encode_avx2(const unsigned char *bytes, std::size_t lines, unsigned char *glyphs, unsigned char *echo,
            line_end end)
{
    for (std::size_t line = 0; line < lines; ++line) {
        __m256i first = glyphs_of_24(bytes);
        __m256i second = glyphs_of_24(bytes + 24);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(glyphs), first);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(glyphs + 32), second);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(echo), first);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(echo + 32), second);
        echo = end_encoded_echo_line(echo, end);
        bytes += LINE_BYTES;
        glyphs += LINE_GLYPHS;
    }
    return echo;
}

} // namespace

line_kernel_entry encode_lines_ssse3()
{
    return {"ssse3", __builtin_cpu_supports("ssse3") ? encode_ssse3 : nullptr};
}

line_kernel_entry encode_lines_avx2()
{
    return {"avx2", __builtin_cpu_supports("avx2") ? encode_avx2 : nullptr};
}

