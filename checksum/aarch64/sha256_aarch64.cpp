// SHA-256 blocks through the ARMv8 SHA-2 instructions.  The working words
// stay in two vectors, A B C D and E F G H (A and E in lane 0), just as
// the hash holds them: sha256h gives the new A B C D after four rounds and
// sha256h2 the new E F G H from the old A B C D; sha256su0 and sha256su1
// extend the message schedule four words at a time.  This file alone is
// compiled with the SHA-2 instructions enabled; the kernel is only called
// where the probe found them.

#include <arm_neon.h>

#include "sha256_aarch64.h"

namespace {

// Four rounds with message words w (W[t] in lane 0) from round t.
void four_rounds(uint32x4_t &abcd, uint32x4_t &efgh, uint32x4_t w, int t)
{
    uint32x4_t sum = vaddq_u32(w, vld1q_u32(SHA256_ROUND_CONSTANTS + t));
    uint32x4_t abcd_before = abcd;
    abcd = vsha256hq_u32(abcd, efgh, sum);
    efgh = vsha256h2q_u32(efgh, abcd_before, sum);
}

// Message words are big-endian: each 32-bit lane's bytes reversed.
uint32x4_t message_words(const unsigned char *bytes)
{
    return vreinterpretq_u32_u8(vrev32q_u8(vld1q_u8(bytes)));
}

} // namespace

void sha256_blocks_armv8_sha2(std::uint32_t hash[8], const unsigned char *blocks,
                              std::size_t count)
{
    uint32x4_t abcd = vld1q_u32(hash);
    uint32x4_t efgh = vld1q_u32(hash + 4);
    for (; count > 0; --count, blocks += 64) {
        uint32x4_t abcd_before = abcd, efgh_before = efgh;
        uint32x4_t w[4];
        for (int i = 0; i < 4; ++i) {
            w[i] = message_words(blocks + 16 * i);
            four_rounds(abcd, efgh, w[i], 4 * i);
        }
        // w[i % 4] holds W[4i] to W[4i + 3]: the window of sixteen turns.
        for (int i = 4; i < 16; ++i) {
            uint32x4_t partial = vsha256su0q_u32(w[i % 4], w[(i + 1) % 4]);
            w[i % 4] = vsha256su1q_u32(partial, w[(i + 2) % 4], w[(i + 3) % 4]);
            four_rounds(abcd, efgh, w[i % 4], 4 * i);
        }
        abcd = vaddq_u32(abcd, abcd_before);
        efgh = vaddq_u32(efgh, efgh_before);
    }
    vst1q_u32(hash, abcd);
    vst1q_u32(hash + 4, efgh);
}
