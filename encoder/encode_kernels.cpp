// The one place that picks the encoder's line kernel.  The kernels of an
// instruction set live in a folder of their own (x86/, x86_16/), which the
// build compiles for a target CPU that has that set, naming its kernels,
// best first, in ENCODE_KERNEL_PROBES, which ends with the portable kernel
// (portable_kernel), unless the set's kernels run on every CPU of the
// target and the build leaves the portable one out.

#include "encode_lines.h"
#include "x86/encode_lines_x86.h"
#include "x86_16/encode_lines_x86_16.h"

namespace {

using kernel_probe = encode_kernel_entry (*)();

[[maybe_unused]] encode_kernel_entry portable_kernel()
{
    return {"portable", encode_lines_portable};
}

constexpr kernel_probe probes[] = {ENCODE_KERNEL_PROBES};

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
