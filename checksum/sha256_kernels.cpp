// The one place that picks the SHA-256 block kernel.  The kernels of an
// instruction set live in a folder of their own (x86/, aarch64/), which
// checksum.cmake compiles for a target CPU that has that set, naming its
// kernels, best first, in SHA256_KERNEL_PROBES, which ends with the
// portable kernel.

#include "aarch64/sha256_aarch64.h"
#include "sha256_kernels.h"
#include "x86/sha256_x86.h"

namespace {

using kernel_probe = sha256_kernel_entry (*)();

sha256_kernel_entry portable_kernel()
{
    return {"portable", sha256_blocks_portable};
}

constexpr kernel_probe probes[] = {SHA256_KERNEL_PROBES};

} // namespace

sha256_kernel_entry sha256_kernel_of_rank(int rank)
{
    for (kernel_probe probe : probes) {
        sha256_kernel_entry entry = probe();
        if (entry.kernel != nullptr && rank-- == 0)
            return entry;
    }
    return {nullptr, nullptr};
}
