// The converter of glyphbin: glyph text in, raw bytes out, the text echoed
// on the console.
#pragma once

// Reads input to its end and writes the bytes it carries to output, echoing
// every character; stops at the first write that fails.  A last group cut
// short by a failed read is dropped, so the output stays a true start of
// the bytes.
void decode_stream(int input, int output);

// Writes the three bytes of one group of four characters and echoes the
// characters: 0, or -1 when the output refused a byte.
int decode_group(int output, const unsigned char *group);
