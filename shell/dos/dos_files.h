// What the stream and console services share inside the DOS layer, and the
// file operations that the two DOS service sets realise each in their own
// way: handles (DOS 2 and later) and file control blocks (DOS 1).
#pragma once

#include <cstddef>
#include <cstdint>

#include "stream_layer.h"

// A DOS 1 file is read and written in records of this size; the last one
// written is filled up with END_OF_TEXT.
constexpr std::size_t RECORD_SIZE = 128;

// The file services of each set (dos_service_set of dos_version.h, which
// the rest of the layer calls through dos_services); the file control
// block ones are in fcb_files.h.
//
// Opens an existing file of stream's slot for reading, or creates (and so
// empties) one for writing.  False when DOS refuses.
bool handle_open(int stream, const char *name);
bool handle_create(int stream, const char *name);

// Reads up to count bytes (a whole number of records): the count read, 0 at
// the end of the data, -1 when the read fails.
long handle_read(int stream, unsigned char *data, std::size_t count);

// Writes count bytes (under DOS 1 a whole number of records): false when
// any of them is refused, a short count (a full disk) included.
bool handle_write(int stream, const unsigned char *data, std::size_t count);

bool handle_close(int stream);

// Bytes each file writer has handed to DOS since its handle was created
// (file_services.cpp), checked at its close (handle_close_written).
extern std::uint32_t handle_bytes_written[STREAM_TABLE_SIZE];

// Closes the file of a file writer: false as well when the file does not
// hold every byte that DOS took for it (an emulation may report a write
// into its host's buffer as done, and lose it when the disk is full).  The
// file control block one is fcb_close_written.
bool handle_close_written(int stream);

// True when the file opened for stream is the NUL device, whose data, under
// some emulations of DOS, never ends.  Never under DOS 1, whose file
// control blocks read NUL as empty.
bool handle_stream_is_null(int stream);
bool never_null_device(int stream);

// Of an open handle (DOS 2 and later, handle_checks.cpp): true when it is
// the NUL device; true when it is a file, not a device.
bool handle_is_null_device(std::uint16_t handle);
bool handle_is_file(std::uint16_t handle);

// True when the open handle is a device, or a file that reaches at least
// as far as end (where the data written to it should end); the file
// pointer is left at the file's end.
bool handle_holds(std::uint16_t handle, std::uint32_t end);

// Asks DOS (4 and later) once for the capitals it gives the codes 128 to
// 255 in file names, so that names are compared as DOS folds them.
void load_file_name_capitals();

// Write into identity (NAME_SIZE bytes) the text that stands for the file
// name names, the same for every spelling of it this DOS can tell apart:
// its parsed file control block under DOS 1, its folded path under DOS 2,
// its folded true name from DOS 3 on.  False when DOS has no such text for
// the name.
bool fcb_name_identity(const char *name, char *identity);

// The country's capitals of the codes 128 to 255 in file names, or null
// where DOS gives none.
const unsigned char *file_name_capitals();
bool folded_name(const char *name, char *identity);
bool folded_true_name(const char *name, char *identity);

// What stands for the file of each open disk stream (streams.cpp), empty
// when DOS gave nothing for its name; compared to tell whether two names
// are one file.  DOS tells nothing of the file behind a handle, so the
// name it was opened by is all there is to go on.
extern char stream_identities[STREAM_TABLE_SIZE][NAME_SIZE];

// Notes what stands for the file of stream's name (which may end the run,
// when the name is too long to compare).
void keep_identity(int stream, const char *name);

// The console of each set (console.cpp): keys and Display Output under
// DOS 1, standard input, output and error from DOS 2 on (the typed line of
// the shared console, read_buffered_line, too).  The start looks up where
// the standard handles lead; DOS 1 has none to look up.
void key_console_start();
void handle_console_start();
long key_console_input(unsigned char *data, std::size_t count);
long handle_console_input(unsigned char *data, std::size_t count);
int display_console_output(const unsigned char *data, std::size_t count);
int handle_console_output(const unsigned char *data, std::size_t count);
int handle_console_error(const unsigned char *data, std::size_t count);
long typed_line(char *line, std::size_t size);

// False when standard output is a file that does not hold every byte the
// console wrote to it (DOS 2 and later; Display Output under DOS 1 tells
// nothing).  Called once the console's text is all written.
bool console_output_kept();

// The end of a run (program_main.cpp): INT 20h under DOS 1, which knows no
// exit status, else Terminate with the status.
void dos_1_end_run(int status);
void handle_end_run(int status);

// Ends the run with message after what the console holds, and exit status
// 1: for a fault that the DOS layer finds where the front end asks
// nothing that could report it.
[[noreturn]] void end_run_with_message(const char *message);
