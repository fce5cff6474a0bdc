// The console's Win32 side: the standard handles, taken in pieces where
// they are console windows, typed names made UTF-8, and the preparation of
// the process.

#include "file_publishing.h"
#include "stream_table.h"

namespace {

// A console window takes each read and write in pieces of at most this
// size; files and pipes take whole buffers.
constexpr std::size_t CONSOLE_WINDOW_PIECE = 16384;

std::size_t piece_for(HANDLE handle, std::size_t count)
{
    if (count > CONSOLE_WINDOW_PIECE && GetFileType(handle) == FILE_TYPE_CHAR)
        return CONSOLE_WINDOW_PIECE;
    return count;
}

// Writes to a standard handle, in pieces where it is a console window.
int write_standard(HANDLE handle, const unsigned char *data, std::size_t count)
{
    for (std::size_t at = 0; at < count;) {
        std::size_t piece = piece_for(handle, count - at);
        if (write_all(handle, data + at, piece) != 0)
            return -1;
        at += piece;
    }
    return 0;
}

// The standard handle that the console's text goes to, unless a program
// keeps standard output for its data.
DWORD console_handle = STD_OUTPUT_HANDLE;

} // namespace

void console_to_standard_error()
{
    console_handle = STD_ERROR_HANDLE;
}

long read_console_input(unsigned char *data, std::size_t count)
{
    HANDLE input = handle_of(stream_table[CONSOLE_STREAM]);
    return read_some(input, data, piece_for(input, count));
}

int write_console_output(const unsigned char *data, std::size_t count)
{
    return write_standard(GetStdHandle(console_handle), data, count);
}

int write_console_error(const unsigned char *data, std::size_t count)
{
    return write_standard(GetStdHandle(STD_ERROR_HANDLE), data, count);
}

long read_console_line(char *line, std::size_t size)
{
    long length = read_buffered_line(line, size);
    // A name typed at a console comes in its code page; the programs keep
    // names as UTF-8.  A line cut short is refused as it stands.
    if (length < 0 || static_cast<std::size_t>(length) >= size)
        return length;
    length = typed_line_as_utf8(line, length, size);
    // A line of more UTF-16 units than a Windows path may hold does not
    // fit either, however few bytes it takes.
    if (static_cast<std::size_t>(length) < size && utf16_units(line) > NAME_UNITS)
        return static_cast<long>(size);
    return length;
}

void platform_start()
{
    stream_table[CONSOLE_STREAM].handle =
        reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
    // A drive without its medium fails the open instead of asking the user
    // in a window.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}
