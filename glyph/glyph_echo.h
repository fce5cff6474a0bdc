// The console echo of glyph text: every character the converters show, 16
// groups to a screen line.  The count of groups on the current screen line
// is shared: the front end resets it before a conversion and ends an
// unfinished line after one; the converters count in it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "glyph_text.h"

extern std::int16_t groups_on_line;

// Shows count characters as the console shows text: code 0 as nothing, a
// line feed as the console's line end, every other character as itself.
void echo_characters(const unsigned char *characters, std::size_t count);

// Counts one echoed group and ends the screen line after a full one.
void count_echoed_group();
