// What the shared stream and console code of the platform layer needs from
// each platform, and what it gives the platform's own code.
#pragma once

#include <cstddef>

#include "platform_io.h"

enum stream_kind {
    STREAM_FREE = 0,
    STREAM_CONSOLE,
    STREAM_FILE_READER,
    STREAM_FILE_WRITER,
    STREAM_EMPTY_READER,
    STREAM_PRINTER,  // a printer without a buffer, written byte by byte
};

// Code 26 ends the console's data, and the text of a file's last record.
constexpr unsigned char END_OF_TEXT = 26;

// ---- Supplied by each platform ----

// One read from standard input: the byte count, 0 at the end of the data,
// -1 on failure.
long read_console_input(unsigned char *data, std::size_t count);

// Writes all count bytes to standard output: 0, or -1 when it refuses them.
int write_console_output(const unsigned char *data, std::size_t count);

// One read from the file of an open stream: the byte count, 0 at the end of
// the data, -1 on failure.
long read_stream_data(int stream, unsigned char *data, std::size_t count);

// Hands count bytes of an output stream (a file writer, or a printer that
// takes them byte by byte) to its file or device: how many were taken from
// the front, all of them unless the file takes only whole records and the
// rest waits for more, or -1 when they are refused.
long write_stream_data(int stream, const unsigned char *data, std::size_t count);

// ---- Given by the shared streams (stream_buffers.cpp) ----

// A free slot for a file or printer stream, or 0 when all are taken.
int free_slot();

// Readies the buffer and windows of a newly opened stream of the given
// kind; the platform keeps its own handle in the slot.  Returns stream.
int fill_slot(int stream, int kind);

// ---- Given by the shared console (console_buffer.cpp) ----

// Console counterparts of the stream slow paths.
int console_get_byte_slow();
int console_put_byte(int byte);
bool console_write_failed();

// read_console_line over the buffered standard input.
long read_buffered_line(char *line, std::size_t size);
