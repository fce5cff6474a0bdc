// Whole files or nothing on POSIX: exclusive creation, a rename that never
// replaces (renameat2 where the kernel has it, else link and unlink), and
// the removal of a temporary when the run is stopped.

#include <cerrno>
#include <csignal>
#include <cstdio>  // renameat2
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptor_files.h"
#include "file_publishing.h"
#include "numbered_names.h"
#include "platform_io.h"

namespace {

volatile std::sig_atomic_t stopping = 0;
const char *volatile temporary_name = nullptr;

extern "C" void remove_and_stop(int)
{
    if (!stopping) {
        stopping = 1;
        const char *name = temporary_name;
        if (name != nullptr)
            unlink(name);
    }
    _exit(1);
}

void catch_stops()
{
    static bool caught = false;
    if (caught)
        return;
    caught = true;
    struct sigaction action {};
    action.sa_handler = remove_and_stop;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGHUP);
    // A stop the run was started to ignore (nohup, a background job of a
    // shell) stays ignored.
    const int stops[] = {SIGINT, SIGTERM, SIGHUP};
    for (int signal_number : stops) {
        struct sigaction before {};
        if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal_number, &action, nullptr);
    }
}

} // namespace

int open_standard_output()
{
    int stream = free_slot();
    if (stream == 0 || hold_descriptor(stream, STDOUT_FILENO, STREAM_FILE_WRITER) == STREAM_FREE)
        return 0;
    return fill_slot(stream, STREAM_FILE_WRITER);
}

int create_new_file(const char *name)
{
    int stream = free_slot();
    if (stream == 0)
        return 0;
    int descriptor = open_descriptor_at(AT_FDCWD, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY);
    if (hold_descriptor(stream, descriptor, STREAM_FILE_WRITER) == STREAM_FREE)
        return 0;
    return fill_slot(stream, STREAM_FILE_WRITER);
}

int rename_without_replacing(const char *from, const char *to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // A file system or kernel without the flag: a hard link refuses an
    // existing target just the same.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (link(from, to) != 0)
        return -1;
    unlink(from);
    return 0;
}

int remove_file(const char *name)
{
    return unlink(name) == 0 ? 0 : -1;
}

bool name_taken(const char *name)
{
    struct stat status;
    return lstat(name, &status) == 0 || errno != ENOENT;
}

void remove_when_stopped(const char *name)
{
    catch_stops();
    temporary_name = name;
}

unsigned long process_number()
{
    return static_cast<unsigned long>(getpid());
}

const char *file_name_in_path(const char *path)
{
    const char *name = path;
    for (const char *at = path; *at; ++at)
        if (*at == '/')
            name = at + 1;
    return name;
}

// ".glyphunpack-" and the number's digits, in the destination's folder.
bool temporary_beside(const char *destination, unsigned long number, char *name, std::size_t size)
{
    return numbered_name_beside(destination, ".glyphunpack-", number, name, size);
}

int open_to_read_back(const char *name, unsigned long long)
{
    return open_stream(name, "r");
}

std::size_t platform_file_name(char *, std::size_t length)
{
    // Any byte but "/" and NUL, which the shared rules have taken out,
    // makes a name here, and 255 bytes is the common limit.
    return length;
}
