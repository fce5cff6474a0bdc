// Glyph text to bytes.  Whole screen lines go straight from the input
// buffer into the output and console buffers; the rest of the data, and
// every output without a buffer of its own (the console), take the careful
// path one character and one group at a time.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "decoder.h"
#include "glyph_text.h"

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

// Echoes one line of characters as print_text would: code 0 adds nothing and
// a line feed becomes CR LF.  Returns the end of what it stored.
unsigned char *echo_line(const unsigned char *line, unsigned char *echo)
{
    if (!needs_translation(line)) {
        std::memcpy(echo, line, LINE_GLYPHS);
        return echo + LINE_GLYPHS;
    }
    for (int i = 0; i < LINE_GLYPHS; ++i) {
        unsigned char c = line[i];
        if (c == '\n')
            *echo++ = '\r';
        if (c != 0)
            *echo++ = c;
    }
    return echo;
}

// Decodes one screen line of LINE_GLYPHS characters into LINE_BYTES bytes.
void decode_line(const unsigned char *glyphs, unsigned char *bytes)
{
    for (int group = 0; group < GROUPS_PER_LINE; ++group)
        group_of_glyphs(glyphs + group * GROUP_GLYPHS, bytes + group * GROUP_BYTES);
}

// Decodes as many whole screen lines as the input buffer holds.  Called at
// the start of a screen line only.  The windows are worked on through local
// pointers, which byte stores cannot alias, and put back at the end.
void decode_lines(int input, int output)
{
    stream_slot &in = stream_table[input];
    stream_slot &out = stream_table[output];
    while (in.read_end - in.read_next >= LINE_GLYPHS && reserve_output(output, LINE_BYTES)) {
        const unsigned char *glyphs = in.read_next;
        unsigned char *bytes = out.write_next;
        std::size_t lines = std::min(static_cast<std::size_t>(in.read_end - glyphs) / LINE_GLYPHS,
                                     static_cast<std::size_t>(out.write_end - bytes) / LINE_BYTES);
        for (std::size_t line = 0; line < lines; ++line) {
            unsigned char *echo = reserve_console(2 * LINE_GLYPHS + 2);
            decode_line(glyphs, bytes);
            echo = echo_line(glyphs, echo);
            *echo++ = '\r';
            *echo++ = '\n';
            console_out_next = echo;
            glyphs += LINE_GLYPHS;
            bytes += LINE_BYTES;
        }
        in.read_next = const_cast<unsigned char *>(glyphs);
        out.write_next = bytes;
    }
}

} // namespace

int decode_group(int output, const unsigned char *group)
{
    unsigned char bytes[GROUP_BYTES];
    group_of_glyphs(group, bytes);
    for (unsigned char byte : bytes)
        if (put_byte(byte, output) != 0)
            return -1;
    print_text("%c%c%c%c", group[0], group[1], group[2], group[3]);
    count_echoed_group();
    return 0;
}

void decode_stream(int input, int output)
{
    unsigned char group[GROUP_GLYPHS];
    for (;;) {
        if (groups_on_line == 0)
            decode_lines(input, output);
        int count = 0;
        group[1] = group[2] = group[3] = GLYPH_BIAS;
        while (count < GROUP_GLYPHS) {
            int c = get_byte(input);
            if (c == END_OF_STREAM)
                break;
            group[count++] = static_cast<unsigned char>(c);
        }
        if (count == 0 || decode_group(output, group) != 0 || count < GROUP_GLYPHS)
            return;
    }
}
