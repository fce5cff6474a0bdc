// What the shared stream and console code of the platform layer needs from
// each platform, and what it gives the platform's own code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform_io.h"

// Code 26 ends the console's data, and the text of a file's last record.
constexpr unsigned char END_OF_TEXT = 26;

// ---- The shell's own state: the table of streams and the console ----

constexpr int END_OF_STREAM = -1;

// Room past the end of every buffer, which the line kernels may read or
// write as scratch when they work on the last bytes of a window.
constexpr std::size_t STREAM_BUFFER_SLACK = 64;
static_assert(STREAM_BUFFER_SLACK >= WINDOW_READ_OVERSHOOT);
static_assert(STREAM_BUFFER_SLACK >= WINDOW_WRITE_OVERSHOOT);

// Slot 0 is never used, slot 1 is the console, the rest take files and the
// printer.
constexpr int STREAM_TABLE_SIZE = 2 + FILE_SLOTS;

enum stream_kind {
    STREAM_FREE = 0,
    STREAM_CONSOLE,
    STREAM_FILE_READER,
    STREAM_FILE_WRITER,
    STREAM_EMPTY_READER,
    STREAM_PRINTER,  // a printer without a buffer, written byte by byte
};

// One open stream.  Its two windows are what the fast paths use:
// [read_next, read_end) holds input bytes that may be taken directly, and
// [write_next, write_end) is free room that may be filled directly.  An empty
// window sends the caller to the slow path, which refills, flushes, ends the
// data or translates as the stream needs.
struct stream_slot {
    unsigned char *read_next;
    unsigned char *read_end;
    unsigned char *write_next;
    unsigned char *write_end;
    unsigned char *buffer;
    std::intptr_t handle;  // the platform's own name of the open file
    stream_kind kind;
    bool read_failed;
    bool write_failed;
};

extern stream_slot stream_table[STREAM_TABLE_SIZE];

int get_byte_slow(int stream);
int put_byte_slow(int byte, int stream);

// The next byte of the stream (0 to 255), or END_OF_STREAM at the end of the
// data or on a failed read.
inline int get_byte(int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.read_next < slot.read_end)
        return *slot.read_next++;
    return get_byte_slow(stream);
}

// Writes one byte: 0, or -1 when the stream refuses it.
inline int put_byte(int byte, int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.write_next < slot.write_end) {
        *slot.write_next++ = static_cast<unsigned char>(byte);
        return 0;
    }
    return put_byte_slow(byte, stream);
}

// Makes room for at least count bytes in the write window of an output
// stream, flushing it if need be.  False when the stream has no window of
// its own (the console) or its data can no longer be written.
bool reserve_output(int stream, std::size_t count);

// The console's output buffer: [console_out_next, console_out_end) is free.
extern unsigned char *console_out_next;
extern unsigned char *console_out_end;

// Room for count bytes of finished console text (line ends already as the
// console shows them); the caller stores them and advances console_out_next.
inline unsigned char *reserve_console(std::size_t count)
{
    if (static_cast<std::size_t>(console_out_end - console_out_next) < count)
        flush_console();
    return console_out_next;
}

// ---- Supplied by each platform ----

// One read from standard input: the byte count, 0 at the end of the data,
// -1 on failure.
long read_console_input(unsigned char *data, std::size_t count);

// Writes all count bytes to standard output: 0, or -1 when it refuses them.
int write_console_output(const unsigned char *data, std::size_t count);

// The same for standard error, where the console's text goes when standard
// output is a file of the run.
int write_console_error(const unsigned char *data, std::size_t count);

// One read from the file of an open stream: the byte count, 0 at the end of
// the data, -1 on failure.
long read_stream_data(int stream, unsigned char *data, std::size_t count);

// Hands count bytes of an output stream (a file writer, or a printer that
// takes them byte by byte) to its file or device: how many were taken from
// the front, all of them unless the file takes only whole records and the
// rest waits for more, or -1 when they are refused.
long write_stream_data(int stream, const unsigned char *data, std::size_t count);

// True when standard input may be read as the data of a run: it is there,
// open for reading and not a folder.  A platform that cannot tell takes it
// as readable, and a failed read then ends the data.
bool standard_input_readable();

// The three that open a stream keep the platform's handle in stream's slot
// and return the kind of stream it then is, or STREAM_FREE when it cannot
// be opened.

// An existing file (not a folder) for reading: a file reader, or an empty
// reader where the platform knows the name gives no data at all.
stream_kind open_input_file(int stream, const char *name);

// A file for writing, created when it is missing: a file writer.  Where the
// platform can, an existing file keeps its data until empty_file; where
// creating a file empties it, the checks by name are all that come before.
stream_kind open_output_file(int stream, const char *name);

// The printer for writing: a file writer over the printer's device, or a
// printer written byte by byte.
stream_kind open_printer(int stream);

// Empties the file of a file writer, where it holds data to lose: 0, or -1
// when it cannot be emptied.
int empty_file(int stream);

// Gives up the file of a file reader or writer whose buffer has been
// handed over: false when the last of its data could not be written or the
// file could not be closed.  The handle is given up whatever happens.
bool release_file(int stream);

// ---- What is one file, supplied by each platform ----
//
// An identity is what a platform knows of the file behind an open file, a
// standard stream or a name, in its own terms (FILE_IDENTITY_SIZE bytes,
// from platform_limits.h); only same_file looks inside.  Each of these is
// false where the platform cannot tell (DOS does not tell where its
// standard handles lead).

struct file_identity {
    alignas(8) unsigned char bytes[FILE_IDENTITY_SIZE];
};

// A platform's own record of a file (a plain struct of its terms), kept in
// the bytes of an identity and read back from them.
template <typename Record>
void store_identity(const Record &record, file_identity &identity)
{
    static_assert(sizeof(Record) <= FILE_IDENTITY_SIZE);
    std::memcpy(identity.bytes, &record, sizeof record);
}

template <typename Record>
Record identity_record(const file_identity &identity)
{
    static_assert(sizeof(Record) <= FILE_IDENTITY_SIZE);
    Record record;
    std::memcpy(&record, identity.bytes, sizeof record);
    return record;
}

// Of the file that a file reader or writer reads or writes.
bool stream_identity(int stream, file_identity &identity);
bool standard_input_identity(file_identity &identity);
bool standard_output_identity(file_identity &identity);
bool standard_error_identity(file_identity &identity);

// Of the file a name leads to (not a device name), looked up without
// opening it for reading or writing.
bool name_identity(const char *name, file_identity &identity);

// True when two identities are one file as far as the data of a run is
// concerned: writing one destroys or comes back as what the other holds.
// Devices that neither keep nor return what is written never count.
bool same_file(const file_identity &a, const file_identity &b);

// ---- Given by the shared streams (stream_buffers.cpp) ----

// True for the streams that hold a file of their own: file readers and
// writers (the printer's device too where it is opened as a file).
inline bool holds_file(const stream_slot &slot)
{
    return slot.kind == STREAM_FILE_READER || slot.kind == STREAM_FILE_WRITER;
}

// A free slot for a file or printer stream, or 0 when all are taken.
int free_slot();

// Readies the buffer and windows of a newly opened stream of the given
// kind; the platform keeps its own handle in the slot.  Returns stream.
int fill_slot(int stream, stream_kind kind);

// ---- Given by the shared console (console_buffer.cpp) ----

// Console counterparts of the stream slow paths.
int console_get_byte_slow();
int console_put_byte(int byte);
bool console_write_failed();

// read_console_line over the buffered standard input.
long read_buffered_line(char *line, std::size_t size);
