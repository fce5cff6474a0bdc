// What the programs that write whole files or nothing need
// (file_publishing.h), as far as the layers over the C library's
// descriptors share it: standard output as a raw stream, exclusive
// creation, removal, the test for a taken name, the rename that refuses an
// existing target by link and unlink, and the platform's word on file
// names.  Each name is looked up in the folder the layer finds for it
// (folder_holding); the stop of a run and the process number are each
// layer's own.

#include <cerrno>
#include <cstdio>  // renameat
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptor_files.h"
#include "file_publishing.h"
#include "numbered_names.h"
#include "platform_io.h"

int open_standard_output()
{
    int stream = free_slot();
    if (stream == 0 || hold_descriptor(stream, STDOUT_FILENO, STREAM_FILE_WRITER) == STREAM_FREE)
        return 0;
    return fill_slot(stream, STREAM_FILE_WRITER);
}

int create_new_file(const char *name)
{
    int folder;
    const char *rest;
    int stream = free_slot();
    if (stream == 0 || !folder_holding(name, folder, rest))
        return 0;
    int descriptor = open_descriptor_at(folder, rest, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY);
    if (hold_descriptor(stream, descriptor, STREAM_FILE_WRITER) == STREAM_FREE)
        return 0;
    return fill_slot(stream, STREAM_FILE_WRITER);
}

namespace {

// The errors of a link that the file system or the host refuses to make
// at all, whatever the names.
bool links_refused(int error)
{
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

} // namespace

int publish_without_replacing(const char *from, const char *to)
{
    int from_folder, to_folder;
    const char *from_rest, *to_rest;
    if (!folder_holding(from, from_folder, from_rest) || !folder_holding(to, to_folder, to_rest))
        return -1;
    if (linkat(from_folder, from_rest, to_folder, to_rest, 0) == 0) {
        unlinkat(from_folder, from_rest, 0);
        return 0;
    }
    if (!links_refused(errno))
        return -1;
    // No hard links here (FAT, some hosts): the name is made ours by an
    // empty file created where none is, and the rename replaces only that.
    int placeholder = open_descriptor_at(to_folder, to_rest, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY);
    if (placeholder < 0)
        return -1;
    close(placeholder);
    if (renameat(from_folder, from_rest, to_folder, to_rest) == 0)
        return 0;
    unlinkat(to_folder, to_rest, 0);
    return -1;
}

int remove_file(const char *name)
{
    int folder;
    const char *rest;
    return folder_holding(name, folder, rest) && unlinkat(folder, rest, 0) == 0 ? 0 : -1;
}

bool name_taken(const char *name)
{
    int folder;
    const char *rest;
    // A name that no folder holds cannot be looked at: taken, so that
    // nothing is ever made there.
    if (!folder_holding(name, folder, rest))
        return true;
    struct stat status;
    return fstatat(folder, rest, &status, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Any byte but "/" and NUL, which the shared rules have taken out, makes a
// name on the file systems these layers reach (under WASI, the host's,
// through Node), and 255 bytes is the common limit.
std::size_t platform_file_name(char *, std::size_t length)
{
    return length;
}

const char *file_name_in_path(const char *path)
{
    const char *name = path;
    for (const char *at = path; *at; ++at)
        if (*at == '/')
            name = at + 1;
    return name;
}

// The prefix and the number's digits, in the destination's folder.
bool temporary_beside(const char *destination, unsigned long number, char *name, std::size_t size)
{
    return numbered_name_beside(destination, TEMPORARY_PREFIX, number, name, size);
}

int open_to_read_back(const char *name, unsigned long long)
{
    return open_stream(name, "r");
}
