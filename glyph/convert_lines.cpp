// The converters' loop over lines and groups.

#include <algorithm>
#include <cstring>

#include "convert_lines.h"
#include "glyph_echo.h"

namespace {

// The most bytes of a group, and of a screen line, in either direction.
constexpr std::size_t GROUP_MAX = GROUP_GLYPHS;
constexpr std::size_t LINE_MAX = LINE_GLYPHS;

// Converts up to the given lines of in through the kernel into the output
// and console windows, which have room for at least one; returns how many
// it converted.
std::size_t convert_in_windows(const line_codec &codec, const unsigned char *in, std::size_t lines,
                               int output)
{
    std::size_t room;
    unsigned char *out = output_window(output, codec.line_out, room);
    std::size_t echo_room;
    unsigned char *echo = console_window(codec.echo_line_max, echo_room);
    lines = std::min({lines, room / codec.line_out, echo_room / codec.echo_line_max});
    unsigned char *echo_end =
        kernel_in_use(codec.kernels)(in, lines, out, echo, console_line_end());
    commit_output(output, lines * codec.line_out);
    commit_console(static_cast<std::size_t>(echo_end - echo));
    return lines;
}

// Writes and echoes one converted group: false when the output refused it.
bool put_group(const line_codec &codec, const unsigned char *group, int output)
{
    unsigned char converted[GROUP_MAX];
    codec.convert_group(group, converted);
    std::size_t room;
    unsigned char *out = output_window(output, codec.group_out, room);
    if (out != nullptr) {
        std::memcpy(out, converted, codec.group_out);
        commit_output(output, codec.group_out);
        echo_characters(codec.echo_shows_output ? converted : group, GROUP_GLYPHS);
    } else if (codec.echo_shows_output) {
        // Without a window (the console, a printer) each glyph is shown
        // once it is out, so where both go to the console they alternate.
        for (std::size_t i = 0; i < codec.group_out; ++i) {
            if (write_output(output, converted + i, 1) != 1)
                return false;
            echo_characters(converted + i, 1);
        }
    } else {
        // The decoder's echo is its input, shown once the group's bytes
        // are out.
        if (write_output(output, converted, codec.group_out) != codec.group_out)
            return false;
        echo_characters(group, GROUP_GLYPHS);
    }
    count_echoed_group();
    return true;
}

// The groups of the last count bytes of the data.  A group cut short by a
// failed read is not the end of the data: completed it would not be the
// start of the right result, so it is dropped and the output stays a true
// prefix.  One cut short by the end of the data is completed with fill.
void put_last_groups(const line_codec &codec, const unsigned char *data, std::size_t count,
                     int input, int output)
{
    for (std::size_t at = 0; at < count; at += codec.group_in) {
        std::size_t take = std::min(codec.group_in, count - at);
        if (take < codec.group_in && read_failed(input))
            return;
        unsigned char group[GROUP_MAX];
        std::memset(group, codec.fill, sizeof group);
        std::memcpy(group, data + at, take);
        if (!put_group(codec, group, output))
            return;
    }
}

} // namespace

void convert_lines(const line_codec &codec, int input, int output)
{
    for (;;) {
        std::size_t room;
        if (groups_on_line == 0 && output_window(output, codec.line_out, room) != nullptr) {
            // Whole lines straight from the input window ...
            std::size_t ready;
            const unsigned char *in = input_window(input, ready);
            if (ready >= codec.line_in) {
                std::size_t lines = convert_in_windows(codec, in, ready / codec.line_in, output);
                consume_input(input, lines * codec.line_in);
                continue;
            }
            // ... and a line that the window's end cuts, gathered across
            // the next read, or the last bytes of the data.
            unsigned char line[LINE_MAX + WINDOW_READ_OVERSHOOT];
            std::size_t got = read_input(input, line, codec.line_in);
            if (got < codec.line_in) {
                put_last_groups(codec, line, got, input, output);
                return;
            }
            convert_in_windows(codec, line, 1, output);
            continue;
        }
        // An output without a window of its own, or a conversion that
        // starts within a screen line: one group at a time.
        unsigned char group[GROUP_MAX];
        std::memset(group, codec.fill, sizeof group);
        std::size_t count = read_input(input, group, codec.group_in);
        if (count == 0 || (count < codec.group_in && read_failed(input)))
            return;
        if (!put_group(codec, group, output) || count < codec.group_in)
            return;
    }
}
