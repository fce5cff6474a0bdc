// What the stream, console and name services share inside the platform
// layer.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "stream_layer.h"

inline HANDLE handle_of(const stream_slot &slot)
{
    return reinterpret_cast<HANDLE>(slot.handle);
}

// A standard handle that names something: a process started without one
// has NULL or INVALID_HANDLE_VALUE there.
inline bool usable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Moves count bytes into the handle, retrying after short writes: 0, or -1
// when the handle refuses them.
int write_all(HANDLE handle, const unsigned char *data, std::size_t count);

// One read from the handle: the byte count, 0 at the end of the data (a
// pipe whose writer has gone ends there too), -1 on failure.
long read_some(HANDLE handle, unsigned char *data, std::size_t count);

// ---- Names: UTF-8 inside, UTF-16 towards Windows ----
//
// Inside the programs a name is UTF-8; a UTF-16 unit that pairs with no
// other (Windows allows such names) is kept as the three bytes UTF-8 would
// give its code, so that every name comes back to the very units it was.

// Longest UTF-16 name handed to Windows, with its NUL: room for the
// extended-length prefix in front of the longest path.
constexpr std::size_t WIDE_NAME_SIZE = 32768 + 8;

// Length of a well-formed UTF-8 sequence at text (at most left bytes, left
// at least 1), its code point in code; 0 when the bytes there are none.
// Unpaired surrogates in their three-byte form are accepted only when
// allow_surrogates is set.
std::size_t sequence_length(const unsigned char *text, std::size_t left, bool allow_surrogates,
                            unsigned &code);

// UTF-8 bytes for count UTF-16 units, NUL-terminated, into out (size bytes,
// at least 1); returns the whole length, which exceeds size - 1 when it did
// not fit (what fitted is kept).
std::size_t utf8_from_wide(const wchar_t *wide, std::size_t count, char *out, std::size_t size);

// How many UTF-16 units the UTF-8 text needs: one for every sequence, two
// for one of four bytes.
std::size_t utf16_units(const char *text);

// The UTF-16 units of a UTF-8 name, NUL-terminated: false when the name is
// not well formed or does not fit.
bool wide_from_utf8(const char *name, wchar_t *wide, std::size_t size);

// A typed line, as read from standard input, made UTF-8: kept when it is
// UTF-8 already, otherwise taken as text of the console's code page.  line
// holds length bytes (length < size); returns the new length, which
// exceeds size - 1 when the line no longer fits (what fitted is kept).
// Bytes that are not text of the code page either are left as they are.
long typed_line_as_utf8(char *line, long length, std::size_t size);

// The path to hand CreateFileW for a name: the name itself while its full
// path is shorter than MAX_PATH, else that full path behind the
// extended-length prefix, which lifts that limit.  path has WIDE_NAME_SIZE units.  False
// when the name cannot be a path.
bool windows_path(const char *name, wchar_t *path);
