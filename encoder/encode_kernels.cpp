// The one place that picks the encoder's line kernel.  The kernels of an
// instruction set live in a folder of their own (x86/), which the build
// compiles for a target CPU that has that set, naming its kernels, best
// first, in ENCODE_KERNEL_PROBES; the portable kernel, which every CPU
// runs, comes last.

#include "encode_lines.h"
#include "x86/encode_lines_x86.h"

namespace {

using kernel_probe = encode_kernel_entry (*)();

encode_kernel_entry portable_kernel()
{
    return {"portable", encode_lines_portable};
}

constexpr kernel_probe probes[] = {ENCODE_KERNEL_PROBES portable_kernel};

} // namespace

encode_kernel_entry encode_kernel_of_rank(int rank)
{
    for (kernel_probe probe : probes) {
        encode_kernel_entry entry = probe();
        if (entry.kernel != nullptr && rank-- == 0)
            return entry;
    }
    return {nullptr, nullptr};
}

encode_lines_kernel best_encode_kernel()
{
    return encode_kernel_of_rank(0).kernel;
}
