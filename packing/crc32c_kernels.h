// CRC-32C kernels: each continues a CRC-32C over count bytes, taking and
// giving the register as it stands (complemented at the start and the end
// by crc32c).  Every kernel gives exactly the register of the portable one.
#pragma once

#include <cstddef>
#include <cstdint>

using crc32c_kernel = std::uint32_t (*)(std::uint32_t crc, const unsigned char *bytes, std::size_t count);

// The register after one byte, of value byte, through the reflected
// polynomial 0x82F63B78: the first table of every table-driven kernel.
constexpr std::uint32_t crc32c_of_byte(std::uint32_t byte)
{
    std::uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = crc & 1 ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
    return crc;
}

struct crc32c_kernel_entry {
    const char *name;
    crc32c_kernel kernel;
};

// The portable kernel (crc32c_portable.cpp), in every build but those
// whose own kernel runs on every CPU of the target and takes its place
// (CRC32C_PORTABLE_REPLACED in packing.cmake), and its probe.
std::uint32_t crc32c_portable(std::uint32_t crc, const unsigned char *bytes, std::size_t count);
crc32c_kernel_entry crc32c_portable_probe();

// The kernels of this build that this CPU runs, best first and the
// portable one last: the one of the given rank, or a null kernel past the
// last.
crc32c_kernel_entry crc32c_kernel_of_rank(int rank);

// The kernel crc32c uses, set to the best one on first use when null.
extern crc32c_kernel crc32c_kernel_in_use;
