// CRC-32C with the crc32 instruction of SSE4.2, eight bytes a step; taken
// where CPUID reports the instruction.

#include <cpuid.h>
#include <cstring>

#include "x86/crc32c_x86.h"

namespace {

__attribute__((target("sse4.2"))) std::uint32_t crc32c_instruction(std::uint32_t crc, const unsigned char *bytes,
                                                                   std::size_t count)
{
    std::uint64_t wide = crc;
    for (; count >= 8; bytes += 8, count -= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        wide = __builtin_ia32_crc32di(wide, word);
    }
    crc = static_cast<std::uint32_t>(wide);
    for (; count >= 4; bytes += 4, count -= 4) {
        std::uint32_t word;
        std::memcpy(&word, bytes, 4);
        crc = __builtin_ia32_crc32si(crc, word);
    }
    for (; count > 0; --count)
        crc = __builtin_ia32_crc32qi(crc, *bytes++);
    return crc;
}

bool has_sse42()
{
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSE4_2) != 0;
}

} // namespace

crc32c_kernel_entry crc32c_sse42()
{
    return {"sse4.2", has_sse42() ? crc32c_instruction : nullptr};
}
