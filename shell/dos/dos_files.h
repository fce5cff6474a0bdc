// What the stream and console services share inside the DOS layer, and the
// file operations that the two DOS service sets realise each in their own
// way: handles (DOS 2 and later) and file control blocks (DOS 1).
#pragma once

#include <cstddef>

#include "stream_layer.h"

// A DOS 1 file is read and written in records of this size; the last one
// written is filled up with END_OF_TEXT.
constexpr std::size_t RECORD_SIZE = 128;

// Opens an existing file of stream's slot for reading, or creates (and so
// empties) one for writing.  False when DOS refuses.
bool open_file(int stream, const char *name);
bool create_file(int stream, const char *name);

// Reads up to count bytes (a whole number of records): the count read, 0 at
// the end of the data, -1 when the read fails.
long read_file(int stream, unsigned char *data, std::size_t count);

// Writes count bytes (under DOS 1 a whole number of records): false when
// any of them is refused, a short count (a full disk) included.
bool write_file(int stream, const unsigned char *data, std::size_t count);

bool close_file(int stream);

// True when the file opened for stream is the NUL device, whose data, under
// some emulations of DOS, never ends.  Always false under DOS 1, whose file
// control blocks read NUL as empty.
bool is_null_device(int stream);

// Asks DOS (4 and later) once for the capitals it gives the codes 128 to
// 255 in file names, so that names are compared as DOS folds them.
void load_file_name_capitals();

// Writes into identity (NAME_SIZE bytes) the text that stands for the file
// name names, the same for every spelling of it this DOS can tell apart.
// False when DOS has no such text for the name.
bool identity_of_name(const char *name, char *identity);

// Ends the run with message after what the console holds, and exit status
// 1: for a fault that the DOS layer finds where the front end asks
// nothing that could report it.
[[noreturn]] void end_run_with_message(const char *message);
