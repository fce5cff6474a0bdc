// The folding of DOS 2 paths: plain code, tested on the build machine.

#include "dos_names.h"

namespace {

bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

bool has_drive(const char *name)
{
    char letter = ascii_upper(name[0]);
    return letter >= 'A' && letter <= 'Z' && name[1] == ':';
}

// The folded path under construction: "D:" then "\COMPONENT" for each.
struct folded_text {
    char *text;
    std::size_t size;
    std::size_t length;
    bool fits;
};

void drop_last_component(folded_text &out)
{
    while (out.length > 2 && out.text[out.length - 1] != '\\')
        --out.length;
    if (out.length > 2)
        --out.length;
}

// Adds the components of path, separated by "\" or "/".
void add_components(folded_text &out, const char *path)
{
    while (*path) {
        while (is_separator(*path))
            ++path;
        const char *start = path;
        while (*path && !is_separator(*path))
            ++path;
        std::size_t count = static_cast<std::size_t>(path - start);
        if (count == 0 || (count == 1 && start[0] == '.'))
            continue;
        if (count == 2 && start[0] == '.' && start[1] == '.') {
            drop_last_component(out);
            continue;
        }
        if (out.length + 1 + count >= out.size) {
            out.fits = false;
            return;
        }
        out.text[out.length++] = '\\';
        for (std::size_t i = 0; i < count; ++i)
            out.text[out.length++] = ascii_upper(start[i]);
    }
}

} // namespace

unsigned drive_of_name(const char *name, unsigned current_drive)
{
    return has_drive(name) ? static_cast<unsigned>(ascii_upper(name[0]) - 'A') : current_drive;
}

bool fold_path(const char *name, unsigned drive, const char *current_directory, char *folded,
               std::size_t size)
{
    if (size < 4)
        return false;
    folded_text out{folded, size, 2, true};
    folded[0] = static_cast<char>('A' + drive);
    folded[1] = ':';
    const char *rest = has_drive(name) ? name + 2 : name;
    if (!is_separator(rest[0]))
        add_components(out, current_directory);
    add_components(out, rest);
    if (out.length == 2)
        folded[out.length++] = '\\';
    folded[out.length] = '\0';
    return out.fits;
}
