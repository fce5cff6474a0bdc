// binglyph: the front end joined to the encoder.

#include "encoder.h"
#include "front_end.h"

const char banner_text[] = "BINGLYPH " GLYPH_VERSION " - binary file to glyph text converter\n";
const char wildcard_message[] = "Wild cards not allowed in descriptor!\n";
const char usage_text[] = "Usage: binglyph [input [output]]\n"
                          "Turns any file into glyph text, printable characters from ? to ~.\n";

void convert_streams(int input, int output)
{
    encode_stream(input, output);
}
