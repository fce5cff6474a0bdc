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
