// The last word on the name of a file that glyphunpack creates: one that
// Windows makes an ordinary file of the current folder, never a device.

#include "device_names.h"
#include "file_publishing.h"
#include "stream_table.h"

namespace {

// The longest name made: the shared rules hand over at most 255 bytes,
// in room for 256 with the NUL, and 255 bytes are never more than the
// 255 UTF-16 units a name may have on Windows.
constexpr std::size_t WINDOWS_NAME_BYTES = 255;

bool forbidden(unsigned char c)
{
    return c < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '/' || c == '\\' ||
           c == '|' || c == '?' || c == '*';
}

// Every byte that Windows cannot take in a name becomes "_": the
// characters it forbids, and each byte that is no part of well-formed
// UTF-8 (unpaired surrogates included), which has no UTF-16 of its own.
void replace_what_windows_refuses(unsigned char *name, std::size_t length)
{
    for (std::size_t at = 0; at < length;) {
        unsigned code;
        std::size_t step = sequence_length(name + at, length - at, false, code);
        if (step == 0 || (step == 1 && forbidden(name[at]))) {
            name[at] = '_';
            step = 1;
        }
        at += step;
    }
}

// The names Windows keeps for its devices, whatever follows a dot.
const char *const DEVICE_STEMS[] = {
    "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$",
    "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
    "COM\xc2\xb9", "COM\xc2\xb2", "COM\xc2\xb3",
    "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
    "LPT\xc2\xb9", "LPT\xc2\xb2", "LPT\xc2\xb3",
};

// True when the name is a device's: its part before the first dot, blanks
// at its end left out, is one of DEVICE_STEMS in any letter case.
bool names_a_device(const char *name, std::size_t length)
{
    std::size_t stem = 0;
    while (stem < length && name[stem] != '.')
        ++stem;
    while (stem > 0 && name[stem - 1] == ' ')
        --stem;
    for (const char *device : DEVICE_STEMS) {
        std::size_t at = 0;
        while (at < stem && device[at] != '\0' && ascii_upper(name[at]) == device[at])
            ++at;
        if (at == stem && device[at] == '\0')
            return true;
    }
    return false;
}

// Takes out the whole character before the extension (the last dot), or
// the last one where there is none: the name is one byte or more shorter.
std::size_t drop_character_before_extension(char *name, std::size_t length)
{
    std::size_t end = length;
    for (std::size_t at = length; at > 1; --at)
        if (name[at - 1] == '.') {
            end = at - 1;
            break;
        }
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80)
        --start;
    for (std::size_t at = end; at <= length; ++at)
        name[start + at - end] = name[at];
    return length - (end - start);
}

} // namespace

std::size_t platform_file_name(char *name, std::size_t length)
{
    replace_what_windows_refuses(reinterpret_cast<unsigned char *>(name), length);
    // Windows drops dots and blanks at the end of a name: "x." would be "x".
    while (length > 0 && (name[length - 1] == '.' || name[length - 1] == ' '))
        --length;
    name[length] = '\0';
    if (length == 0 || !names_a_device(name, length))
        return length;
    // A device's name becomes a plain one with a "_" in front: "CON" is
    // "_CON", "nul.txt" "_nul.txt".
    while (length + 1 > WINDOWS_NAME_BYTES)
        length = drop_character_before_extension(name, length);
    for (std::size_t at = length + 1; at > 0; --at)
        name[at] = name[at - 1];
    name[0] = '_';
    return length + 1;
}
