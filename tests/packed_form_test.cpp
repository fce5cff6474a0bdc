// The packed form's pieces: CRC-32C through every kernel this CPU runs,
// against the standard check value and the portable kernel; recorded
// names; check words.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "crc32c_kernels.h"
#include "packed_form.h"

namespace {

std::vector<crc32c_kernel_entry> all_kernels()
{
    std::vector<crc32c_kernel_entry> kernels;
    for (int rank = 0; crc32c_kernel_of_rank(rank).kernel != nullptr; ++rank)
        kernels.push_back(crc32c_kernel_of_rank(rank));
    return kernels;
}

std::uint32_t crc_with(crc32c_kernel kernel, const unsigned char *bytes, std::size_t count)
{
    return ~kernel(~0u, bytes, count);
}

TEST(Crc32c, EveryKernelGivesTheStandardValues)
{
    struct {
        const char *text;
        std::uint32_t crc;
    } cases[] = {
        {"", 0x00000000u},
        {"a", 0xC1D04330u},
        {"123456789", 0xE3069283u},
        {"The quick brown fox jumps over the lazy dog", 0x22620404u},
    };
    for (const auto &kernel : all_kernels())
        for (const auto &c : cases)
            EXPECT_EQ(crc_with(kernel.kernel, reinterpret_cast<const unsigned char *>(c.text), std::strlen(c.text)),
                      c.crc)
                << kernel.name << " \"" << c.text << "\"";
}

TEST(Crc32c, EveryKernelAgreesWithThePortableOneOnRandomData)
{
    std::mt19937 generator(7);
    std::vector<unsigned char> data(4096);
    for (unsigned char &byte : data)
        byte = static_cast<unsigned char>(generator());
    for (const auto &kernel : all_kernels())
        for (std::size_t start = 0; start < 9; ++start)
            for (std::size_t count = 0; count < 300; count += 7)
                ASSERT_EQ(crc_with(kernel.kernel, data.data() + start, count),
                          crc_with(crc32c_portable, data.data() + start, count))
                    << kernel.name << " at " << start << ", " << count << " bytes";
}

TEST(RecordedName, EncodesEveryByteOutsideTheSafeSetAndDecodesBack)
{
    struct {
        std::string name, encoded;
    } cases[] = {
        {"photo.jpg", "photo.jpg"},
        {"a b", "a%20b"},
        {"100%", "100%25"},
        {"../x", "..%2Fx"},
        {"C:\\x", "C%3A%5Cx"},
        {std::string("\xff\xfe\0z", 4), "%FF%FE%00z"},
        {"#begin", "%23begin"},
    };
    for (const auto &c : cases) {
        char encoded[64];
        std::size_t length = encode_name(reinterpret_cast<const unsigned char *>(c.name.data()), c.name.size(), encoded);
        EXPECT_EQ(std::string(encoded, length), c.encoded);
        unsigned char decoded[64];
        long back = decode_name(encoded, length, decoded);
        ASSERT_GE(back, 0) << c.encoded;
        EXPECT_EQ(std::string(reinterpret_cast<char *>(decoded), static_cast<std::size_t>(back)), c.name);
    }
}

TEST(RecordedName, RefusesWhatIsNeverRecorded)
{
    const char *cases[] = {"a b", "%2", "%", "%G0", "%2f", "a/b", "a*b"};
    for (const char *text : cases) {
        unsigned char decoded[16];
        EXPECT_LT(decode_name(text, std::strlen(text), decoded), 0) << text;
    }
}

// Each check word starts with its number's digit, which is no glyph, and
// changes with the content, the key and the number.
TEST(CheckWord, CoversTextKeyAndNumber)
{
    const unsigned char text[] = "RUDmRUDm";
    char base[CHECK_WORD_SIZE], other[CHECK_WORD_SIZE];
    make_check_word(text, 8, 5, 12, base);
    EXPECT_EQ(base[0], '2');
    EXPECT_TRUE(looks_like_check_word(reinterpret_cast<const unsigned char *>(base)));
    make_check_word(text, 7, 5, 12, other);
    EXPECT_NE(std::memcmp(base, other, CHECK_WORD_SIZE), 0);
    make_check_word(text, 8, 6, 12, other);
    EXPECT_NE(std::memcmp(base, other, CHECK_WORD_SIZE), 0);
    make_check_word(text, 8, 5, 22, other);
    EXPECT_EQ(other[0], '2');
    EXPECT_NE(std::memcmp(base, other, CHECK_WORD_SIZE), 0);
}

TEST(PackedSizes, GlyphsAndLinesOfASize)
{
    struct {
        std::uint64_t size, glyphs, lines;
    } cases[] = {{0, 0, 0}, {1, 4, 1}, {3, 4, 1}, {4, 8, 1}, {48, 64, 1}, {49, 68, 2}, {96, 128, 2},
                 {4294967302ull, 5726623072ull, 89478486ull}};
    for (const auto &c : cases) {
        EXPECT_EQ(packed_glyphs(c.size), c.glyphs) << c.size;
        EXPECT_EQ(packed_data_lines(c.size), c.lines) << c.size;
    }
}

} // namespace
