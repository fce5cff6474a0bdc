// The stream around the block kernels: whole blocks of the caller's buffer
// go to the kernel as they lie; only a block split between two pieces is
// gathered in the state first.

#include "sha256.h"

#include <cstring>

#include "sha256_kernels.h"

namespace {

// The first 32 bits of the fractional parts of the square roots of the
// first 8 primes.
constexpr std::uint32_t INITIAL_HASH[8] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

constexpr std::size_t LENGTH_FIELD_BYTES = 8;

void put_big_endian(unsigned char *bytes, std::uint32_t word)
{
    bytes[0] = static_cast<unsigned char>(word >> 24);
    bytes[1] = static_cast<unsigned char>(word >> 16);
    bytes[2] = static_cast<unsigned char>(word >> 8);
    bytes[3] = static_cast<unsigned char>(word);
}

// Counts `count` more bytes.  A size_t may be 64 bits wide; its upper half
// is taken in two shifts, which are defined for a 32-bit size_t too.
void count_bytes(sha256_state &state, std::size_t count)
{
    std::uint32_t low = static_cast<std::uint32_t>(count);
    state.length_low += low;
    state.length_high += static_cast<std::uint32_t>(count >> 16 >> 16) + (state.length_low < low);
}

} // namespace

sha256_blocks_kernel sha256_kernel_in_use = nullptr;

void sha256_start(sha256_state &state)
{
    if (sha256_kernel_in_use == nullptr)
        sha256_kernel_in_use = sha256_kernel_of_rank(0).kernel;
    std::memcpy(state.hash, INITIAL_HASH, sizeof state.hash);
    state.length_low = 0;
    state.length_high = 0;
    state.pending_count = 0;
}

void sha256_add(sha256_state &state, const unsigned char *bytes, std::size_t count)
{
    // An empty piece may come without a buffer (an empty file's).
    if (count == 0)
        return;
    count_bytes(state, count);
    if (state.pending_count > 0) {
        std::size_t room = SHA256_BLOCK_BYTES - state.pending_count;
        std::size_t taken = count < room ? count : room;
        std::memcpy(state.pending + state.pending_count, bytes, taken);
        state.pending_count += static_cast<std::uint32_t>(taken);
        bytes += taken;
        count -= taken;
        if (state.pending_count < SHA256_BLOCK_BYTES)
            return;
        sha256_kernel_in_use(state.hash, state.pending, 1);
        state.pending_count = 0;
    }
    std::size_t blocks = count / SHA256_BLOCK_BYTES;
    if (blocks > 0) {
        sha256_kernel_in_use(state.hash, bytes, blocks);
        bytes += blocks * SHA256_BLOCK_BYTES;
        count -= blocks * SHA256_BLOCK_BYTES;
    }
    std::memcpy(state.pending, bytes, count);
    state.pending_count = static_cast<std::uint32_t>(count);
}

void sha256_finish(sha256_state &state, unsigned char digest[SHA256_DIGEST_BYTES])
{
    // A one bit, zeros, and the length in bits as a 64-bit big-endian
    // number at the end of the last block, which is a block of its own when
    // the length does not fit after the one bit.
    std::size_t used = state.pending_count;
    state.pending[used++] = 0x80;
    if (used > SHA256_BLOCK_BYTES - LENGTH_FIELD_BYTES) {
        std::memset(state.pending + used, 0, SHA256_BLOCK_BYTES - used);
        sha256_kernel_in_use(state.hash, state.pending, 1);
        used = 0;
    }
    std::memset(state.pending + used, 0, SHA256_BLOCK_BYTES - LENGTH_FIELD_BYTES - used);
    unsigned char *length_field = state.pending + SHA256_BLOCK_BYTES - LENGTH_FIELD_BYTES;
    put_big_endian(length_field, state.length_high << 3 | state.length_low >> 29);
    put_big_endian(length_field + 4, state.length_low << 3);
    sha256_kernel_in_use(state.hash, state.pending, 1);

    for (int word = 0; word < 8; ++word)
        put_big_endian(digest + 4 * word, state.hash[word]);
    sha256_start(state);
}

void sha256_hex(const unsigned char digest[SHA256_DIGEST_BYTES], char hex[SHA256_HEX_CHARS])
{
    static const char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < SHA256_DIGEST_BYTES; ++i) {
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 15];
    }
}
