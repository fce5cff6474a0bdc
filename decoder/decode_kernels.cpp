// The one place that picks the decoder's line kernel.  The kernels of an
// instruction set live in a folder of their own (x86/), which the build
// compiles for a target CPU that has that set, naming its kernels, best
// first, in DECODE_KERNEL_PROBES; the portable kernel, which every CPU
// runs, comes last.

#include "decode_lines.h"
#include "x86/decode_lines_x86.h"

namespace {

using kernel_probe = decode_kernel_entry (*)();

decode_kernel_entry portable_kernel()
{
    return {"portable", decode_lines_portable};
}

constexpr kernel_probe probes[] = {DECODE_KERNEL_PROBES portable_kernel};

} // namespace

decode_kernel_entry decode_kernel_of_rank(int rank)
{
    for (kernel_probe probe : probes) {
        decode_kernel_entry entry = probe();
        if (entry.kernel != nullptr && rank-- == 0)
            return entry;
    }
    return {nullptr, nullptr};
}

decode_lines_kernel best_decode_kernel()
{
    return decode_kernel_of_rank(0).kernel;
}
