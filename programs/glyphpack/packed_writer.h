// Writing a file as packed text, line by line, to any output stream: the
// name and begin lines, the data lines from whole lines of bytes and a
// last shorter one, then the end and digest lines (docs/format.md).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packed_form.h"
#include "sha256.h"

// The file being packed: its name as recorded, the bytes taken so far and,
// once put_end has written it, its digest.
extern char packing_name[ENCODED_NAME_MAX];
extern std::size_t packing_name_length;
extern std::uint64_t packing_size;
extern char packing_digest[SHA256_HEX_CHARS];

// Starts a file of the given name (at most RECORDED_NAME_MAX bytes of it
// are recorded): no line written yet, no byte taken.
void start_packing(const unsigned char *name, std::size_t count);

// Each returns false once the output refuses what it writes.
bool put_begin(int output);
// lines whole lines of PACKED_LINE_BYTES bytes at in, which has
// WINDOW_READ_OVERSHOOT bytes of room after them.
bool put_lines(int output, const unsigned char *in, std::size_t lines);
// The last bytes, fewer than a line (none for a file of whole lines).
bool put_last_line(int output, const unsigned char *bytes, std::size_t count);
bool put_end(int output);
