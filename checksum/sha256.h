// SHA-256 of a stream given in pieces of any size, in constant memory: the
// state below is all there is, and the caller's bytes go to the block
// kernel straight from the caller's buffer wherever whole blocks lie there.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t SHA256_BLOCK_BYTES = 64;
constexpr std::size_t SHA256_DIGEST_BYTES = 32;
// The digest as lower-case hexadecimal digits, without a terminator.
constexpr std::size_t SHA256_HEX_CHARS = 2 * SHA256_DIGEST_BYTES;

struct sha256_state {
    std::uint32_t hash[8];
    // Bytes added so far, as two 32-bit halves: streams past 4 GiB on every
    // target, with no 64-bit arithmetic where the CPU has none.
    std::uint32_t length_low;
    std::uint32_t length_high;
    // The start of a block not yet whole.
    unsigned char pending[SHA256_BLOCK_BYTES];
    std::uint32_t pending_count;
};

void sha256_start(sha256_state &state);
void sha256_add(sha256_state &state, const unsigned char *bytes, std::size_t count);
// Pads the stream, writes its digest and leaves the state to be started
// again.
void sha256_finish(sha256_state &state, unsigned char digest[SHA256_DIGEST_BYTES]);

// The digest as sha256sum prints it: 64 lower-case hexadecimal digits.
void sha256_hex(const unsigned char digest[SHA256_DIGEST_BYTES], char hex[SHA256_HEX_CHARS]);
