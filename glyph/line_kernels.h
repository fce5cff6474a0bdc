// Line kernels: code that converts whole screen lines at a time, from an
// input window into an output window, and stores their echo in the
// console window.  Both converters' kernels take this one form.
#pragma once

#include <cstddef>

#include "stream_windows.h"

// Converts lines screen lines of in into out, and stores their echo at
// echo, each echoed line closed by end, as is every line feed it shows;
// returns the end of the echo stored.
using line_kernel = unsigned char *(*)(const unsigned char *in, std::size_t lines,
                                       unsigned char *out, unsigned char *echo, line_end end);

// A kernel with the name that tests and benchmarks show; a null kernel
// where this CPU does not run it.
struct line_kernel_entry {
    const char *name;
    line_kernel kernel;
};

using kernel_probe = line_kernel_entry (*)();

// The kernels of one converter in this build, best first, each asked
// whether this CPU runs it, and the converter's choice among them.
struct kernel_registry {
    const kernel_probe *probes;
    int probe_count;
    // Null until first use, then the best; tests set it to any kernel.
    line_kernel *in_use;
};

// The kernels of the registry that this CPU runs, best first: the one of
// the given rank, or a null kernel past the last.
line_kernel_entry kernel_of_rank(const kernel_registry &registry, int rank);

// The kernel in use, set to the best one this CPU runs on first use.
line_kernel kernel_in_use(const kernel_registry &registry);

// A converter's kernels are named by its build, best first, in a list of
// KERNEL(probe) items (ENCODE_KERNEL_PROBES, DECODE_KERNEL_PROBES), each
// probe a function of a kernel set's folder.  This declares them and
// defines the registry's table of them.
#define DECLARE_KERNEL_PROBE(probe) line_kernel_entry probe();
#define LIST_KERNEL_PROBE(probe) probe,
