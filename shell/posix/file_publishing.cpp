// Whole files or nothing on POSIX, beyond what the layers over descriptors
// share (descriptor_publishing.cpp): a rename that never replaces
// (renameat2 where the kernel has it, else the shared link and unlink),
// and the removal of a temporary when the run is stopped.

#include <cerrno>
#include <csignal>
#include <cstdio>  // renameat2
#include <fcntl.h>
#include <unistd.h>

#include "descriptor_files.h"
#include "file_publishing.h"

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

int rename_without_replacing(const char *from, const char *to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // A file system or kernel without the flag: the link, or the file made
    // ours first, refuses an existing target just the same.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    return publish_without_replacing(from, to);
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
