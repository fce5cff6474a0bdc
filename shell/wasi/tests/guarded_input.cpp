// WebAssembly has no page protection, but a load past the end of linear
// memory traps.  The memory grows by fresh pages of its own for each
// input, which is placed against their end; nothing that the C library
// allocates lies there, as its allocator grows the memory itself.

#include "guarded_input.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t WASM_PAGE = 65536;

} // namespace

const unsigned char *place_before_guard(const std::string &data, std::size_t overshoot)
{
    std::size_t pages = (data.size() + overshoot + WASM_PAGE - 1) / WASM_PAGE;
    if (__builtin_wasm_memory_grow(0, pages) == static_cast<std::size_t>(-1))
        std::abort();
    unsigned char *memory_end = reinterpret_cast<unsigned char *>(__builtin_wasm_memory_size(0) * WASM_PAGE);
    unsigned char *start = memory_end - overshoot - data.size();
    std::memcpy(start, data.data(), data.size());
    std::memset(start + data.size(), 0, overshoot);
    return start;
}
