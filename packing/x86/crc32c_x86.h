// The CRC-32C kernel of the SSE4.2 crc32 instruction.
#pragma once

#include "crc32c_kernels.h"

crc32c_kernel_entry crc32c_sse42();
