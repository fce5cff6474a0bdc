// The portable line decoder: plain C++ for every CPU, and the reference
// that the vector kernels are tested against.

#include <cstdint>
#include <cstring>

#include "decode_lines.h"

namespace {

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101u;
constexpr std::uint64_t TOP_BITS = 0x8080808080808080u;

// Non-zero when some byte of word is zero.
constexpr std::uint64_t zero_byte_in(std::uint64_t word)
{
    return (word - EVERY_BYTE) & ~word & TOP_BITS;
}

// True when the line holds a character the echo cannot copy as it stands:
// code 0, which shows nothing, or a line feed, which shows as CR LF.
bool needs_translation(const unsigned char *line)
{
    std::uint64_t found = 0;
    for (int i = 0; i < LINE_GLYPHS; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, line + i, sizeof word);
        found |= zero_byte_in(word) | zero_byte_in(word ^ ('\n' * EVERY_BYTE));
    }
    return found != 0;
}

} // namespace

unsigned char *echo_any_line(const unsigned char *line, unsigned char *echo)
{
    for (int i = 0; i < LINE_GLYPHS; ++i) {
        unsigned char c = line[i];
        if (c == '\n')
            *echo++ = '\r';
        if (c != 0)
            *echo++ = c;
    }
    *echo++ = '\r';
    *echo++ = '\n';
    return echo;
}

unsigned char *decode_lines_portable(const unsigned char *glyphs, std::size_t lines,
                                     unsigned char *bytes, unsigned char *echo)
{
    for (std::size_t line = 0; line < lines; ++line) {
        for (int group = 0; group < GROUPS_PER_LINE; ++group)
            group_of_glyphs(glyphs + group * GROUP_GLYPHS, bytes + group * GROUP_BYTES);
        if (needs_translation(glyphs)) {
            echo = echo_any_line(glyphs, echo);
        } else {
            std::memcpy(echo, glyphs, LINE_GLYPHS);
            std::memcpy(echo + LINE_GLYPHS, "\r\n", 2);
            echo += LINE_GLYPHS + 2;
        }
        glyphs += LINE_GLYPHS;
        bytes += LINE_BYTES;
    }
    return echo;
}
