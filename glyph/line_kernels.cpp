// The one place that picks a converter's line kernel.

#include "line_kernels.h"

line_kernel_entry kernel_of_rank(const kernel_registry &registry, int rank)
{
    for (int i = 0; i < registry.probe_count; ++i) {
        line_kernel_entry entry = registry.probes[i]();
        if (entry.kernel != nullptr && rank-- == 0)
            return entry;
    }
    return {nullptr, nullptr};
}

line_kernel kernel_in_use(const kernel_registry &registry)
{
    if (*registry.in_use == nullptr)
        *registry.in_use = kernel_of_rank(registry, 0).kernel;
    return *registry.in_use;
}
