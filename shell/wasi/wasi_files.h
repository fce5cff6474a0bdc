// What the stream and console services of the WASI layer share.
#pragma once

#include "stream_layer.h"

// Moves count bytes into descriptor, retrying after interruptions and short
// writes, and waiting while a non-blocking descriptor is full: 0, or -1
// when the host refuses them.
int write_all(int descriptor, const unsigned char *data, std::size_t count);

// One read from descriptor, retried after interruptions and while a
// non-blocking descriptor is empty: the byte count, 0 at the end of the
// data, -1 on failure.
long read_some(int descriptor, unsigned char *data, std::size_t count);
