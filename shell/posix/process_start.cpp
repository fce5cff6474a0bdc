// The preparation of a POSIX process before the front end runs.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform_io.h"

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
