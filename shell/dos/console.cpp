// The console.  Output goes through one ordered buffer, handed to Display
// Output (02h) byte by byte.  Input from DOS 2 on is standard input (handle
// 0) behind one buffer that typed names and data share; DOS 1 has no
// handles, so typed names come through Keyboard Input with echo (01h) and
// data from the console through Direct Console Input without echo (07h).

#include <cstdarg>

#include "dos_files.h"
#include "dos_version.h"
#include "int21.h"

namespace {

unsigned char console_in[STREAM_BUFFER_SIZE + STREAM_BUFFER_SLACK];
unsigned char console_out[STREAM_BUFFER_SIZE + STREAM_BUFFER_SLACK];

// End of the bytes read from standard input; the console slot's read window
// stops earlier, at the first code 26, which ends the console's data.
unsigned char *console_in_end = console_in;

// DOS 1: the last typed line ended at a carriage return (Enter), so a line
// feed that comes next belongs to that line end.
bool after_carriage_return = false;

stream_slot &console_slot = stream_table[CONSOLE_STREAM];

constexpr unsigned char READ = 0x3F;
constexpr std::uint16_t STANDARD_INPUT = 0;

void set_console_window()
{
    unsigned char *stop = console_slot.read_next;
    while (stop < console_in_end && *stop != END_OF_TEXT)
        ++stop;
    console_slot.read_end = stop;
}

// Reads more of standard input once all buffered bytes are taken.  What was
// written to the console goes out first, so a prompt is on the screen before
// the program waits for its answer.
bool refill_console_input()
{
    flush_console();
    console_slot.read_next = console_in_end = console_in;
    console_slot.read_end = console_in;
    if (console_slot.read_failed)
        return false;
    dos_result got = dos_transfer(READ, STANDARD_INPUT, console_in, STREAM_BUFFER_SIZE);
    if (got.failed || got.value == 0) {
        console_slot.read_failed = got.failed;
        return false;
    }
    console_in_end = console_in + got.value;
    set_console_window();
    return true;
}

// DOS 1: one key of data, without echo.  A keyboard has no end but code 26.
int key_of_data()
{
    flush_console();
    unsigned char c = dos_key_without_echo();
    if (c == '\n' && after_carriage_return)
        c = dos_key_without_echo();
    after_carriage_return = false;
    return c == END_OF_TEXT ? END_OF_STREAM : c;
}

// DOS 1: a typed line, echoed by DOS as it is typed.  Enter gives a
// carriage return, which ends the line here (the keyboard gives no line
// feed); a line feed or code 26 ends it too.  A line grown longer than any
// name is refused as it stands, without waiting for its end, which never
// comes where the keys never end (DOSBox gives blanks for ever past the end
// of a redirected input).
long typed_line(char *line, std::size_t size)
{
    flush_console();
    long length = 0;
    while (static_cast<std::size_t>(length) < size) {
        unsigned char c = dos_key_with_echo();
        if (c == '\n' && after_carriage_return) {
            after_carriage_return = false;
            continue;
        }
        after_carriage_return = c == '\r';
        if (c == '\r' || c == '\n' || c == END_OF_TEXT)
            break;
        if (static_cast<std::size_t>(length) + 1 < size)
            line[length] = static_cast<char>(c);
        ++length;
    }
    std::size_t kept = static_cast<std::size_t>(length) + 1 < size ? length : size - 1;
    line[kept] = '\0';
    return length;
}

// Set once the console's text is to be dropped (discard_console).
bool console_discarded = false;

} // namespace

// The console needs no opening: its slot is ready before the program runs.
// Its write window stays empty so that every put_byte on it takes the slow
// path, which turns line feeds into CR LF.
stream_slot stream_table[STREAM_TABLE_SIZE] = {
    {},
    {console_in, console_in, nullptr, nullptr, console_in, 0, STREAM_CONSOLE, false, false},
};

unsigned char *console_out_next = console_out;
unsigned char *console_out_end = console_out + STREAM_BUFFER_SIZE;

// Display Output reports no failure, so neither does this, unless the
// text was discarded.
int flush_console()
{
    if (console_discarded) {
        console_out_next = console_out;
        return -1;
    }
    for (const unsigned char *next = console_out; next < console_out_next; ++next)
        dos_display(*next);
    console_out_next = console_out;
    return 0;
}

void discard_console()
{
    console_out_next = console_out;
    console_discarded = true;
}

int console_put_byte(int byte)
{
    unsigned char *room = reserve_console(2);
    if (byte == '\n')
        *room++ = '\r';
    *room++ = static_cast<unsigned char>(byte);
    console_out_next = room;
    return 0;
}

int console_get_byte_slow()
{
    if (dos_running == DOS_1)
        return key_of_data();
    if (console_slot.read_next < console_in_end) {
        // Stopped at code 26: it is consumed and the data ends here.
        ++console_slot.read_next;
        set_console_window();
        return END_OF_STREAM;
    }
    if (!refill_console_input())
        return END_OF_STREAM;
    return get_byte(CONSOLE_STREAM);
}

void print_text(const char *format, ...)
{
    va_list values;
    va_start(values, format);
    for (const char *next = format; *next; ++next) {
        int c = static_cast<unsigned char>(*next);
        if (c == '%' && next[1] == 'c') {
            ++next;
            c = va_arg(values, int) & 0xFF;
            if (c == 0)
                continue;
        }
        console_put_byte(c);
    }
    va_end(values);
}

long read_console_line(char *line, std::size_t size)
{
    if (dos_running == DOS_1)
        return typed_line(line, size);
    long length = 0;
    bool took_any = false;
    for (;;) {
        if (console_slot.read_next == console_in_end && !refill_console_input())
            break;
        unsigned char c = *console_slot.read_next++;
        took_any = true;
        if (c == '\n' || c == END_OF_TEXT)
            break;
        if (c == '\r')
            continue;
        if (static_cast<std::size_t>(length) + 1 < size)
            line[length] = static_cast<char>(c);
        ++length;
    }
    set_console_window();
    std::size_t kept = static_cast<std::size_t>(length) + 1 < size ? length : size - 1;
    line[kept] = '\0';
    return took_any ? length : -1;
}

// Nothing to prepare: DOS gives every program its standard handles.
void platform_start() {}
