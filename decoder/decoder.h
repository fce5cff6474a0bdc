// The converter of glyphbin: glyph text in, raw bytes out, the text echoed
// on the console.
#pragma once

#include "convert_lines.h"

// Reads input to its end and writes the bytes it carries to output, echoing
// every character; stops at the first write that fails.  A last group cut
// short by a failed read is dropped, so the output stays a true start of
// the bytes; one cut short by the end of the data is completed with "?".
void decode_stream(int input, int output);

// The decoder for the line loop: its groups, lines and kernels.
extern const line_codec decode_codec;

// The kernel decode_stream uses, set to the best one on first use when null.
extern line_kernel decode_kernel_in_use;
