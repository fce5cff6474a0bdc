// CRC-32C kernels: each continues a CRC-32C over count bytes, taking and
// giving the register as it stands (complemented at the start and the end
// by crc32c).  Every kernel gives exactly the register of the portable one.
#pragma once

#include <cstddef>
#include <cstdint>

using crc32c_kernel = std::uint32_t (*)(std::uint32_t crc, const unsigned char *bytes, std::size_t count);

std::uint32_t crc32c_portable(std::uint32_t crc, const unsigned char *bytes, std::size_t count);

struct crc32c_kernel_entry {
    const char *name;
    crc32c_kernel kernel;
};

// The kernels of this build that this CPU runs, best first and the
// portable one last: the one of the given rank, or a null kernel past the
// last.
crc32c_kernel_entry crc32c_kernel_of_rank(int rank);

// The kernel crc32c uses, set to the best one on first use when null.
extern crc32c_kernel crc32c_kernel_in_use;
