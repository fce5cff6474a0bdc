// The group conversions: known vectors, characters outside the glyph range,
// and every possible group in both directions.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "glyph_text.h"

namespace {

using group_bytes = std::array<unsigned char, GROUP_BYTES>;
using group_text = std::array<unsigned char, GROUP_GLYPHS>;

group_text text_of(const char *four)
{
    group_text text;
    for (int i = 0; i < GROUP_GLYPHS; ++i)
        text[i] = static_cast<unsigned char>(four[i]);
    return text;
}

struct group_vector {
    group_bytes bytes;
    const char *glyphs;
};

const group_vector known_groups[] = {
    {{0x00, 0x00, 0x00}, "????"},
    {{0xFF, 0xFF, 0xFF}, "~~~~"},
    {{0x00, 0x10, 0x83}, "?@AB"},
    {{0x4D, 0x61, 0x6E}, "RUDm"},  // "Man"
    {{0x4D, 0x61, 0x00}, "RUC?"},  // "Ma" completed with a zero byte
    {{0x4D, 0x00, 0x00}, "RO??"},  // "M" completed with two
    {{0x1A, 0x00, 0x00}, "E_??"},  // code 26 is data like any other
};

TEST(GlyphGroup, KnownGroupsEncode)
{
    for (const group_vector &vector : known_groups) {
        SCOPED_TRACE(vector.glyphs);
        group_text glyphs;
        glyphs_of_group(vector.bytes.data(), glyphs.data());
        EXPECT_EQ(glyphs, text_of(vector.glyphs));
    }
}

TEST(GlyphGroup, KnownGroupsDecode)
{
    for (const group_vector &vector : known_groups) {
        SCOPED_TRACE(vector.glyphs);
        group_bytes bytes;
        group_of_glyphs(text_of(vector.glyphs).data(), bytes.data());
        EXPECT_EQ(bytes, vector.bytes);
    }
}

// Characters that are not glyphs still decode: each stands for the low six
// bits of its code minus 63.
TEST(GlyphGroup, AnyCharacterDecodes)
{
    struct case_of {
        group_text text;
        group_bytes bytes;
    };
    const case_of cases[] = {
        {{'\r', '\n', '?', '?'}, {0x38, 0xB0, 0x00}},
        {{26, '?', '?', '?'}, {0x6C, 0x00, 0x00}},
        {{0, '?', '?', '?'}, {0x04, 0x00, 0x00}},
        {{'R', '?', '?', '?'}, {0x4C, 0x00, 0x00}},
        {{255, 127, 128, ' '}, {0x00, 0x00, 0x61}},
    };
    for (const case_of &c : cases) {
        group_bytes bytes;
        group_of_glyphs(c.text.data(), bytes.data());
        EXPECT_EQ(bytes, c.bytes) << "characters " << int(c.text[0]) << ' ' << int(c.text[1])
                                  << ' ' << int(c.text[2]) << ' ' << int(c.text[3]);
    }
}

TEST(GlyphGroup, EveryGroupEncodesToGlyphsAndBack)
{
    for (unsigned value = 0; value < (1u << 24); ++value) {
        group_bytes bytes = {static_cast<unsigned char>(value >> 16),
                             static_cast<unsigned char>(value >> 8),
                             static_cast<unsigned char>(value)};
        group_text glyphs;
        glyphs_of_group(bytes.data(), glyphs.data());
        for (unsigned char glyph : glyphs)
            if (glyph < '?' || glyph > '~')
                FAIL() << "group " << value << " gave a character outside the glyphs";
        group_bytes back;
        group_of_glyphs(glyphs.data(), back.data());
        if (back != bytes)
            FAIL() << "group " << value << " did not come back";
    }
}

// Every character is decoded through its six-bit value, so all 256 codes of
// each position map onto the 64 glyphs: decoding then encoding gives the
// glyph of the same value.
TEST(GlyphGroup, EveryCharacterDecodesAsItsGlyph)
{
    for (int position = 0; position < GROUP_GLYPHS; ++position)
        for (int code = 0; code < 256; ++code) {
            group_text text = text_of("?~@}");
            text[position] = static_cast<unsigned char>(code);
            group_bytes bytes;
            group_of_glyphs(text.data(), bytes.data());
            group_text glyphs;
            glyphs_of_group(bytes.data(), glyphs.data());
            group_text expected = text;
            expected[position] = static_cast<unsigned char>('?' + ((code - '?') & 63));
            ASSERT_EQ(glyphs, expected) << "code " << code << " at " << position;
        }
}

} // namespace
