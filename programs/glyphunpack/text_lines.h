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

// The same for a text handed over in pieces: start_text, then take_text
// for each piece in order, then end_text for the line the last piece left
// open.  A line may run across pieces.
void start_text();
void take_text(const unsigned char *bytes, std::size_t count);
void end_text();

// ---- Supplied by the reader of the blocks (block_reader.cpp) ----

// Takes a parsed line: false when it is no line of a block.
bool take_line(const packed_line &line);

// ---- Supplied by the program ----

// Sees every line that is not empty, for the hints of a text without a
// block.
void note_hints(const unsigned char *text, std::size_t count);
