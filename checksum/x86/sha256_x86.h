// The SHA-256 block kernel of x86 processors with the SHA extensions
// (sha256_x86.cpp): its kernel where this CPU runs it, a null one where not.
#pragma once

#include "sha256_kernels.h"

sha256_kernel_entry sha256_blocks_sha_ni();
