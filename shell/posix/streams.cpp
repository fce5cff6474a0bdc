// What POSIX adds to the file streams over descriptors
// (descriptor_files.cpp): opening names and the printer's device, what
// standard input must be, and which files are one.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "descriptor_files.h"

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
    return open_descriptor_at(AT_FDCWD, path, flags);
}

// What this layer knows of a file: enough to tell one file from another.
struct posix_identity {
    dev_t device;
    ino_t inode;
    dev_t disk;  // the device a device node stands for
    mode_t type;
};

} // namespace

bool status_identity(const struct stat &status, file_identity &identity)
{
    posix_identity known{status.st_dev, status.st_ino, status.st_rdev, status.st_mode};
    store_identity(known, identity);
    return true;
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

bool folder_holding(const char *name, int &folder, const char *&rest)
{
    folder = AT_FDCWD;
    rest = name;
    return true;
}

bool name_identity(const char *name, file_identity &identity)
{
    struct stat status;
    return stat(name, &status) == 0 && status_identity(status, identity);
}

// One file, as far as the data of a run is concerned: one inode (through
// any path, hard link or symbolic link), or two device nodes of one block
// device (two inodes but one disk).  Character devices never count: writing
// one does not destroy what it reads; nor do sockets, whose two directions
// are apart (a socket as both standard input and standard output sends the
// echo to its peer, not back).
bool same_file(const file_identity &a, const file_identity &b)
{
    auto first = identity_record<posix_identity>(a), second = identity_record<posix_identity>(b);
    bool same_inode = first.device == second.device && first.inode == second.inode;
    bool same_disk = S_ISBLK(first.type) && S_ISBLK(second.type) && first.disk == second.disk;
    return (same_inode || same_disk) && !S_ISCHR(first.type) && !S_ISSOCK(first.type);
}
