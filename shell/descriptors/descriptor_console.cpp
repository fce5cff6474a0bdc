// The console over descriptors 0, 1 and 2, under the shared console buffer
// (console_buffer.cpp), for the layers that reach files through the C
// library's descriptors.

#include <unistd.h>

#include "descriptor_files.h"
#include "file_publishing.h"

namespace {

// Standard output, unless a program keeps it for its data.
int console_descriptor = STDOUT_FILENO;

} // namespace

void console_to_standard_error()
{
    console_descriptor = STDERR_FILENO;
}

long read_console_input(unsigned char *data, std::size_t count)
{
    return read_some(STDIN_FILENO, data, count);
}

int write_console_output(const unsigned char *data, std::size_t count)
{
    return write_all(console_descriptor, data, count);
}

int write_console_error(const unsigned char *data, std::size_t count)
{
    return write_all(STDERR_FILENO, data, count);
}

long read_console_line(char *line, std::size_t size)
{
    return read_buffered_line(line, size);
}
