// The CRC-32C kernel of the real-mode build, which takes the portable
// one's place there.
#pragma once

#include "crc32c_kernels.h"

crc32c_kernel_entry crc32c_one_table();
