// glyphbin: the front end joined to the decoder.

#include "decoder.h"
#include "front_end.h"

const char banner_text[] = "GLYPHBIN " GLYPH_VERSION " - glyph text to binary file converter\n";
const char wildcard_message[] = "Wildcards not allowed in descriptor!\n";
const char usage_text[] = "Usage: glyphbin [input [output]]\n"
                          "Turns glyph text back into the bytes it was made from.\n";

void convert_streams(int input, int output)
{
    decode_stream(input, output);
}
