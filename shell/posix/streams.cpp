// File and printer streams over POSIX descriptors: opening, closing, the
// raw transfers under the shared buffers (stream_buffers.cpp) and the
// checks of what file a stream is.

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "device_names.h"
#include "stream_table.h"

namespace {

constexpr const char *PRINTER_PATH = "/dev/lp0";

// Opens a file for reading, or one for writing, created when missing but
// not yet emptied.  A device is opened as it stands: it must exist, and is
// never created.
int open_descriptor(const char *path, bool for_writing, bool device)
{
    int flags = O_CLOEXEC | O_NOCTTY | (!for_writing ? O_RDONLY
                                        : device     ? O_WRONLY
                                                     : O_WRONLY | O_CREAT);
    int descriptor;
    do
        descriptor = open(path, flags, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0 || for_writing)
        return descriptor;
    // A directory opens for reading but holds no data to convert.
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

// A descriptor that another process left in non-blocking mode (standard
// input or output, shared with it) may have no data or no room for the
// moment: that is no failure, so wait until it is ready.  False when the
// wait itself fails.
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

// Standard input as the data of a run, checked as a file would be when it
// is opened: it must be open for reading and must not be a folder.  A
// standard input that was closed at start is held by a placeholder open
// only for writing, so it fails here too.
bool console_input_readable()
{
    int mode = fcntl(STDIN_FILENO, F_GETFL);
    struct stat status;
    return mode >= 0 && (mode & O_ACCMODE) != O_WRONLY && fstat(STDIN_FILENO, &status) == 0 &&
           !S_ISDIR(status.st_mode);
}

int descriptor_of(const stream_slot &slot)
{
    return static_cast<int>(slot.handle);
}

// One file, as far as the data of a run is concerned: one inode, or two
// device nodes of one block device (two inodes but one disk).  Character
// devices never count: writing one does not destroy what it reads; nor do
// sockets, whose two directions are apart (a socket as both standard
// input and standard output sends the echo to its peer, not back).
bool same_file(const struct stat &a, const struct stat &b)
{
    bool same_inode = a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    bool same_disk = S_ISBLK(a.st_mode) && S_ISBLK(b.st_mode) && a.st_rdev == b.st_rdev;
    return (same_inode || same_disk) && !S_ISCHR(a.st_mode) && !S_ISSOCK(a.st_mode);
}

// What an open stream reads or writes; the console stands for the given
// standard descriptor.  False for the printer, which never counts.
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

int open_stream(const char *name, const char *mode)
{
    bool for_writing = mode[0] == 'w';
    device_name device = device_of(name);
    if (device == CONSOLE_DEVICE)
        return for_writing || console_input_readable() ? CONSOLE_STREAM : 0;
    int stream = free_slot();
    if (stream == 0)
        return 0;
    // Reading the printer gives no data at all and needs no device.
    if (device == PRINTER_DEVICE && !for_writing)
        return hold_in_slot(stream, STREAM_EMPTY_READER, -1);
    bool printer = device == PRINTER_DEVICE;
    int descriptor = open_descriptor(printer ? PRINTER_PATH : name, for_writing, printer);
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
    int result = slot.handle >= 0 && close(descriptor_of(slot)) != 0 && errno != EINTR ? -1 : 0;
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
                                 : stat(name, &named_file) != 0)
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
    // Every byte of a disk holds data; a file only up to its end, and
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

