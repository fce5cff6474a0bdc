// Glyph text to bytes.  Whole screen lines go straight from the input
// buffer into the output and console buffers through the fastest line
// kernel of the CPU; the rest of the data, and every output without a
// buffer of its own (the console), take the careful path one character and
// one group at a time.

#include <algorithm>

#include "decode_lines.h"
#include "echo_count.h"
#include "decoder.h"

decode_lines_kernel decode_kernel_in_use = nullptr;

namespace {

// Decodes as many whole screen lines as the input buffer holds.  Called at
// the start of a screen line only.
void decode_lines(int input, int output)
{
    stream_slot &in = stream_table[input];
    stream_slot &out = stream_table[output];
    if (decode_kernel_in_use == nullptr)
        decode_kernel_in_use = best_decode_kernel();
    while (in.read_end - in.read_next >= LINE_GLYPHS && reserve_output(output, LINE_BYTES)) {
        unsigned char *echo = reserve_console(DECODED_ECHO_LINE_MAX);
        std::size_t lines = std::min({
            static_cast<std::size_t>(in.read_end - in.read_next) / LINE_GLYPHS,
            static_cast<std::size_t>(out.write_end - out.write_next) / LINE_BYTES,
            static_cast<std::size_t>(console_out_end - echo) / DECODED_ECHO_LINE_MAX,
        });
        console_out_next = decode_kernel_in_use(in.read_next, lines, out.write_next, echo);
        in.read_next += lines * LINE_GLYPHS;
        out.write_next += lines * LINE_BYTES;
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
        // A group cut short by a failed read is not the end of the text:
        // completed with "?" it would give other bytes than the whole
        // group, so it is dropped and the output stays a true prefix.
        if (count == 0 || (count < GROUP_GLYPHS && read_failed(input)))
            return;
        if (decode_group(output, group) != 0 || count < GROUP_GLYPHS)
            return;
    }
}
