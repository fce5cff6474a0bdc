// What the DOS build gives the shared code.  Code, data and stack share one
// 64 KiB segment, which leaves about 40 KiB for the ten stream buffers
// (eight files, the console's input and output).  Each DOS call costs far
// more than the bytes it moves, so most of the room goes to the three
// buffers a conversion uses: its input, its output and the echo.
#pragma once

#include <cstddef>

// Size of the buffers of the first two file streams (the input and output
// of a conversion) and of the console's output; the other six file streams
// and the console's input get SPARE_BUFFER_SIZE.  Both are a whole number
// of 128-byte records, so that a DOS 1 file is always written in whole
// records.  The full size is also a whole number of screen lines of bytes
// (48) and of glyphs (64), so that the line kernels take every buffer
// whole, and of 4 KiB pages, with which DOSBox reports a full disk at the
// write that meets it; the spare size is small, the line kernels' tables
// taking the room.
#ifndef DOS_PUBLISHING_LAYER
constexpr std::size_t STREAM_BUFFER_SIZE = 12288;
constexpr int SPARE_BUFFER_SLOTS = 6;
constexpr std::size_t SPARE_BUFFER_SIZE = 256;
#else
// glyphpack and glyphunpack are built over a layer of their own
// (DOS_PUBLISHING_LAYER, platform_targets.cmake): their checksums, the
// packed form and the files they have written leave room for buffers of
// 4 KiB only, and they need three files at most (the text, the file being
// written and that file read back).
constexpr std::size_t STREAM_BUFFER_SIZE = 4096;
constexpr int SPARE_BUFFER_SLOTS = 1;
constexpr std::size_t SPARE_BUFFER_SIZE = 384;
#endif

// Buffers are not aligned: the one segment has no room to spare.
constexpr std::size_t STREAM_BUFFER_ALIGNMENT = 1;

// A DOS path holds at most 128 characters with its NUL (the size that Get
// True Name writes), more than any name the 126-character command tail can
// hold.
constexpr std::size_t NAME_SIZE = 128;

// Disk files and printer streams open at once, besides the console.
#ifndef DOS_PUBLISHING_LAYER
constexpr int FILE_SLOTS = 8;
#else
constexpr int FILE_SLOTS = 3;
#endif

// Where --help sends the user: the text that comes with the programs.
constexpr char MANUAL_NAME[] = "README.TXT";

// DOS programs answer a lone "/?" with their usage, as --help.
constexpr bool SLASH_QUESTION_ASKS_FOR_HELP = true;

// DOS names ignore the case of letters, and DOS users type capitals: the
// words that ask for help or the version count in any letter case.
constexpr bool HELP_WORDS_IN_ANY_CASE = true;

// DOS does not tell where standard input, output and error lead, so the
// console's text always goes to standard output, and the code that would
// send it elsewhere is left out of the programs.
constexpr bool STANDARD_STREAMS_KNOWN = false;

// A file is told from another by the text of its name as DOS folds it, which
// takes at most a whole name.
constexpr std::size_t FILE_IDENTITY_SIZE = NAME_SIZE;
