// File and printer streams over POSIX descriptors: opening, closing, the
// raw transfers under the shared buffers (stream_buffers.cpp) and the
// checks of what file a stream is.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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

int descriptor_of(const stream_slot &slot)
{
    return static_cast<int>(slot.handle);
}

// Keeps an opened descriptor in the stream's slot: the given kind, or
// STREAM_FREE when the open failed.
stream_kind hold_descriptor(int stream, int descriptor, stream_kind kind)
{
    stream_table[stream].handle = descriptor;
    return descriptor >= 0 ? kind : STREAM_FREE;
}

// What this layer knows of a file: enough to tell one file from another.
struct posix_identity {
    dev_t device;
    ino_t inode;
    dev_t disk;  // the device a device node stands for
    mode_t type;
};
static_assert(sizeof(posix_identity) <= FILE_IDENTITY_SIZE);

bool identity_from_status(int result, const struct stat &status, file_identity &identity)
{
    if (result != 0)
        return false;
    posix_identity known{status.st_dev, status.st_ino, status.st_rdev, status.st_mode};
    std::memcpy(identity.bytes, &known, sizeof known);
    return true;
}

posix_identity posix_identity_of(const file_identity &identity)
{
    posix_identity known;
    std::memcpy(&known, identity.bytes, sizeof known);
    return known;
}

bool descriptor_identity(int descriptor, file_identity &identity)
{
    struct stat status;
    return identity_from_status(fstat(descriptor, &status), status, identity);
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

// Standard input as the data of a run, checked as a file would be when it
// is opened: it must be open for reading and must not be a folder.  A
// standard input that was closed at start is held by a placeholder open
// only for writing, so it fails here too.
bool standard_input_readable()
{
    int mode = fcntl(STDIN_FILENO, F_GETFL);
    struct stat status;
    return mode >= 0 && (mode & O_ACCMODE) != O_WRONLY && fstat(STDIN_FILENO, &status) == 0 &&
           !S_ISDIR(status.st_mode);
}

stream_kind open_input_file(int stream, const char *name)
{
    return hold_descriptor(stream, open_descriptor(name, false, false), STREAM_FILE_READER);
}

stream_kind open_output_file(int stream, const char *name)
{
    return hold_descriptor(stream, open_descriptor(name, true, false), STREAM_FILE_WRITER);
}

stream_kind open_printer(int stream)
{
    return hold_descriptor(stream, open_descriptor(PRINTER_PATH, true, true), STREAM_FILE_WRITER);
}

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

bool name_identity(const char *name, file_identity &identity)
{
    struct stat status;
    return identity_from_status(stat(name, &status), status, identity);
}

// One file, as far as the data of a run is concerned: one inode (through
// any path, hard link or symbolic link), or two device nodes of one block
// device (two inodes but one disk).  Character devices never count: writing
// one does not destroy what it reads; nor do sockets, whose two directions
// are apart (a socket as both standard input and standard output sends the
// echo to its peer, not back).
bool same_file(const file_identity &a, const file_identity &b)
{
    posix_identity first = posix_identity_of(a), second = posix_identity_of(b);
    bool same_inode = first.device == second.device && first.inode == second.inode;
    bool same_disk = S_ISBLK(first.type) && S_ISBLK(second.type) && first.disk == second.disk;
    return (same_inode || same_disk) && !S_ISCHR(first.type) && !S_ISSOCK(first.type);
}

bool standard_output_writes_over_data()
{
    struct stat status;
    if (fstat(STDOUT_FILENO, &status) != 0)
        return false;
    // Every byte of a disk holds data; a file only up to its end, and
    // nothing is overwritten where writes go to the end.
    if (S_ISBLK(status.st_mode))
        return true;
    int mode = fcntl(STDOUT_FILENO, F_GETFL);
    off_t at = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    return S_ISREG(status.st_mode) && mode >= 0 && (mode & O_APPEND) == 0 && at >= 0 &&
           at < status.st_size;
}
