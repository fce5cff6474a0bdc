// Bytes to glyph text.  Whole screen lines go straight from the input
// buffer into the output and console buffers through the fastest line
// kernel of the CPU; the rest of the data, and every output without a
// buffer of its own (the console), take the careful path one byte and one
// glyph at a time.

#include <algorithm>

#include "echo_count.h"
#include "encode_lines.h"
#include "encoder.h"

encode_lines_kernel encode_kernel_in_use = nullptr;

namespace {

// Encodes as many whole screen lines as the input buffer holds.  Called at
// the start of a screen line only.
void encode_lines(int input, int output)
{
    stream_slot &in = stream_table[input];
    stream_slot &out = stream_table[output];
    if (encode_kernel_in_use == nullptr)
        encode_kernel_in_use = best_encode_kernel();
    while (in.read_end - in.read_next >= LINE_BYTES && reserve_output(output, LINE_GLYPHS)) {
        unsigned char *echo = reserve_console(ENCODED_ECHO_LINE);
        std::size_t lines = std::min({
            static_cast<std::size_t>(in.read_end - in.read_next) / LINE_BYTES,
            static_cast<std::size_t>(out.write_end - out.write_next) / LINE_GLYPHS,
            static_cast<std::size_t>(console_out_end - echo) / ENCODED_ECHO_LINE,
        });
        encode_kernel_in_use(in.read_next, lines, out.write_next, echo);
        in.read_next += lines * LINE_BYTES;
        out.write_next += lines * LINE_GLYPHS;
        console_out_next = echo + lines * ENCODED_ECHO_LINE;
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
        // A group cut short by a failed read is not the end of the data:
        // completed with zero bytes it would not be the start of the right
        // text, so it is dropped and the output stays a true prefix.
        if (count == 0 || (count < GROUP_BYTES && read_failed(input)))
            return;
        if (encode_group(output, group) != 0 || count < GROUP_BYTES)
            return;
    }
}
