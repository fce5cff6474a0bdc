// The page's packed text both ways (web_packed.cpp), over the chunks that
// web_entry.cpp hands over: a file written as packed text, and the packed
// blocks found in any text, checked as glyphunpack checks them.
#pragma once

#include <cstddef>

#include "packed_form.h"

// True between pack_start and pack_finish: encode_chunk then writes the
// chunk's bytes as data lines (pack_chunk).
extern bool packing;
std::size_t pack_chunk(std::size_t count);

// Room the packed text of a chunk of lines lines of bytes needs: its data
// lines (one more for bytes held from the chunk before) and the longest
// header lines that may come with them.
constexpr std::size_t PACKED_HEADER_ROOM = 2048;
constexpr std::size_t packed_text_room(std::size_t lines)
{
    return (lines + 1) * (DATA_LINE_MAX + 1) + PACKED_HEADER_ROOM;
}

// ---- Supplied by web_entry.cpp ----

// Where the page puts a chunk, and takes one.
unsigned char *input_area();
unsigned char *result_area();

// The output's window starts again at the front of the result area, with
// all of its room; result_made is what was written there since.
void restart_result();
std::size_t result_made();
