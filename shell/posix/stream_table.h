// What the stream and console services share inside the platform layer.
#pragma once

#include "platform_io.h"

enum stream_kind {
    STREAM_FREE = 0,
    STREAM_CONSOLE,
    STREAM_FILE_READER,
    STREAM_FILE_WRITER,
    STREAM_EMPTY_READER,
};

// Moves count bytes into descriptor, retrying after interruptions and short
// writes, and waiting while a non-blocking descriptor is full: 0, or -1 when
// the descriptor refuses them.
int write_all(int descriptor, const unsigned char *data, std::size_t count);

// One read from descriptor, retried after interruptions, and waiting while
// a non-blocking descriptor is empty: the byte count, 0 at the end of the
// data, -1 on failure.
long read_some(int descriptor, unsigned char *data, std::size_t count);

// Console counterparts of the stream slow paths.
int console_get_byte_slow();
int console_put_byte(int byte);
bool console_write_failed();
