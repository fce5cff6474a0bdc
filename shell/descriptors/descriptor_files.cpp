// File streams over the C library's descriptors, as far as they are the
// same wherever files are reached that way: the raw transfers under the
// shared buffers (stream_buffers.cpp), emptying and releasing a file, and
// the identities of open files for the shared checks (same_file_checks.cpp).
// How a name is opened or looked up, and what makes two files one, is each
// layer's own.

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "descriptor_files.h"

namespace {

// A descriptor that another process or the host left in non-blocking mode
// (standard input or output, shared with it) may have no data or no room
// for the moment: that is no failure, so wait until it is ready.  False
// when the wait itself fails.
bool wait_until_ready(int descriptor, short events)
{
    pollfd entry{descriptor, events, 0};
    int ready;
    do
        ready = poll(&entry, 1, -1);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool would_block(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

stream_kind hold_descriptor(int stream, int descriptor, stream_kind kind)
{
    stream_table[stream].handle = descriptor;
    return descriptor >= 0 ? kind : STREAM_FREE;
}

int open_descriptor_at(int folder, const char *path, int flags)
{
    int descriptor;
    do
        descriptor = openat(folder, path, flags, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0 || (flags & O_ACCMODE) != O_RDONLY)
        return descriptor;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

bool descriptor_identity(int descriptor, file_identity &identity)
{
    struct stat status;
    return fstat(descriptor, &status) == 0 && status_identity(status, identity);
}

int write_all(int descriptor, const unsigned char *data, std::size_t count)
{
    while (count > 0) {
        ssize_t written = write(descriptor, data, count);
        if (written < 0) {
            if (errno == EINTR || (would_block(errno) && wait_until_ready(descriptor, POLLOUT)))
                continue;
            return -1;
        }
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

long read_some(int descriptor, unsigned char *data, std::size_t count)
{
    for (;;) {
        ssize_t got = read(descriptor, data, count);
        if (got >= 0)
            return got;
        if (errno != EINTR && !(would_block(errno) && wait_until_ready(descriptor, POLLIN)))
            return got;
    }
}

long read_stream_data(int stream, unsigned char *data, std::size_t count)
{
    return read_some(descriptor_of(stream_table[stream]), data, count);
}

long write_stream_data(int stream, const unsigned char *data, std::size_t count)
{
    if (write_all(descriptor_of(stream_table[stream]), data, count) != 0)
        return -1;
    return static_cast<long>(count);
}

// A close that a signal interrupts has still given up the descriptor, and
// the data went out with the writes before it.
bool release_file(int stream)
{
    return close(descriptor_of(stream_table[stream])) == 0 || errno == EINTR;
}

int empty_file(int stream)
{
    int descriptor = descriptor_of(stream_table[stream]);
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        return -1;
    // Only a regular file holds data to lose; pipes and devices take the
    // new data as they are.
    if (!S_ISREG(status.st_mode))
        return 0;
    int result;
    do
        result = ftruncate(descriptor, 0);
    while (result != 0 && errno == EINTR);
    return result;
}

bool stream_identity(int stream, file_identity &identity)
{
    return descriptor_identity(descriptor_of(stream_table[stream]), identity);
}

bool standard_input_identity(file_identity &identity)
{
    return descriptor_identity(STDIN_FILENO, identity);
}

bool standard_output_identity(file_identity &identity)
{
    return descriptor_identity(STDOUT_FILENO, identity);
}

bool standard_error_identity(file_identity &identity)
{
    return descriptor_identity(STDERR_FILENO, identity);
}
