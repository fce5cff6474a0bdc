// The converter of binglyph: raw bytes in, glyph text out and on the
// console.
#pragma once

// Reads input to its end and writes its glyph text to output, echoing every
// glyph; stops at the first write that fails.  A last group cut short by a
// failed read is dropped, so the output stays a true start of the text.
void encode_stream(int input, int output);

// Writes and echoes the four glyphs of one group of three bytes: 0, or -1
// when the output refused a glyph.
int encode_group(int output, const unsigned char *group);
