// The console's DOS side.  From DOS 2 on, output is standard output
// (handle 1), written a whole buffer per call (standard error, handle 2, is
// written the same way), and input is standard input (handle 0).  DOS 1
// has no handles: output goes to Display Output (02h) byte by byte, typed
// names come through Keyboard Input with echo (01h) and data from the
// console through Direct Console Input without echo (07h).

#include "dos_files.h"
#include "dos_version.h"
#include "file_publishing.h"
#include "int21.h"

namespace {

// DOS 1: the last typed line ended at a carriage return (Enter), so a line
// feed that comes next belongs to that line end.
bool after_carriage_return = false;

constexpr unsigned char BACKSPACE = 8;

constexpr unsigned char READ = 0x3F, WRITE = 0x40;
constexpr std::uint16_t STANDARD_INPUT = 0, STANDARD_OUTPUT = 1, STANDARD_ERROR = 2;

// DOS 2 and later: standard input from NUL, which ends at once as an empty
// file does, whatever the device gives (DOSBox's gives zeros without end).
bool standard_input_is_null = false;

// DOS 2 and later: standard output redirected to a file, and where the
// file would end had it taken every byte written to it: the place it stood
// at the start, moved on by every write.
bool standard_output_is_file = false;
std::uint32_t standard_output_end = 0;

// Where the console's text goes: standard output, or standard error once
// a program keeps standard output for its data (DOS 2 and later; DOS 1
// has only the screen).
std::uint16_t console_handle = STANDARD_OUTPUT;

// A write that takes fewer bytes than it was given (a full disk behind a
// redirection) has failed.
int write_handle(std::uint16_t handle, const unsigned char *data, std::size_t count)
{
    dos_result wrote = dos_transfer(WRITE, handle, data, static_cast<std::uint16_t>(count));
    return !wrote.failed && wrote.value == count ? 0 : -1;
}

} // namespace

// DOS 1: a typed line, echoed by DOS as it is typed but not edited, so
// Backspace is taken here.  Enter gives a carriage return, which ends the
// line here (the keyboard gives no line feed); a line feed or code 26 ends
// it too.  A line grown longer than any name is refused as it stands,
// without waiting for its end, which never comes where the keys never end
// (DOSBox gives blanks for ever past the end of a redirected input).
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
        // Backspace takes back the last character: its echo moved the
        // cursor back onto it, and a blank wipes it out.
        if (c == BACKSPACE) {
            if (length > 0) {
                --length;
                dos_display(' ');
                dos_display(BACKSPACE);
            }
            continue;
        }
        if (static_cast<std::size_t>(length) + 1 < size)
            line[length] = static_cast<char>(c);
        ++length;
    }
    std::size_t kept = static_cast<std::size_t>(length) + 1 < size ? length : size - 1;
    line[kept] = '\0';
    return length;
}

// DOS 1 has no handles to look up: its console is the keyboard and the
// screen.
void key_console_start() {}

// From DOS 2 on, Get Device Information tells where the standard handles
// lead.
void handle_console_start()
{
    standard_input_is_null = handle_is_null_device(STANDARD_INPUT);
    standard_output_is_file = handle_is_file(STANDARD_OUTPUT) &&
                              dos_seek(STANDARD_OUTPUT, SEEK_FROM_HERE, &standard_output_end);
}

// DOS 1 gives data one key at a time, without echo; a keyboard has no end
// but code 26, which the shared console sees in the key as in any input.
long key_console_input(unsigned char *data, std::size_t)
{
    unsigned char c = dos_key_without_echo();
    if (c == '\n' && after_carriage_return)
        c = dos_key_without_echo();
    after_carriage_return = false;
    data[0] = c;
    return 1;
}

long handle_console_input(unsigned char *data, std::size_t count)
{
    if (standard_input_is_null)
        return 0;
    dos_result got = dos_transfer(READ, STANDARD_INPUT, data, static_cast<std::uint16_t>(count));
    return got.failed ? -1 : static_cast<long>(got.value);
}

// DOS 1 has no handles, only the screen, and its Display Output reports no
// failure, so neither does the DOS 1 path.
int display_console_output(const unsigned char *data, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        dos_display(data[i]);
    return 0;
}

void console_to_standard_error()
{
    console_handle = STANDARD_ERROR;
    standard_output_is_file = false;
}

int handle_console_output(const unsigned char *data, std::size_t count)
{
    if (write_handle(console_handle, data, count) != 0)
        return -1;
    standard_output_end += count;
    return 0;
}

int handle_console_error(const unsigned char *data, std::size_t count)
{
    return write_handle(STANDARD_ERROR, data, count);
}

bool console_output_kept()
{
    return !standard_output_is_file || handle_holds(STANDARD_OUTPUT, standard_output_end);
}

long read_console_input(unsigned char *data, std::size_t count)
{
    return dos_services->read_console_input(data, count);
}

int write_console_output(const unsigned char *data, std::size_t count)
{
    return dos_services->write_console_output(data, count);
}

int write_console_error(const unsigned char *data, std::size_t count)
{
    return dos_services->write_console_error(data, count);
}

long read_console_line(char *line, std::size_t size)
{
    return dos_services->read_console_line(line, size);
}

// DOS gives every program its standard handles; the set of the running DOS
// looks up what it needs of them.
void platform_start()
{
    dos_services->start_console();
}
