// SHA-256 blocks through the x86 SHA extensions.  sha256rnds2 runs two
// rounds on the working words held as A B E F and C D G H (A in the top
// lane), taking the two message words plus constants from the low
// half of its third operand; sha256msg1 and sha256msg2 extend the message
// schedule four words at a time.  Compiled for these instructions by
// attribute, and only for x86 processors; chosen at run time by CPUID.

#include <cpuid.h>
#include <immintrin.h>

#include "sha256_x86.h"

#define SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

namespace {

// Swaps the bytes of each 32-bit lane: message words are big-endian.
SHA_TARGET __m128i message_words(const unsigned char *bytes)
{
    const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes)), swap);
}

// Four rounds with message words w (W[t] in the low lane) from round t.
// The first two leave the new A B E F in cdgh and the old one, now C D G H,
// in abef; the next two turn them back.
SHA_TARGET void four_rounds(__m128i &abef, __m128i &cdgh, __m128i w, int t)
{
    __m128i sum = _mm_add_epi32(
        w, _mm_loadu_si128(reinterpret_cast<const __m128i *>(SHA256_ROUND_CONSTANTS + t)));
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, sum);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(sum, 0x0e));
}

// The next four message words from the sixteen before them, oldest first.
SHA_TARGET __m128i next_words(__m128i w0, __m128i w4, __m128i w8, __m128i w12)
{
    __m128i partial = _mm_add_epi32(_mm_sha256msg1_epu32(w0, w4), _mm_alignr_epi8(w12, w8, 4));
    return _mm_sha256msg2_epu32(partial, w12);
}

SHA_TARGET void blocks_sha_ni(std::uint32_t hash[8], const unsigned char *blocks,
                              std::size_t count)
{
    // The hash words in lanes A B C D and E F G H (low lane first) into
    // the lanes that sha256rnds2 takes: F E B A and H G D C.
    __m128i low_words = _mm_loadu_si128(reinterpret_cast<const __m128i *>(hash));
    __m128i high_words = _mm_loadu_si128(reinterpret_cast<const __m128i *>(hash + 4));
    __m128i pairs_swapped = _mm_shuffle_epi32(low_words, 0xb1);   // B A D C
    __m128i reversed = _mm_shuffle_epi32(high_words, 0x1b);       // H G F E
    __m128i abef = _mm_alignr_epi8(pairs_swapped, reversed, 8);   // F E B A
    __m128i cdgh = _mm_blend_epi16(reversed, pairs_swapped, 0xf0); // H G D C

    for (; count > 0; --count, blocks += 64) {
        __m128i abef_before = abef, cdgh_before = cdgh;
        __m128i w[4];
        for (int i = 0; i < 4; ++i) {
            w[i] = message_words(blocks + 16 * i);
            four_rounds(abef, cdgh, w[i], 4 * i);
        }
        // w[i % 4] holds W[4i] to W[4i + 3]: the window of sixteen turns.
        for (int i = 4; i < 16; ++i) {
            w[i % 4] = next_words(w[i % 4], w[(i + 1) % 4], w[(i + 2) % 4], w[(i + 3) % 4]);
            four_rounds(abef, cdgh, w[i % 4], 4 * i);
        }
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }

    // And back.
    reversed = _mm_shuffle_epi32(abef, 0x1b);     // A B E F
    pairs_swapped = _mm_shuffle_epi32(cdgh, 0xb1); // G H C D
    low_words = _mm_blend_epi16(reversed, pairs_swapped, 0xf0);
    high_words = _mm_alignr_epi8(pairs_swapped, reversed, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(hash), low_words);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(hash + 4), high_words);
}

// CPUID leaf 1: ECX bit 9 SSSE3, bit 19 SSE4.1; leaf 7: EBX bit 29 SHA.
bool cpu_has_sha_ni()
{
    unsigned eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    bool vectors = (ecx >> 9 & 1) && (ecx >> 19 & 1);
    if (!vectors || !__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    return ebx >> 29 & 1;
}

} // namespace

sha256_kernel_entry sha256_blocks_sha_ni()
{
    return {"sha_ni", cpu_has_sha_ni() ? blocks_sha_ni : nullptr};
}
