// A name made of a destination's folder, a fixed prefix and a number: the
// form of the temporaries where names are long (POSIX, Windows, WASI).
#pragma once

#include <cstddef>

// What the names of glyphunpack's temporaries begin with where names are
// long; the documented mark of one a killed run may leave.
constexpr char TEMPORARY_PREFIX[] = ".glyphunpack-";

// Writes into name (size bytes) the folder part of destination (up to what
// file_name_in_path leaves), then prefix, then number in decimal.  False
// when it does not fit.
bool numbered_name_beside(const char *destination, const char *prefix, unsigned long number, char *name,
                          std::size_t size);
