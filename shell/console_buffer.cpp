// The console: standard input and standard output, each behind one buffer
// that every caller shares, so typed names and converted data come from the
// same input and all output appears in the order it was produced.  The
// output goes to standard error, or nowhere, where the front end says so.

#include <cstdarg>
#include <cstring>

#include "stream_layer.h"

namespace {

// Standard input carries little but typed names; the echo goes through the
// output, which has a full buffer.
alignas(STREAM_BUFFER_ALIGNMENT) unsigned char
    console_in[SPARE_BUFFER_SIZE + STREAM_BUFFER_SLACK];
alignas(STREAM_BUFFER_ALIGNMENT) unsigned char
    console_out[STREAM_BUFFER_SIZE + STREAM_BUFFER_SLACK];

// End of the bytes read from standard input; the console slot's read window
// stops earlier, at the first code 26, which ends the console's data.
unsigned char *console_in_end = console_in;

bool console_out_failed = false;

// Every line feed shows as CR LF, as the consoles of DOS and Windows need
// and terminals show alike.
constexpr line_end CONSOLE_LINE_END = {{'\r', '\n'}, 2};

// Chosen by the front end before the console shows anything that could
// land in a file of the run.
console_channel console_goes_to = TO_STANDARD_OUTPUT;

int write_console_text(const unsigned char *data, std::size_t count)
{
    if (console_goes_to == TO_NOWHERE)
        return 0;
    return console_goes_to == TO_STANDARD_ERROR ? write_console_error(data, count)
                                                : write_console_output(data, count);
}

stream_slot &console_slot = stream_table[CONSOLE_STREAM];

void set_console_window()
{
    std::size_t left = static_cast<std::size_t>(console_in_end - console_slot.read_next);
    void *stop = std::memchr(console_slot.read_next, END_OF_TEXT, left);
    console_slot.read_end = stop ? static_cast<unsigned char *>(stop) : console_in_end;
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
    long got = read_console_input(console_in, SPARE_BUFFER_SIZE);
    if (got <= 0) {
        console_slot.read_failed = got < 0;
        return false;
    }
    console_in_end = console_in + got;
    set_console_window();
    return true;
}

} // namespace

// The console needs no opening: its slot is ready before the program runs
// (a platform that names standard input by a handle of its own sets it in
// platform_start).  Its write window stays empty so that every put_byte on
// it takes the slow path, which turns line feeds into CR LF.
stream_slot stream_table[STREAM_TABLE_SIZE] = {
    {},
    {console_in, console_in, nullptr, nullptr, console_in, 0, STREAM_CONSOLE, false, false},
};

unsigned char *console_out_next = console_out;
unsigned char *console_out_end = console_out + STREAM_BUFFER_SIZE;

int flush_console()
{
    std::size_t count = static_cast<std::size_t>(console_out_next - console_out);
    console_out_next = console_out;
    if (console_out_failed)
        return -1;
    if (count > 0 && write_console_text(console_out, count) != 0) {
        console_out_failed = true;
        return -1;
    }
    return 0;
}

void set_console_channel(console_channel channel)
{
    console_goes_to = channel;
}

bool console_write_failed()
{
    return console_out_failed;
}

int console_put_byte(int byte)
{
    unsigned char *room = reserve_console(2);
    if (byte == '\n')
        room = store_line_end(room, CONSOLE_LINE_END);
    else
        *room++ = static_cast<unsigned char>(byte);
    console_out_next = room;
    return console_out_failed ? -1 : 0;
}

line_end console_line_end()
{
    return CONSOLE_LINE_END;
}

unsigned char *console_window(std::size_t count, std::size_t &room)
{
    unsigned char *start = reserve_console(count);
    room = static_cast<std::size_t>(console_out_end - start);
    return start;
}

void commit_console(std::size_t count)
{
    console_out_next += count;
}

int console_get_byte_slow()
{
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

long read_buffered_line(char *line, std::size_t size)
{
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
