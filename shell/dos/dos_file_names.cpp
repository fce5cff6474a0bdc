// The names that glyphunpack creates, made DOS names: plain code, tested
// on the build machine.

#include <cstring>

#include "dos_names.h"

namespace {

// What a directory entry cannot hold: the characters that separate or end
// names, wildcards, blanks, controls and DEL.
bool refused_in_entry(unsigned char c)
{
    return c <= ' ' || c == 127 || std::strchr(".\"/\\[]:|<>+=;,*?", c) != nullptr;
}

// The names DOS gives its devices: a file of such a name, with any
// extension, cannot be created.
bool names_device(const char *base, std::size_t count)
{
    static const char *const devices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1",  "COM2",
                                          "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
    for (const char *device : devices)
        if (std::strlen(device) == count && std::memcmp(device, base, count) == 0)
            return true;
    return false;
}

char entry_character(char c, const unsigned char *capitals_above_127)
{
    return refused_in_entry(static_cast<unsigned char>(c)) ? '_' : file_name_capital(c, capitals_above_127);
}

} // namespace

std::size_t dos_file_name(char *name, std::size_t length, const unsigned char *capitals_above_127)
{
    while (length > 0 && (name[length - 1] == '.' || name[length - 1] == ' '))
        --length;
    // The extension is what follows the last dot.
    std::size_t dot = length;
    for (std::size_t i = length; i > 0; --i)
        if (name[i - 1] == '.') {
            dot = i - 1;
            break;
        }
    char base[NAME_PART + 1], extension[EXTENSION_PART];
    std::size_t base_length = 0, extension_length = 0;
    for (std::size_t i = 0; i < dot && base_length < NAME_PART; ++i)
        base[base_length++] = entry_character(name[i], capitals_above_127);
    for (std::size_t i = dot + 1; i < length && extension_length < EXTENSION_PART; ++i)
        extension[extension_length++] = entry_character(name[i], capitals_above_127);
    // A device's name is made a plain one by a "_" before it.
    if (names_device(base, base_length)) {
        std::memmove(base + 1, base, base_length);
        base[0] = '_';
        if (base_length < NAME_PART)
            ++base_length;
    }
    // A directory entry whose first byte is E5h is a deleted one.
    if (base_length > 0 && static_cast<unsigned char>(base[0]) == 0xE5)
        base[0] = '_';
    if (base_length == 0 && extension_length > 0)
        base[base_length++] = '_';
    std::memcpy(name, base, base_length);
    length = base_length;
    if (extension_length > 0) {
        name[length++] = '.';
        std::memcpy(name + length, extension, extension_length);
        length += extension_length;
    }
    name[length] = '\0';
    return length;
}
