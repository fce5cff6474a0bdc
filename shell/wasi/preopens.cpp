// The preopened folders, found through WASI's prestat calls.  The C
// library's own lookup takes a relative name as one below "/", so with the
// root preopened beside the current folder it would find a relative name
// in the root; the names are therefore resolved here.

#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <wasi/api.h>

#include "platform_limits.h"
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

// As many links as Linux follows in one name.
constexpr int MOST_LINKS = 40;

// A link's target as read, and the names the links followed stand for, in
// turn: the name last looked up stays in one while the next is made in the
// other.
char link_text[NAME_SIZE];
char link_targets[2][NAME_SIZE];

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

int preopen_of_file(const char *name, const char **rest)
{
    int folder = preopen_holding(name, rest);
    for (int followed = 0; folder >= 0 && followed < MOST_LINKS; ++followed) {
        ssize_t length = readlinkat(folder, *rest, link_text, sizeof link_text);
        // Not a link, or one too long to be followed: as it stands.
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof link_text)
            return folder;
        link_text[length] = '\0';
        // The name the link stands for: its target, or a relative target
        // beside the link.
        char *next = link_targets[followed % 2];
        std::size_t folder_part = 0;
        if (link_text[0] != '/') {
            const char *slash = std::strrchr(*rest, '/');
            folder_part = slash ? static_cast<std::size_t>(slash - *rest) + 1 : 0;
        }
        if (folder_part + static_cast<std::size_t>(length) >= NAME_SIZE)
            return folder;
        std::memmove(next, *rest, folder_part);
        std::memcpy(next + folder_part, link_text, static_cast<std::size_t>(length) + 1);
        if (next[0] == '/')
            folder = preopen_holding(next, rest);
        else
            *rest = next;
    }
    return folder;
}
