// The folding of DOS paths and the names of the printer: plain code,
// tested on the build machine.

#include <cstring>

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
    const unsigned char *capitals_above_127;
};

void drop_last_component(folded_text &out)
{
    while (out.length > 2 && out.text[out.length - 1] != '\\')
        --out.length;
    if (out.length > 2)
        --out.length;
}

bool only_dots(const char *start, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (start[i] != '.')
            return false;
    return true;
}

// Count of the characters kept of text[0..count) once cut to limit and
// stripped of trailing blanks, which a directory entry pads with.
std::size_t kept_length(const char *text, std::size_t count, std::size_t limit)
{
    if (count > limit)
        count = limit;
    while (count > 0 && text[count - 1] == ' ')
        --count;
    return count;
}

void add_text(folded_text &out, const char *text, std::size_t count)
{
    if (out.length + count >= out.size) {
        out.fits = false;
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        out.text[out.length++] = file_name_capital(text[i], out.capitals_above_127);
}

// Adds one component as DOS finds it in a directory: the text up to the
// first dot is the name, the rest the extension, each cut to its field
// and without the blanks that pad it; trailing dots and blanks say nothing.
void add_component(folded_text &out, const char *start, std::size_t count)
{
    while (count > 0 && (start[count - 1] == '.' || start[count - 1] == ' '))
        --count;
    if (count == 0)
        return;
    std::size_t dot = 0;
    while (dot < count && start[dot] != '.')
        ++dot;
    add_text(out, "\\", 1);
    add_text(out, start, kept_length(start, dot, NAME_PART));
    if (dot + 1 < count) {
        std::size_t extension = kept_length(start + dot + 1, count - dot - 1, EXTENSION_PART);
        if (extension > 0) {
            add_text(out, ".", 1);
            add_text(out, start + dot + 1, extension);
        }
    }
}

// Adds the components of path, separated by "\" or "/".  A component of
// dots alone goes one level up for each dot after the first, so "." stays
// where it is.
void add_components(folded_text &out, const char *path)
{
    while (*path && out.fits) {
        while (is_separator(*path))
            ++path;
        const char *start = path;
        while (*path && !is_separator(*path))
            ++path;
        std::size_t count = static_cast<std::size_t>(path - start);
        if (count > 0 && only_dots(start, count)) {
            for (std::size_t up = 1; up < count; ++up)
                drop_last_component(out);
            continue;
        }
        add_component(out, start, count);
    }
}

} // namespace

unsigned drive_of_name(const char *name, unsigned current_drive)
{
    return has_drive(name) ? static_cast<unsigned>(ascii_upper(name[0]) - 'A') : current_drive;
}

bool fold_path(const char *name, unsigned drive, const char *current_directory,
               const unsigned char *capitals_above_127, char *folded, std::size_t size)
{
    if (size < 4)
        return false;
    folded_text out{folded, size, 2, true, capitals_above_127};
    folded[0] = static_cast<char>('A' + drive);
    folded[1] = ':';
    const char *rest = has_drive(name) ? name + 2 : name;
    if (!is_separator(rest[0]))
        add_components(out, current_directory);
    add_components(out, rest);
    if (!out.fits)
        return false;
    if (out.length == 2)
        folded[out.length++] = '\\';
    folded[out.length] = '\0';
    return true;
}

bool copy_without_blanks(const char *name, char *copy, std::size_t size)
{
    std::size_t length = 0;
    for (; *name; ++name) {
        if (*name == ' ')
            continue;
        if (length + 1 >= size)
            return false;
        copy[length++] = *name;
    }
    copy[length] = '\0';
    return true;
}

bool names_printer(const char *name)
{
    // The last component: what follows the last separator, or the colon
    // of a drive.
    const char *last = name;
    for (const char *c = name; *c; ++c)
        if (is_separator(*c) || (*c == ':' && c[1] != '\0'))
            last = c + 1;
    // The part before the extension, blanks left out, in capitals; longer
    // than LPT1, it is none of the names.
    char base[6];
    std::size_t length = 0;
    for (const char *c = last; *c != '\0' && *c != '.' && length < 5; ++c)
        if (*c != ' ')
            base[length++] = ascii_upper(*c);
    if (length > 0 && base[length - 1] == ':')
        --length;
    base[length] = '\0';
    static const char *const printers[] = {"PRN", "LPT1", "LPT2", "LPT3"};
    for (const char *printer : printers)
        if (std::strcmp(base, printer) == 0)
            return true;
    return false;
}

