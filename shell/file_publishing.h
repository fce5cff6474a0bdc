// What the programs that write whole files or nothing (glyphpack,
// glyphunpack) need of a platform beyond platform_io.h: a raw standard
// output, the console on standard error, a file created only where none
// is, a rename that never replaces, and a temporary removed when the run
// is stopped.  A platform that realises these builds those programs
// (PLATFORM_PUBLISHES_FILES in its platform.cmake).
#pragma once

#include <cstddef>

// Standard output as a file writer stream, its bytes written as they are
// (no line end translation): the stream, or 0.
int open_standard_output();

// Sends the console's text (banner, messages) to standard error from now
// on, so that standard output carries data alone.
void console_to_standard_error();

// Creates name for writing only where no file of that name is (nothing is
// ever emptied or replaced): the stream, or 0.
int create_new_file(const char *name);

// Gives the file from the name to, only where to names nothing yet: 0, or
// -1 (to exists, or the rename failed; from is then left as it is).
int rename_without_replacing(const char *from, const char *to);

// Removes the file name: 0, or -1.
int remove_file(const char *name);

// True when name names a file, folder or anything else (a dangling
// symbolic link included).
bool name_taken(const char *name);

// While set (a non-null name), a stop of the run by the user or the
// system (Ctrl-C, SIGTERM, SIGHUP) removes that file before the program
// ends with status 1.  The name is kept, not copied: it must stay valid.
void remove_when_stopped(const char *name);

// Makes name, a plain file name of length bytes (no folder part, no
// leading dot, NUL-terminated), one that this platform creates as an
// ordinary file of the current folder: what it cannot take replaced, clear
// of device names, shortened to its limit keeping the extension.  Returns
// the new length; 0 when nothing is left.
std::size_t platform_file_name(char *name, std::size_t length);

// A number that differs between processes running at once, for names of
// temporaries.
unsigned long process_number();

// The file's own name within path: what follows its folders, and its drive
// where the platform has drives.
const char *file_name_in_path(const char *path);

// Writes into name (size bytes) the name of the temporary numbered number
// beside the file that destination names ("" for the current folder): in
// destination's folder, under a name of this platform's own form that
// marks it as a temporary.  False when it does not fit.
bool temporary_beside(const char *destination, unsigned long number, char *name, std::size_t size);

// Opens a file this run has written and closed, to read back exactly its
// first size bytes as they were written (a platform whose files hold
// whole records gives none of a record's filling): the stream, or 0.
int open_to_read_back(const char *name, unsigned long long size);
