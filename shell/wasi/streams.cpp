// File streams over the descriptors of the WASI C library: opening and
// closing files, the raw transfers under the shared buffers
// (stream_buffers.cpp) and what file a stream is, for the shared checks
// (same_file_checks.cpp).
//
// A name is looked up in the preopened folder that holds it (preopens.h);
// one that no preopened folder holds fails to open, as a missing file does.
// WASI reports a file's device and inode, which name it as they do on
// POSIX; it has no printer.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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

stream_kind hold_descriptor(int stream, int descriptor, stream_kind kind)
{
    stream_table[stream].handle = descriptor;
    return descriptor >= 0 ? kind : STREAM_FREE;
}

int descriptor_of(const stream_slot &slot)
{
    return static_cast<int>(slot.handle);
}

// What this layer knows of a file: enough to tell one file from another.
// WASI gives no device number of a device node.
struct wasi_identity {
    dev_t device;
    ino_t inode;
    mode_t type;
};
static_assert(sizeof(wasi_identity) <= FILE_IDENTITY_SIZE);

bool identity_from_status(int result, const struct stat &status, file_identity &identity)
{
    if (result != 0)
        return false;
    wasi_identity known{status.st_dev, status.st_ino, status.st_mode};
    std::memcpy(identity.bytes, &known, sizeof known);
    return true;
}

wasi_identity wasi_identity_of(const file_identity &identity)
{
    wasi_identity known;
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

// Standard input must be readable and must not be a folder.  WASI grants
// standard input the right to read whatever the host's descriptor allows,
// so a read of no bytes asks the host itself, consuming nothing.
bool standard_input_readable()
{
    unsigned char probe[1];
    struct stat status;
    return read(STDIN_FILENO, probe, 0) == 0 && fstat(STDIN_FILENO, &status) == 0 &&
           !S_ISDIR(status.st_mode);
}

stream_kind open_input_file(int stream, const char *name)
{
    return hold_descriptor(stream, open_descriptor(name, false), STREAM_FILE_READER);
}

stream_kind open_output_file(int stream, const char *name)
{
    return hold_descriptor(stream, open_descriptor(name, true), STREAM_FILE_WRITER);
}

// There is no printer to write to.
stream_kind open_printer(int)
{
    return STREAM_FREE;
}

bool release_file(int stream)
{
    return close(descriptor_of(stream_table[stream])) == 0;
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
    const char *rest;
    int folder = preopen_holding(name, &rest);
    struct stat status;
    return folder >= 0 && identity_from_status(fstatat(folder, rest, &status, 0), status, identity);
}

// One file, as far as the data of a run is concerned: one inode of one
// device (through any path, hard link or symbolic link).  Character
// devices never count: writing one does not destroy what it reads.  WASI
// shows a pipe and a socket as the same kind of file, so both count: a pipe
// that is both standard input and standard output would carry the echo
// back into the input.
bool same_file(const file_identity &a, const file_identity &b)
{
    wasi_identity first = wasi_identity_of(a), second = wasi_identity_of(b);
    return first.device == second.device && first.inode == second.inode &&
           !S_ISCHR(first.type);
}

bool standard_output_writes_over_data()
{
    struct stat status;
    if (fstat(STDOUT_FILENO, &status) != 0)
        return false;
    // A disk holds data in every byte; a file only up to its end, and
    // nothing is overwritten where writes go to the end.
    if (S_ISBLK(status.st_mode))
        return true;
    int mode = fcntl(STDOUT_FILENO, F_GETFL);
    off_t at = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    return S_ISREG(status.st_mode) && mode >= 0 && (mode & O_APPEND) == 0 && at >= 0 &&
           at < status.st_size;
}
