// Streams that are chunks a host hands over, one at a time, into fixed
// buffers: the web page's module realises them (shell/wasi/web/
// web_entry.cpp), and the page's packed text works on them
// (programs/web_page/).
#pragma once

#include <cstddef>

// Where the host puts a chunk, and takes one.
unsigned char *input_area();
unsigned char *result_area();

// The output's window starts again at the front of the result area, with
// all of its room; result_made is what was written there since.
void restart_result();
std::size_t result_made();

// ---- Supplied by the page's packed text ----

// True while a file is being packed: the chunks given to encode then
// become data lines (pack_chunk, which returns their length).
bool packing_chunks();
std::size_t pack_chunk(std::size_t count);
