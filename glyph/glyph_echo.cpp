// The echo count and the careful echo, one character at a time.

#include "glyph_echo.h"
#include "stream_windows.h"

std::int16_t groups_on_line = 0;

void echo_characters(const unsigned char *characters, std::size_t count)
{
    std::size_t room;
    unsigned char *start = console_window(2 * count, room);
    unsigned char *next = start;
    line_end end = console_line_end();
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char c = characters[i];
        if (c == '\n')
            next = store_line_end(next, end);
        else if (c != 0)
            *next++ = c;
    }
    commit_console(static_cast<std::size_t>(next - start));
}

void count_echoed_group()
{
    if (++groups_on_line == GROUPS_PER_LINE) {
        unsigned char line_feed = '\n';
        echo_characters(&line_feed, 1);
        groups_on_line = 0;
    }
}
