// What a name means to the DOS layer: a device (device_names.h, and the
// printer's own names), or the text that stands for the file, folded as
// DOS's own open and create fold a name before they look for it.
#pragma once

#include <cstddef>

#include "device_names.h"

// The drive a name is on (0 for A:): the one it names, or current_drive.
unsigned drive_of_name(const char *name, unsigned current_drive);

// Writes "D:\DIR\NAME.EXT" for a name on drive (0 for A:) whose current
// directory is current_directory (as Get Current Directory gives it, with
// no drive and no leading backslash), each part as DOS keeps it: letters
// in capitals, a name cut to 8 characters and an extension to 3, trailing
// dots and blanks dropped, "/" as "\", "." and ".." and repeated
// separators taken out.  A name that starts with a drive and a backslash,
// as Get True Name gives it, folds to itself less what DOS would drop.
// capitals_above_127 holds the capitals DOS gives the codes 128 to 255 in
// file names (the country's file name upper-case table), 128 of them, or
// is null where DOS has none: those codes then stay as they are.  False
// when the result does not fit in size bytes.
bool fold_path(const char *name, unsigned drive, const char *current_directory,
               const unsigned char *capitals_above_127, char *folded, std::size_t size);

// Copies name into copy (size bytes) without its blanks, wherever they
// stand: DOS 2 drops them all before it looks for a name.  False when the
// copy does not fit.
bool copy_without_blanks(const char *name, char *copy, std::size_t size);

// True for a name of the printer's device: PRN or LPT1 to LPT3 in any
// letter case, with or without a drive, a path, an extension or a colon at
// the end, blanks anywhere (which the emulated DOS drops).  DOS opens the
// device for every such name; the device may answer every read with data
// that never ends, and IOCTL cannot tell it from other devices, so the
// name is all there is to go on.
bool names_printer(const char *name);

// A character of a file name as DOS keeps it: a letter in capitals, and
// the codes 128 to 255 through capitals_above_127 (the country's file
// name upper-case table, 128 entries) where it is not null.
inline char file_name_capital(char c, const unsigned char *capitals_above_127)
{
    unsigned char code = static_cast<unsigned char>(c);
    if (code >= 128 && capitals_above_127 != nullptr)
        return static_cast<char>(capitals_above_127[code - 128]);
    return ascii_upper(c);
}

// The longest name and extension a directory entry holds.
constexpr std::size_t NAME_PART = 8;
constexpr std::size_t EXTENSION_PART = 3;

// Makes name, a plain file name of length bytes, one that DOS creates as
// the very file it names, as its own open folds it: letters in capitals
// (codes above 127 through capitals_above_127, as fold_path takes them),
// every character a directory entry cannot hold (the dots before the last
// one, the quote, slash, backslash, brackets, colon, bar, angle brackets,
// plus, equals, semicolon, comma, blanks, wildcards, controls and DEL) as
// "_", the part before the last dot cut to 8 characters and the extension
// after it to 3, trailing dots and blanks dropped, a device's name (CON,
// PRN, AUX, NUL, COM1 to COM4, LPT1 to LPT3, CLOCK$, with any extension)
// given a "_" in front.  Returns the new length (name then ends there); 0
// when nothing is left.
std::size_t dos_file_name(char *name, std::size_t length, const unsigned char *capitals_above_127);
