// What the WASI platform gives the shared code: buffer sizes, the longest
// name, the number of files open at once and the room a file's identity
// takes.
#pragma once

#include <cstddef>

// Size of every stream buffer, console included, and so of most reads and
// writes through the host.  Set by the build.
#ifndef GLYPH_BUFFER_KIB
#define GLYPH_BUFFER_KIB 128
#endif
constexpr std::size_t STREAM_BUFFER_SIZE = GLYPH_BUFFER_KIB * 1024;

// Every file stream and the console's input have buffers of that size.
constexpr int SPARE_BUFFER_SLOTS = 0;
constexpr std::size_t SPARE_BUFFER_SIZE = STREAM_BUFFER_SIZE;

// Linear memory has no pages to align to; 64 bytes suit the host's copies.
constexpr std::size_t STREAM_BUFFER_ALIGNMENT = 64;

// Room for the longest path the hosts accept, with its terminating NUL.
constexpr std::size_t NAME_SIZE = 4096;

// Files open at once, besides the console.
constexpr int FILE_SLOTS = 8;

// Where --help sends the user: the manual page, which describes these
// programs as well.
constexpr char MANUAL_NAME[] = "binglyph(1)";

// "/?" is a name here like any other (it holds a wildcard, so it is
// refused); only --help asks for the usage.
constexpr bool SLASH_QUESTION_ASKS_FOR_HELP = false;

// Names are case sensitive here, and so are --help and --version: --HELP
// is a name.
constexpr bool HELP_WORDS_IN_ANY_CASE = false;

// The system tells what file each standard descriptor leads to, so the
// console's text can be kept out of the files of a run.
constexpr bool STANDARD_STREAMS_KNOWN = true;

// Bytes that tell one file from another: its device, inode and type.
constexpr std::size_t FILE_IDENTITY_SIZE = 24;
