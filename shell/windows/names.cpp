// Names between the UTF-8 of the programs and the UTF-16 of Windows, and
// typed names given in the console's code page.

#include "stream_table.h"

namespace {

bool high_surrogate(unsigned unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool low_surrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

std::size_t sequence_length(const unsigned char *text, std::size_t left, bool allow_surrogates,
                            unsigned &code)
{
    unsigned lead = text[0];
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                                     : lead >= 0xE0 && lead < 0xF0   ? 3
                                     : lead >= 0xF0 && lead < 0xF5   ? 4
                                                                     : 0;
    if (length == 0 || length > left)
        return 0;
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((text[k] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (text[k] & 0x3F);
    }
    const unsigned smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF)
        return 0;
    if (!allow_surrogates && (high_surrogate(code) || low_surrogate(code)))
        return 0;
    return length;
}

namespace {

bool well_formed_utf8(const char *text, std::size_t length)
{
    const unsigned char *next = reinterpret_cast<const unsigned char *>(text);
    while (length > 0) {
        unsigned code;
        std::size_t step = sequence_length(next, length, false, code);
        if (step == 0)
            return false;
        next += step;
        length -= step;
    }
    return true;
}

wchar_t typed_wide[NAME_SIZE];
wchar_t full_path[WIDE_NAME_SIZE];

} // namespace

std::size_t utf8_from_wide(const wchar_t *wide, std::size_t count, char *out, std::size_t size)
{
    std::size_t length = 0;
    auto put = [&](unsigned byte) {
        if (length + 1 < size)
            out[length] = static_cast<char>(byte);
        ++length;
    };
    for (std::size_t i = 0; i < count; ++i) {
        unsigned code = static_cast<unsigned>(wide[i]);
        if (high_surrogate(code) && i + 1 < count && low_surrogate(wide[i + 1]))
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<unsigned>(wide[++i]) - 0xDC00);
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | code >> 6);
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | code >> 12);
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | code >> 18);
            put(0x80 | (code >> 12 & 0x3F));
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }
    out[length + 1 < size ? length : size - 1] = '\0';
    return length;
}

std::size_t utf16_units(const char *text)
{
    std::size_t units = 0;
    for (const unsigned char *next = reinterpret_cast<const unsigned char *>(text); *next; ++next) {
        if ((*next & 0xC0) != 0x80)
            ++units;
        if (*next >= 0xF0)
            ++units;
    }
    return units;
}

bool wide_from_utf8(const char *name, wchar_t *wide, std::size_t size)
{
    const unsigned char *next = reinterpret_cast<const unsigned char *>(name);
    std::size_t left = 0;
    while (next[left] != 0)
        ++left;
    std::size_t units = 0;
    while (left > 0) {
        unsigned code;
        std::size_t step = sequence_length(next, left, true, code);
        if (step == 0)
            return false;
        next += step;
        left -= step;
        std::size_t needed = code >= 0x10000 ? 2 : 1;
        if (units + needed >= size)
            return false;
        if (code >= 0x10000) {
            wide[units++] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            wide[units++] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            wide[units++] = static_cast<wchar_t>(code);
        }
    }
    wide[units] = L'\0';
    return true;
}

long typed_line_as_utf8(char *line, long length, std::size_t size)
{
    if (well_formed_utf8(line, static_cast<std::size_t>(length)))
        return length;
    // Standard input with no console behind it: text in the OEM code page,
    // which is what a console would have used.
    UINT code_page = GetConsoleCP();
    if (code_page == 0)
        code_page = GetOEMCP();
    int units = MultiByteToWideChar(code_page, 0, line, static_cast<int>(length), typed_wide,
                                    static_cast<int>(NAME_SIZE));
    // Not even text of that code page: the bytes stay as they are, which
    // name no file, so the name fails to open.
    if (units <= 0)
        return length;
    return static_cast<long>(utf8_from_wide(typed_wide, static_cast<std::size_t>(units), line, size));
}

bool windows_path(const char *name, wchar_t *path)
{
    if (!wide_from_utf8(name, path, WIDE_NAME_SIZE))
        return false;
    // A name whose full path is short goes as it is: Windows resolves it,
    // devices included.  One that Windows cannot resolve fails to open.
    DWORD full = GetFullPathNameW(path, static_cast<DWORD>(WIDE_NAME_SIZE), full_path, nullptr);
    if (full == 0 || full < MAX_PATH)
        return true;
    if (full >= WIDE_NAME_SIZE)
        return false;
    // A device or a path that is already extended goes as it is; a share
    // (\\server\share) takes the prefix in its own form.
    const wchar_t *prefix = L"\\\\?\\";
    const wchar_t *rest = full_path;
    if (full_path[0] == L'\\' && full_path[1] == L'\\') {
        if (full_path[2] == L'?' || full_path[2] == L'.') {
            prefix = L"";
        } else {
            prefix = L"\\\\?\\UNC\\";
            rest = full_path + 2;
        }
    }
    std::size_t at = 0;
    for (; *prefix; ++prefix)
        path[at++] = *prefix;
    for (; *rest; ++rest) {
        if (at + 1 >= WIDE_NAME_SIZE)
            return false;
        path[at++] = *rest;
    }
    path[at] = L'\0';
    return true;
}
