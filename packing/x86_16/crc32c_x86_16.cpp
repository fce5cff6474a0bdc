// CRC-32C for a 64 KiB segment: one byte a step through one table of
// 1 KiB, where the portable kernel's eight tables would take 8 KiB.  The
// lines it checks are short, and each is read from the disk first.

#include "crc32c_x86_16.h"

namespace {

struct crc_table {
    std::uint32_t entry[256];
};

constexpr crc_table make_table()
{
    crc_table table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte)
        table.entry[byte] = crc32c_of_byte(byte);
    return table;
}

constexpr crc_table TABLE = make_table();

std::uint32_t crc32c_bytewise(std::uint32_t crc, const unsigned char *bytes, std::size_t count)
{
    for (; count > 0; --count)
        crc = (crc >> 8) ^ TABLE.entry[(crc ^ *bytes++) & 0xFF];
    return crc;
}

} // namespace

crc32c_kernel_entry crc32c_one_table()
{
    return {"one table", crc32c_bytewise};
}
