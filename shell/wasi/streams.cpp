// File streams over the descriptors of the WASI C library: opening,
// closing, the raw transfers under the shared buffers (stream_buffers.cpp)
// and the checks of what file a stream is.
//
// A name is looked up in the preopened folder that holds it (preopens.h);
// one that no preopened folder holds fails to open, as a missing file does.
// WASI reports a file's device and inode, which name it as they do on
// POSIX; it has no printer.

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "device_names.h"
#include "preopens.h"
#include "wasi_files.h"

namespace {

// Opens a file for reading, or one for writing, created when missing but
// not yet emptied.  A folder opens for reading but holds no data to
// convert, so it fails here.
int open_descriptor(const char *name, bool for_writing)
{
    const char *rest;
    int folder = preopen_holding(name, &rest);
    if (folder < 0)
        return -1;
    int flags = for_writing ? O_WRONLY | O_CREAT : O_RDONLY;
    int descriptor;
    do
        descriptor = openat(folder, rest, flags, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0 || for_writing)
        return descriptor;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

int hold_in_slot(int stream, int kind, int descriptor)
{
    stream_table[stream].handle = descriptor;
    return fill_slot(stream, kind);
}

int descriptor_of(const stream_slot &slot)
{
    return static_cast<int>(slot.handle);
}

// A descriptor that the host left in non-blocking mode may have no data or
// no room for the moment: that is no failure, so wait until it is ready.
// False when the wait itself fails.
bool wait_until_ready(int descriptor, short events)
{
    pollfd entry{descriptor, events, 0};
    int ready;
    do
        ready = poll(&entry, 1, -1);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// Standard input as the data of a run, checked as a file would be when it
// is opened: it must be readable and must not be a folder.  WASI grants
// standard input the right to read whatever the host's descriptor allows,
// so a read of no bytes asks the host itself, consuming nothing.
bool console_input_readable()
{
    unsigned char probe[1];
    struct stat status;
    return read(STDIN_FILENO, probe, 0) == 0 && fstat(STDIN_FILENO, &status) == 0 &&
           !S_ISDIR(status.st_mode);
}

// One file, as far as the data of a run is concerned: one inode of one
// device.  Character devices never count: writing one does not destroy what
// it reads.  WASI shows a pipe and a socket as the same kind of file, so
// both count: a pipe that is both standard input and standard output would
// carry the echo back into the input.
bool same_file(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && !S_ISCHR(a.st_mode);
}

// What an open stream reads or writes; the console stands for the given
// standard descriptor.  False for a stream without a file (the printer's
// empty input), which never counts.
// What the name leads to, through the preopened folder that holds it.
bool identity_of_name(const char *name, struct stat &status)
{
    const char *rest;
    int folder = preopen_holding(name, &rest);
    return folder >= 0 && fstatat(folder, rest, &status, 0) == 0;
}

bool identity_of(int stream, int console_descriptor, struct stat &status)
{
    const stream_slot &slot = stream_table[stream];
    int descriptor = slot.kind == STREAM_CONSOLE ? console_descriptor : descriptor_of(slot);
    return descriptor >= 0 && fstat(descriptor, &status) == 0;
}

// True when standard output, known as echo_file, is the input's file or
// the output's (output 0: not yet opened; the console as the output is
// standard output itself, so it never counts).
bool echo_is_run_file(int input, int output, const struct stat &echo_file)
{
    struct stat run_file;
    return (identity_of(input, STDIN_FILENO, run_file) && same_file(run_file, echo_file)) ||
           (output != 0 && output != CONSOLE_STREAM &&
            identity_of(output, STDOUT_FILENO, run_file) && same_file(run_file, echo_file));
}

} // namespace

int write_all(int descriptor, const unsigned char *data, std::size_t count)
{
    while (count > 0) {
        ssize_t written = write(descriptor, data, count);
        if (written < 0) {
            if (errno == EINTR || (errno == EAGAIN && wait_until_ready(descriptor, POLLOUT)))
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
        if (errno != EINTR && !(errno == EAGAIN && wait_until_ready(descriptor, POLLIN)))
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

int open_stream(const char *name, const char *mode)
{
    bool for_writing = mode[0] == 'w';
    device_name device = device_of(name);
    if (device == CONSOLE_DEVICE)
        return for_writing || console_input_readable() ? CONSOLE_STREAM : 0;
    // There is no printer to write to; reading one gives no data at all and
    // needs no device.
    if (device == PRINTER_DEVICE && for_writing)
        return 0;
    int stream = free_slot();
    if (stream == 0)
        return 0;
    if (device == PRINTER_DEVICE)
        return hold_in_slot(stream, STREAM_EMPTY_READER, -1);
    int descriptor = open_descriptor(name, for_writing);
    if (descriptor < 0)
        return 0;
    return hold_in_slot(stream, for_writing ? STREAM_FILE_WRITER : STREAM_FILE_READER, descriptor);
}

int close_stream(int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind == STREAM_CONSOLE)
        return flush_console();
    if (flush_stream(stream) != 0)
        return -1;
    int result = slot.handle >= 0 && close(descriptor_of(slot)) != 0 ? -1 : 0;
    slot = stream_slot{};
    return result;
}

bool stream_is_file(int stream, const char *name)
{
    device_name device = device_of(name);
    // The console as the stream reads standard input and, named as the
    // output, writes standard output: either may be a file, and both may
    // be one pipe, which would then carry the echo back into the input.
    struct stat open_file, named_file;
    if (device == PRINTER_DEVICE || !identity_of(stream, STDIN_FILENO, open_file))
        return false;
    if (device == CONSOLE_DEVICE ? fstat(STDOUT_FILENO, &named_file) != 0
                                 : !identity_of_name(name, named_file))
        return false;
    return same_file(open_file, named_file);
}

bool streams_collide(int input, int output)
{
    struct stat input_file, output_file, echo_file;
    if (identity_of(input, STDIN_FILENO, input_file) &&
        identity_of(output, STDOUT_FILENO, output_file) && same_file(input_file, output_file))
        return true;
    return fstat(STDOUT_FILENO, &echo_file) == 0 && echo_is_run_file(input, output, echo_file);
}

bool console_overwrites(int input, int output)
{
    struct stat echo_file;
    if (fstat(STDOUT_FILENO, &echo_file) != 0 || !echo_is_run_file(input, output, echo_file))
        return false;
    // A disk holds data in every byte; a file only up to its end, and
    // nothing is overwritten where writes go to the end.
    if (S_ISBLK(echo_file.st_mode))
        return true;
    int mode = fcntl(STDOUT_FILENO, F_GETFL);
    off_t at = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    return S_ISREG(echo_file.st_mode) && mode >= 0 && (mode & O_APPEND) == 0 && at >= 0 &&
           at < echo_file.st_size;
}

int empty_stream(int stream)
{
    const stream_slot &slot = stream_table[stream];
    if (slot.kind != STREAM_FILE_WRITER)
        return 0;
    struct stat status;
    if (fstat(descriptor_of(slot), &status) != 0)
        return -1;
    // Only a regular file holds data to lose; pipes and devices take the
    // new data as they are.
    if (!S_ISREG(status.st_mode))
        return 0;
    int result;
    do
        result = ftruncate(descriptor_of(slot), 0);
    while (result != 0 && errno == EINTR);
    return result;
}
