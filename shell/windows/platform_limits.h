// What this platform gives the shared code: buffer sizes, the longest name,
// the number of files open at once and the room a file's identity takes.
#pragma once

#include <cstddef>

// Size of the stream buffers, console included, and so of most reads and
// writes.  Set by the build.
#ifndef GLYPH_BUFFER_KIB
#define GLYPH_BUFFER_KIB 128
#endif
constexpr std::size_t STREAM_BUFFER_SIZE = GLYPH_BUFFER_KIB * 1024;

// Every file stream and the console's input have buffers of that size.
constexpr int SPARE_BUFFER_SLOTS = 0;
constexpr std::size_t SPARE_BUFFER_SIZE = STREAM_BUFFER_SIZE;

// Every stream buffer starts on a page, which suits the system's copies.
constexpr std::size_t STREAM_BUFFER_ALIGNMENT = 4096;

// The longest path the Win32 file functions take is 32767 UTF-16 units.
// Names are held as UTF-8, which takes at most three bytes for each unit
// (four for a pair of them), so every name Windows takes fits in three
// bytes a unit; the console layer refuses a typed name of more units.
constexpr std::size_t NAME_UNITS = 32767;
constexpr std::size_t NAME_SIZE = 3 * NAME_UNITS + 1;

// Files and printer streams open at once, besides the console.
constexpr int FILE_SLOTS = 8;

// Where --help sends the user: the manual beside the programs in the zip.
constexpr char MANUAL_NAME[] = "MANUAL.txt";

// Windows programs answer a lone "/?" with their usage, as --help.
constexpr bool SLASH_QUESTION_ASKS_FOR_HELP = true;

// Windows names ignore the case of letters: the words that ask for help or
// the version count in any letter case, as a name would.
constexpr bool HELP_WORDS_IN_ANY_CASE = true;

// The system tells what file each standard handle leads to, so the
// console's text can be kept out of the files of a run.
constexpr bool STANDARD_STREAMS_KNOWN = true;

// Bytes that tell one file from another: its volume, its 128-bit file
// identifier and its creation time.
constexpr std::size_t FILE_IDENTITY_SIZE = 32;
