// What the WASI platform gives the shared code: buffer sizes, the longest
// name, the number of files open at once and the room a file's identity
// takes.
#pragma once

#include <cstddef>

// Size of the buffers of the first two file streams (the input and output
// of a conversion) and of the console's output (the echo), and so of most
// reads and writes through the host.  Every read and write crosses from
// the module into Node and its WASI layer, which costs microseconds beyond
// the system call, so these buffers are twice the POSIX ones: a
// conversion makes half the calls.  Larger ones were no faster, probably
// because three of them no longer fit a core's cache.  The other six
// file streams and the console's input keep the POSIX size: 1.6 MiB of
// buffers in all.
constexpr std::size_t STREAM_BUFFER_SIZE = 256 * 1024;
constexpr int SPARE_BUFFER_SLOTS = 6;
constexpr std::size_t SPARE_BUFFER_SIZE = 128 * 1024;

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
