// Streams, console and start-up services that the front end is written
// against, beside the windows of stream_windows.h that the converters use.
// Each platform realises them in a folder of its own, beside its
// platform_limits.h.
//
// A stream is a small integer naming a slot of the shell's own table; 0 is
// never a stream and reports a failed open.  Every stream is buffered: its
// windows and byte copies touch only the buffer and call into the system
// once per buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform_limits.h"
#include "stream_windows.h"

// Slot 1 of the shell's table of streams is the console.
constexpr int CONSOLE_STREAM = 1;

// Opens a file or device: mode "r" an existing file for reading, "w" a file
// for writing, created when it is missing.  An existing file opened with
// "w" keeps its data until empty_stream, so that the checks of the run look
// at the very file that was opened before anything of it is lost (where a
// platform cannot open a file without emptying it, its name checks must
// come first).  "CON:" is the console, "PRN:" and "LST:" the printer, in
// any letter case; the console opened with "r" fails when standard input
// cannot be read.  Returns the stream, or 0 on failure.
int open_stream(const char *name, const char *mode);

// Empties a file opened with "w" (devices and pipes are left as they are):
// 0, or -1 when it cannot be emptied.
int empty_stream(int stream);

// Hands over buffered output and releases the stream, whatever happens: 0,
// or -1 when its data could not all be written or its file not closed.
int close_stream(int stream);

// Writes out what an output stream holds: 0, or -1 when it fails.
int flush_stream(int stream);

// True when a write of the stream has failed at some point (read_failed,
// of stream_windows.h, tells the same of a read); the converters see only
// short copies, the front end asks these.
bool write_failed(int stream);

// True when name names the very file that the open stream reads or writes,
// under any of the names the platform gives it.  The console stands for the
// file that standard input reads or, as the name, for the one standard
// output writes, so the console as the stream and "CON:" as the name
// compare standard input with standard output; the printer never counts,
// nor does a device that neither keeps nor returns what is written to it.
// Where the platform cannot tell what file something is, it is no file of
// the run.
bool stream_is_file(int stream, const char *name);

// True when the open streams of a run would destroy one another: the output
// is the file that the input reads, or standard output (where the echo
// goes) is the input's file or the output's.  The console stands for
// standard input as the input and for standard output as the output.  The
// same rules as for stream_is_file decide what is one file.
bool streams_collide(int input, int output);

// Where the console's text goes.
enum console_channel { TO_STANDARD_OUTPUT, TO_STANDARD_ERROR, TO_NOWHERE };

// Where the console's text may go without landing in a file of the run:
// standard output, unless it is such a file; then standard error, unless
// that is one too; else nowhere, and the exit status alone reports the
// run.  The files of the run are those the names known so far lead to
// (a null name is none; the console as the input stands for standard
// input, as the output for standard output itself, which never counts)
// and those the open streams read or write (0: not opened yet).  The same
// rules as for stream_is_file decide what is one file.
console_channel console_channel_for(const char *input_name, const char *output_name, int input,
                                    int output);


// ---- Console ----
//
// One ordered buffer holds everything bound for standard output, so the
// console shows exactly the order of the calls.  Every line feed becomes
// the console's line end (console_line_end) on its way in.

// Writes the console buffer to standard output: 0, or -1 once any console
// write has failed (later output is then dropped).
int flush_console();

// Writes literal text to the console.  "%c" takes an int and writes its low
// 8 bits, where 0 adds nothing; every other character stands for itself.
void print_text(const char *format, ...);

// Sends what the console holds, and everything written to it later, to the
// channel; until this is called it goes to standard output.
void set_console_channel(console_channel channel);

// Reads one line of standard input into line (NUL-terminated, at most
// size - 1 characters kept) and consumes the whole line, however long.
// Carriage returns are dropped; the line ends at a line feed or at code 26
// (neither kept) or at the end of the input.  Returns the length of the line,
// which exceeds size - 1 when it did not fit, or -1 when the input held no
// line at all.
long read_console_line(char *line, std::size_t size);

// Prepares the process before the front end runs, as the platform needs:
// whatever would let a file opened later take the place of a standard
// stream, or end the run half-way instead of failing a write, is dealt
// with here.
void platform_start();
