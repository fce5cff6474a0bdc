// The SHA-256 block kernel of the ARMv8 SHA-2 instructions: its kernel
// where this CPU runs it, a null one where not (sha256_aarch64_probe.cpp),
// and the kernel itself (sha256_aarch64.cpp).
#pragma once

#include "sha256_kernels.h"

sha256_kernel_entry sha256_blocks_armv8();

void sha256_blocks_armv8_sha2(std::uint32_t hash[8], const unsigned char *blocks,
                              std::size_t count);
