// The count of groups echoed on the current screen line: the front end
// resets it before a conversion, and both converters count in it, ending
// the screen line after every full one.
#pragma once

#include <cstdint>

#include "glyph_text.h"
#include "platform_io.h"

extern std::int16_t groups_on_line;

// Counts one echoed group and ends the screen line after a full one.
inline void count_echoed_group()
{
    if (++groups_on_line == GROUPS_PER_LINE) {
        print_text("\n");
        groups_on_line = 0;
    }
}
