// Block kernels: each runs the SHA-256 compression function over `count`
// whole 64-byte blocks in turn, updating the eight hash words.  Every
// kernel gives exactly the hash words of the portable one.
#pragma once

#include <cstddef>
#include <cstdint>

using sha256_blocks_kernel = void (*)(std::uint32_t hash[8], const unsigned char *blocks,
                                      std::size_t count);

// The 64 round constants, K0 to K63 (sha256_constants.cpp).
extern const std::uint32_t SHA256_ROUND_CONSTANTS[64];

void sha256_blocks_portable(std::uint32_t hash[8], const unsigned char *blocks,
                            std::size_t count);

// A kernel with the name that tests and benchmarks show.
struct sha256_kernel_entry {
    const char *name;
    sha256_blocks_kernel kernel;
};

// The kernels of this build that this CPU runs, best first and the portable
// one last: the one of the given rank, or a null kernel past the last
// (sha256_kernels.cpp).
sha256_kernel_entry sha256_kernel_of_rank(int rank);

// The kernel sha256_add uses, set to the best one by the first
// sha256_start when null: chosen once per process.
extern sha256_blocks_kernel sha256_kernel_in_use;
