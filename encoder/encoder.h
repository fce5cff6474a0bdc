// The converter of binglyph: raw bytes in, glyph text out and on the
// console.
#pragma once

#include "convert_lines.h"

// Reads input to its end and writes its glyph text to output, echoing every
// glyph; stops at the first write that fails.  A last group cut short by a
// failed read is dropped, so the output stays a true start of the text; one
// of one or two bytes at the end of the data is completed with zero bytes.
void encode_stream(int input, int output);

// The encoder for the line loop: its groups, lines and kernels.
extern const line_codec encode_codec;

// The kernel encode_stream uses, set to the best one on first use when null.
extern line_kernel encode_kernel_in_use;
