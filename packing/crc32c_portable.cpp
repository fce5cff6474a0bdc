// The portable CRC-32C kernel: eight bytes a step through eight tables.

#include "crc32c_kernels.h"

namespace {

// The table of the reflected polynomial 0x82F63B78, eight slices of it so
// that eight bytes are taken per step.
struct crc_tables {
    std::uint32_t slice[8][256];
};

constexpr crc_tables make_tables()
{
    crc_tables tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte)
        tables.slice[0][byte] = crc32c_of_byte(byte);
    for (int k = 1; k < 8; ++k)
        for (int byte = 0; byte < 256; ++byte) {
            std::uint32_t previous = tables.slice[k - 1][byte];
            tables.slice[k][byte] = (previous >> 8) ^ tables.slice[0][previous & 0xFF];
        }
    return tables;
}

constexpr crc_tables TABLES = make_tables();

} // namespace

std::uint32_t crc32c_portable(std::uint32_t crc, const unsigned char *bytes, std::size_t count)
{
    while (count >= 8) {
        std::uint32_t low = crc ^ (bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                   static_cast<std::uint32_t>(bytes[3]) << 24);
        crc = TABLES.slice[7][low & 0xFF] ^ TABLES.slice[6][low >> 8 & 0xFF] ^
              TABLES.slice[5][low >> 16 & 0xFF] ^ TABLES.slice[4][low >> 24] ^
              TABLES.slice[3][bytes[4]] ^ TABLES.slice[2][bytes[5]] ^ TABLES.slice[1][bytes[6]] ^
              TABLES.slice[0][bytes[7]];
        bytes += 8;
        count -= 8;
    }
    for (; count > 0; --count)
        crc = (crc >> 8) ^ TABLES.slice[0][(crc ^ *bytes++) & 0xFF];
    return crc;
}

crc32c_kernel_entry crc32c_portable_probe()
{
    return {"portable", crc32c_portable};
}
