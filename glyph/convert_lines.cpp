// The converters' loop over lines and groups.

#include <algorithm>
#include <cstring>

#include "convert_lines.h"
#include "glyph_echo.h"

namespace {

// The most bytes of a group in either direction.
constexpr std::size_t GROUP_MAX = GROUP_GLYPHS;

// Converts as many whole screen lines as the input window holds.  Called at
// the start of a screen line only.
void convert_whole_lines(const line_codec &codec, int input, int output)
{
    line_kernel kernel = kernel_in_use(codec.kernels);
    line_end end = console_line_end();
    for (;;) {
        std::size_t ready;
        const unsigned char *in = input_window(input, ready);
        if (ready < codec.line_in)
            return;
        std::size_t room;
        unsigned char *out = output_window(output, codec.line_out, room);
        if (out == nullptr)
            return;
        std::size_t echo_room;
        unsigned char *echo = console_window(codec.echo_line_max, echo_room);
        std::size_t lines = std::min({ready / codec.line_in, room / codec.line_out,
                                      echo_room / codec.echo_line_max});
        unsigned char *echo_end = kernel(in, lines, out, echo, end);
        consume_input(input, lines * codec.line_in);
        commit_output(output, lines * codec.line_out);
        commit_console(static_cast<std::size_t>(echo_end - echo));
    }
}

} // namespace

void convert_lines(const line_codec &codec, int input, int output)
{
    for (;;) {
        if (groups_on_line == 0)
            convert_whole_lines(codec, input, output);
        unsigned char group[GROUP_MAX];
        std::memset(group, codec.fill, sizeof group);
        std::size_t count = read_input(input, group, codec.group_in);
        // A group cut short by a failed read is not the end of the data:
        // completed it would not be the start of the right result, so it
        // is dropped and the output stays a true prefix.
        if (count == 0 || (count < codec.group_in && read_failed(input)))
            return;
        unsigned char converted[GROUP_MAX];
        codec.convert_group(group, converted);
        const unsigned char *shown = codec.echo_shows_output ? converted : group;
        std::size_t room;
        unsigned char *out = output_window(output, codec.group_out, room);
        if (out != nullptr) {
            std::memcpy(out, converted, codec.group_out);
            commit_output(output, codec.group_out);
            echo_characters(shown, GROUP_GLYPHS);
        } else if (codec.echo_shows_output) {
            // Without a window (the console, a printer) each glyph is
            // shown once it is out, so where both go to the console they
            // alternate.
            for (std::size_t i = 0; i < codec.group_out; ++i) {
                if (write_output(output, converted + i, 1) != 1)
                    return;
                echo_characters(converted + i, 1);
            }
        } else {
            // The decoder's echo is its input, shown once the group's
            // bytes are out.
            if (write_output(output, converted, codec.group_out) != codec.group_out)
                return;
            echo_characters(group, GROUP_GLYPHS);
        }
        count_echoed_group();
        if (count < codec.group_in)
            return;
    }
}
