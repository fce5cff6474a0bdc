// What the converters are written against: windows into the buffers of the
// streams they read and write and of the console that shows the echo.  The
// shell realises them over its stream buffers; the web page's module over
// its chunks.  A stream is a small integer that the shell hands out.
//
// A window is a run of bytes that may be taken or filled directly: the
// caller says how many it consumed or committed.  Where a stream has no
// window (an output that translates, a printer), the careful copies below
// take the bytes one at a time as the stream needs.
#pragma once

#include <cstddef>
#include <cstdint>

// How far past its windows a line kernel may reach when it works on the
// last bytes of a window: reads past the end of an input window, and stores
// past the bytes it produced in an output or console window (scratch that
// the next bytes overwrite).  Each kernel checks its own overshoots against
// these (encode_lines.h, decode_lines.h); whoever realises the windows
// keeps at least this much room after every buffer and checks it there.
constexpr std::size_t WINDOW_READ_OVERSHOOT = 64;
constexpr std::size_t WINDOW_WRITE_OVERSHOOT = 64;

// The console's line end: its first size bytes of text (1 or 2).  Both
// bytes are stored and size of them kept, so a one-byte end costs no branch.
struct line_end {
    unsigned char text[2];
    std::uint16_t size;
};

// Stores a line end at at (both bytes, so at has room for two); returns
// the end of what it keeps.
inline unsigned char *store_line_end(unsigned char *at, line_end end)
{
    at[0] = end.text[0];
    at[1] = end.text[1];
    return at + end.size;
}

// ---- Input ----

// The bytes that the input stream holds ready, without reading more: count
// of them at the returned address (count 0 when none are buffered).
const unsigned char *input_window(int stream, std::size_t &count);

// Takes count bytes (at most those of the window) from its front.
void consume_input(int stream, std::size_t count);

// Copies up to count bytes of the stream, reading more as needed: fewer
// only at the end of the data or on a failed read (read_failed tells).
std::size_t read_input(int stream, unsigned char *data, std::size_t count);

// True when a read of the stream has failed at some point.
bool read_failed(int stream);

// ---- Output ----

// Free room for at least count bytes in the output stream's window,
// written out first if need be: room of it at the returned address, or
// null when the stream has no window of its own or can no longer be
// written.
unsigned char *output_window(int stream, std::size_t count, std::size_t &room);

// Hands over count bytes stored at the front of the window.
void commit_output(int stream, std::size_t count);

// Writes count bytes to the stream as it takes them, window or not: how
// many it took, count unless a write failed.
std::size_t write_output(int stream, const unsigned char *data, std::size_t count);

// ---- Console ----

// The line end that the console shows for a line feed.
line_end console_line_end();

// Room for at least count bytes of finished console text (line ends
// already as console_line_end gives them): room of it at the returned
// address.
unsigned char *console_window(std::size_t count, std::size_t &room);

// Hands over count bytes stored at the front of the console window.
void commit_console(std::size_t count);
