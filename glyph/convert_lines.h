// The one loop of both converters: whole screen lines go straight from the
// input window into the output and console windows through the converter's
// line kernel; the rest of the data, and every output without a window of
// its own (the console), take the careful path one group at a time.
#pragma once

#include <cstddef>

#include "line_kernels.h"

// What sets one converter apart from the other.
struct line_codec {
    // Bytes of a group, and of a screen line, in the input and the output.
    std::size_t group_in, group_out;
    std::size_t line_in, line_out;
    // The most echo bytes a line can take, its line end included.
    std::size_t echo_line_max;
    // What completes a last group cut short by the end of the data.
    unsigned char fill;
    // The echo shows the output (true) or the input (false) of a group.
    bool echo_shows_output;
    // One group of group_in bytes into group_out bytes.
    void (*convert_group)(const unsigned char *in, unsigned char *out);
    kernel_registry kernels;
};

// Reads input to its end and writes what it converts to output, echoing
// every group; stops at the first write that fails.  A last group cut
// short by a failed read is dropped, so the output stays a true start of
// the whole.  Called at the start of a screen line or where the last call
// left off.
void convert_lines(const line_codec &codec, int input, int output);
