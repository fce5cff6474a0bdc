// The console's POSIX side: standard input and output as descriptors 0 and
// 1, and the preparation of the process.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "stream_table.h"

long read_console_input(unsigned char *data, std::size_t count)
{
    return read_some(STDIN_FILENO, data, count);
}

int write_console_output(const unsigned char *data, std::size_t count)
{
    return write_all(STDOUT_FILENO, data, count);
}

long read_console_line(char *line, std::size_t size)
{
    return read_buffered_line(line, size);
}

// Standard descriptors that are closed are held by placeholders that fail
// every transfer, so that no file opened later can take their place; a
// vanished reader of standard output, or a write past the file size limit,
// becomes a failed write instead of a signal that kills the run half-way.
void platform_start()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor)
        if (fcntl(descriptor, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    signal(SIGPIPE, SIG_IGN);
    // A write past the process's file size limit then fails like a write to
    // a full disk, and is reported as such.
    signal(SIGXFSZ, SIG_IGN);
}
