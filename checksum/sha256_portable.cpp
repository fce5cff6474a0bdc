// The SHA-256 compression function in plain 32-bit arithmetic: words are
// read and written a byte at a time, so it is the same on either byte
// order, and it needs nothing of the CPU beyond 32-bit integers (the DOS
// build runs it in 16-bit real mode).

#include "sha256_kernels.h"

namespace {

inline std::uint32_t rotate_right(std::uint32_t word, int bits)
{
    return (word >> bits) | (word << (32 - bits));
}

inline std::uint32_t big_sigma0(std::uint32_t x)
{
    return rotate_right(x, 2) ^ rotate_right(x, 13) ^ rotate_right(x, 22);
}

inline std::uint32_t big_sigma1(std::uint32_t x)
{
    return rotate_right(x, 6) ^ rotate_right(x, 11) ^ rotate_right(x, 25);
}

inline std::uint32_t small_sigma0(std::uint32_t x)
{
    return rotate_right(x, 7) ^ rotate_right(x, 18) ^ (x >> 3);
}

inline std::uint32_t small_sigma1(std::uint32_t x)
{
    return rotate_right(x, 17) ^ rotate_right(x, 19) ^ (x >> 10);
}

inline std::uint32_t choose(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return z ^ (x & (y ^ z));
}

inline std::uint32_t majority(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    return (x & y) | (z & (x | y));
}

inline std::uint32_t big_endian_word(const unsigned char *bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// One round, with the eight working words named by their place: the
// caller passes them turned by one place each round, so that no word
// moves.  Only d (which becomes e) and h (which becomes a) change.
inline void one_round(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t &d,
                      std::uint32_t e, std::uint32_t f, std::uint32_t g, std::uint32_t &h,
                      std::uint32_t constant_and_word)
{
    std::uint32_t first = h + big_sigma1(e) + choose(e, f, g) + constant_and_word;
    d += first;
    h = first + big_sigma0(a) + majority(a, b, c);
}

} // namespace

void sha256_blocks_portable(std::uint32_t hash[8], const unsigned char *blocks, std::size_t count)
{
    for (; count > 0; --count, blocks += 64) {
        std::uint32_t w[64];
        for (int t = 0; t < 16; ++t)
            w[t] = big_endian_word(blocks + 4 * t);
        for (int t = 16; t < 64; ++t)
            w[t] = small_sigma1(w[t - 2]) + w[t - 7] + small_sigma0(w[t - 15]) + w[t - 16];

        std::uint32_t a = hash[0], b = hash[1], c = hash[2], d = hash[3];
        std::uint32_t e = hash[4], f = hash[5], g = hash[6], h = hash[7];
        for (int t = 0; t < 64; t += 8) {
            const std::uint32_t *k = SHA256_ROUND_CONSTANTS + t;
            one_round(a, b, c, d, e, f, g, h, k[0] + w[t]);
            one_round(h, a, b, c, d, e, f, g, k[1] + w[t + 1]);
            one_round(g, h, a, b, c, d, e, f, k[2] + w[t + 2]);
            one_round(f, g, h, a, b, c, d, e, k[3] + w[t + 3]);
            one_round(e, f, g, h, a, b, c, d, k[4] + w[t + 4]);
            one_round(d, e, f, g, h, a, b, c, k[5] + w[t + 5]);
            one_round(c, d, e, f, g, h, a, b, k[6] + w[t + 6]);
            one_round(b, c, d, e, f, g, h, a, k[7] + w[t + 7]);
        }
        hash[0] += a;
        hash[1] += b;
        hash[2] += c;
        hash[3] += d;
        hash[4] += e;
        hash[5] += f;
        hash[6] += g;
        hash[7] += h;
    }
}
