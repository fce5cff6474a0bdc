// The one place that picks the CRC-32C kernel, among those that
// packing.cmake names in CRC32C_KERNEL_PROBES, best first.

#include "crc32c_kernels.h"
#include "x86/crc32c_x86.h"
#include "x86_16/crc32c_x86_16.h"

crc32c_kernel crc32c_kernel_in_use = nullptr;

namespace {

using kernel_probe = crc32c_kernel_entry (*)();

constexpr kernel_probe probes[] = {CRC32C_KERNEL_PROBES};

} // namespace

crc32c_kernel_entry crc32c_kernel_of_rank(int rank)
{
    for (kernel_probe probe : probes) {
        crc32c_kernel_entry entry = probe();
        if (entry.kernel != nullptr && rank-- == 0)
            return entry;
    }
    return {nullptr, nullptr};
}
