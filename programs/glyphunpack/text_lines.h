// The lines of any text as glyphunpack takes them: each of CR LF, LF or a
// lone CR ends one, blanks at its end are dropped, empty lines skipped, and
// a line that a mail client broke at a blank is tried joined again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "block_lines.h"

// The number of the line of the text being taken, counted from 1.
extern std::uint64_t text_line;

// Reads the text to its end, giving every line to note_hints and, parsed,
// to take_line.
void read_text(int input);

// ---- Supplied by the program ----

// Takes a parsed line: false when it is no line of a block.
bool take_line(const packed_line &line);

// Sees every line that is not empty, for the hints of a text without a
// block.
void note_hints(const unsigned char *text, std::size_t count);
