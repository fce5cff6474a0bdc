// What the layers that reach files through the C library's descriptors
// share (descriptor_files.cpp, descriptor_console.cpp), and what each such
// layer supplies to it.  The slot of a file stream holds its descriptor as
// the handle; standard input and output are descriptors 0 and 1.
#pragma once

#include <cstddef>
#include <sys/stat.h>

#include "stream_layer.h"

// ---- Supplied by each layer ----

// Keeps of a file's status what tells the file from every other, for
// same_file, which the layer supplies too.
bool status_identity(const struct stat &status, file_identity &identity);

// The folder that name itself (not what a link there leads to) is looked
// up in, for the *at calls, and in rest the name relative to it: false when
// no folder the layer reaches holds the name.
bool folder_holding(const char *name, int &folder, const char *&rest);

// ---- Given by the shared unit ----

inline int descriptor_of(const stream_slot &slot)
{
    return static_cast<int>(slot.handle);
}

// Keeps an opened descriptor in the stream's slot: the given kind, or
// STREAM_FREE when the open failed (descriptor below 0).
stream_kind hold_descriptor(int stream, int descriptor, stream_kind kind);

// Opens path, relative to the open folder when it is not absolute, with
// flags (and mode 0666 where they create the file), retried after
// interruptions.  A folder opens for reading but holds no data to convert,
// so one opened for reading fails here.  The descriptor, or -1.
int open_descriptor_at(int folder, const char *path, int flags);

// The identity of the file an open descriptor leads to: false when it
// cannot be told.
bool descriptor_identity(int descriptor, file_identity &identity);

// Moves count bytes into descriptor, retrying after interruptions and short
// writes, and waiting while a non-blocking descriptor is full: 0, or -1 when
// the descriptor refuses them.
int write_all(int descriptor, const unsigned char *data, std::size_t count);

// Gives the file from the name to, only where to names nothing yet, by a
// hard link (which refuses an existing target) and the removal of from;
// where the file system takes no links, by an empty file created
// exclusively under to and a rename over it.  0, or -1 (to exists, or
// the rename failed; from is then left as it is).
int publish_without_replacing(const char *from, const char *to);

// One read from descriptor, retried after interruptions, and waiting while
// a non-blocking descriptor is empty: the byte count, 0 at the end of the
// data, -1 on failure.
long read_some(int descriptor, unsigned char *data, std::size_t count);
