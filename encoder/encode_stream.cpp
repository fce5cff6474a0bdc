// Bytes to glyph text.  Whole screen lines go straight from the input
// buffer into the output and console buffers; the rest of the data, and
// every output without a buffer of its own (the console), take the careful
// path one byte and one glyph at a time.

#include <algorithm>
#include <cstring>

#include "encoder.h"
#include "glyph_text.h"

namespace {

// Encodes one screen line of LINE_BYTES bytes into LINE_GLYPHS glyphs.
void encode_line(const unsigned char *bytes, unsigned char *glyphs)
{
    for (int group = 0; group < GROUPS_PER_LINE; ++group)
        glyphs_of_group(bytes + group * GROUP_BYTES, glyphs + group * GROUP_GLYPHS);
}

// Encodes as many whole screen lines as the input buffer holds.  Called at
// the start of a screen line only.  The windows are worked on through local
// pointers, which byte stores cannot alias, and put back at the end.
void encode_lines(int input, int output)
{
    stream_slot &in = stream_table[input];
    stream_slot &out = stream_table[output];
    while (in.read_end - in.read_next >= LINE_BYTES && reserve_output(output, LINE_GLYPHS)) {
        const unsigned char *bytes = in.read_next;
        unsigned char *glyphs = out.write_next;
        std::size_t lines = std::min(static_cast<std::size_t>(in.read_end - bytes) / LINE_BYTES,
                                     static_cast<std::size_t>(out.write_end - glyphs) / LINE_GLYPHS);
        for (std::size_t line = 0; line < lines; ++line) {
            unsigned char *echo = reserve_console(LINE_GLYPHS + 2);
            encode_line(bytes, glyphs);
            std::memcpy(echo, glyphs, LINE_GLYPHS);
            echo[LINE_GLYPHS] = '\r';
            echo[LINE_GLYPHS + 1] = '\n';
            console_out_next = echo + LINE_GLYPHS + 2;
            bytes += LINE_BYTES;
            glyphs += LINE_GLYPHS;
        }
        in.read_next = const_cast<unsigned char *>(bytes);
        out.write_next = glyphs;
    }
}

} // namespace

int encode_group(int output, const unsigned char *group)
{
    unsigned char glyphs[GROUP_GLYPHS];
    glyphs_of_group(group, glyphs);
    for (unsigned char glyph : glyphs) {
        if (put_byte(glyph, output) != 0)
            return -1;
        print_text("%c", glyph);
    }
    count_echoed_group();
    return 0;
}

void encode_stream(int input, int output)
{
    unsigned char group[GROUP_BYTES];
    for (;;) {
        if (groups_on_line == 0)
            encode_lines(input, output);
        int count = 0;
        group[1] = group[2] = 0;
        while (count < GROUP_BYTES) {
            int byte = get_byte(input);
            if (byte == END_OF_STREAM)
                break;
            group[count++] = static_cast<unsigned char>(byte);
        }
        if (count == 0 || encode_group(output, group) != 0 || count < GROUP_BYTES)
            return;
    }
}
