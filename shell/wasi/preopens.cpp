// The preopened folders, found through WASI's prestat calls.  The C
// library's own lookup takes a relative name as one below "/", so with the
// root preopened beside the current folder it would find a relative name
// in the root; the names are therefore resolved here.

#include <cstdint>
#include <cstring>
#include <wasi/api.h>

#include "preopens.h"

namespace {

constexpr int MOST_PREOPENS = 16;
constexpr std::size_t PREOPEN_NAME_SIZE = 1024;

struct preopen {
    int descriptor;
    char name[PREOPEN_NAME_SIZE];
    std::size_t length;
};

preopen preopens[MOST_PREOPENS];
int preopen_count = 0;

// The name of the current folder, as hosts give it: "." or "./".
bool names_current_folder(const preopen &folder)
{
    return std::strcmp(folder.name, ".") == 0 || std::strcmp(folder.name, "./") == 0;
}

// True when name lies in the absolute folder: the folder's name starts it
// and ends at a slash of it.
bool lies_in(const char *name, const preopen &folder)
{
    if (folder.name[0] != '/' || std::strncmp(name, folder.name, folder.length) != 0)
        return false;
    char next = name[folder.length];
    return folder.name[folder.length - 1] == '/' || next == '/' || next == '\0';
}

} // namespace

void find_preopens()
{
    // Preopened folders take the descriptors from 3 on, one after another.
    for (int descriptor = 3; preopen_count < MOST_PREOPENS; ++descriptor) {
        __wasi_prestat_t status;
        if (__wasi_fd_prestat_get(descriptor, &status) != __WASI_ERRNO_SUCCESS)
            return;
        if (status.tag != __WASI_PREOPENTYPE_DIR || status.u.dir.pr_name_len >= PREOPEN_NAME_SIZE)
            continue;
        preopen &folder = preopens[preopen_count];
        std::size_t length = status.u.dir.pr_name_len;
        if (__wasi_fd_prestat_dir_name(descriptor, reinterpret_cast<std::uint8_t *>(folder.name),
                                       length) != __WASI_ERRNO_SUCCESS)
            continue;
        folder.name[length] = '\0';
        // Some hosts count a terminating NUL in the length.
        folder.length = std::strlen(folder.name);
        if (folder.length == 0)
            continue;
        folder.descriptor = descriptor;
        ++preopen_count;
    }
}

int preopen_holding(const char *name, const char **rest)
{
    // No folder holds the empty name.
    if (name[0] == '\0')
        return -1;
    const preopen *best = nullptr;
    for (int i = 0; i < preopen_count; ++i) {
        const preopen &folder = preopens[i];
        if (name[0] != '/' ? names_current_folder(folder)
                           : lies_in(name, folder) && (!best || folder.length > best->length))
            best = &folder;
        if (best && name[0] != '/')
            break;
    }
    if (!best)
        return -1;
    const char *relative = name[0] == '/' ? name + best->length : name;
    while (*relative == '/')
        ++relative;
    *rest = *relative ? relative : ".";
    return best->descriptor;
}
