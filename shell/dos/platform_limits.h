// What the DOS build gives the shared code.  Code, data and stack share one
// 64 KiB segment, so the buffers are small: ten of them (eight files, the
// console's input and output) take 40 KiB.
#pragma once

#include <cstddef>

// Size of every stream buffer, a whole number of 128-byte records so that
// a DOS 1 file is always written in whole records.
constexpr std::size_t STREAM_BUFFER_SIZE = 4096;

// Buffers are not aligned: the one segment has no room to spare.
constexpr std::size_t STREAM_BUFFER_ALIGNMENT = 1;

// A DOS path holds at most 128 characters with its NUL (the size that Get
// True Name writes), more than any name the 126-character command tail can
// hold.
constexpr std::size_t NAME_SIZE = 128;

// Disk files and printer streams open at once, besides the console.
constexpr int FILE_SLOTS = 8;

// A file is told from another by the text of its name as DOS folds it, which
// takes at most a whole name.
constexpr std::size_t FILE_IDENTITY_SIZE = NAME_SIZE;
