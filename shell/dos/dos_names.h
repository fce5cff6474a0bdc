// What a name means to the DOS layer: a device (device_names.h), or the
// text that stands for the file under DOS 2, which has directories but no way
// to ask DOS for the true name of a path.
#pragma once

#include <cstddef>

#include "device_names.h"

// The drive a name is on (0 for A:): the one it names, or current_drive.
unsigned drive_of_name(const char *name, unsigned current_drive);

// Writes "D:\DIR\NAME" for a name on drive (0 for A:) whose current
// directory is current_directory (as Get Current Directory gives it, with
// no drive and no leading backslash): letters in capitals, "/" as "\",
// "." and ".." and repeated separators taken out.  False when the result
// does not fit in size bytes.
bool fold_path(const char *name, unsigned drive, const char *current_directory, char *folded,
               std::size_t size);
