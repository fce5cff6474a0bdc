// The name a block records, reduced to a plain file name in the current
// folder that replaces nothing and names no device.
#pragma once

#include <cstddef>

#include "platform_limits.h"

// The longest file name made here, in bytes: 255, or an eighth of the
// longest path where that is less (DOS, whose 128-byte paths hold names of
// 12 characters at most, and whose programs have little memory).
constexpr std::size_t SAFE_NAME_MAX = NAME_SIZE / 8 < 255 ? NAME_SIZE / 8 : 255;

// Writes into safe (room for SAFE_NAME_MAX + 1) the recorded name as a
// plain file name: only what follows its last "/" or "\", without leading
// dots, with "*", "?", ":" and control characters as "_", shortened to
// SAFE_NAME_MAX bytes keeping its extension, then made one that the
// platform can create (platform_file_name).  Returns its length; 0 when
// nothing is left.
std::size_t safe_name(const unsigned char *recorded, std::size_t count, char *safe);
