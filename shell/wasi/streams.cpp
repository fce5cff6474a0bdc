// What WASI adds to the file streams over descriptors
// (descriptor_files.cpp): opening and looking up names, what standard
// input must be, and which files are one.
//
// A name is looked up in the preopened folder that holds it (preopens.h);
// one that no preopened folder holds fails to open, as a missing file does.
// WASI reports a file's device and inode, which name it as they do on
// POSIX; it has no printer.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "descriptor_files.h"
#include "preopens.h"

namespace {

// Opens a file for reading, or one for writing, created when missing but
// not yet emptied.
int open_descriptor(const char *name, bool for_writing)
{
    const char *rest;
    int folder = preopen_of_file(name, &rest);
    if (folder < 0)
        return -1;
    return open_descriptor_at(folder, rest, for_writing ? O_WRONLY | O_CREAT : O_RDONLY);
}

// What this layer knows of a file: enough to tell one file from another.
// WASI gives no device number of a device node.
struct wasi_identity {
    dev_t device;
    ino_t inode;
    mode_t type;
};

} // namespace

bool status_identity(const struct stat &status, file_identity &identity)
{
    wasi_identity known{status.st_dev, status.st_ino, status.st_mode};
    store_identity(known, identity);
    return true;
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

bool folder_holding(const char *name, int &folder, const char *&rest)
{
    folder = preopen_holding(name, &rest);
    return folder >= 0;
}

bool name_identity(const char *name, file_identity &identity)
{
    const char *rest;
    int folder = preopen_of_file(name, &rest);
    struct stat status;
    return folder >= 0 && fstatat(folder, rest, &status, 0) == 0 &&
           status_identity(status, identity);
}

// One file, as far as the data of a run is concerned: one inode of one
// device (through any path, hard link or symbolic link).  Character
// devices never count: writing one does not destroy what it reads.  WASI
// shows a pipe and a socket as the same kind of file, so both count: a pipe
// that is both standard input and standard output would carry the echo
// back into the input.
bool same_file(const file_identity &a, const file_identity &b)
{
    auto first = identity_record<wasi_identity>(a), second = identity_record<wasi_identity>(b);
    return first.device == second.device && first.inode == second.inode &&
           !S_ISCHR(first.type);
}
