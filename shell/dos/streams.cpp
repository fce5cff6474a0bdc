// File and printer streams over the file services of the running DOS:
// opening, closing, the raw transfers under the shared buffers
// (stream_buffers.cpp) and the checks of what file a stream is.

#include <cstring>

#include "dos_files.h"
#include "dos_names.h"
#include "dos_version.h"
#include "int21.h"

namespace {

// What stands for the file of each open disk stream, empty when DOS gave
// nothing for its name; compared to tell whether two names are one file.
char identities[STREAM_TABLE_SIZE][NAME_SIZE];

bool is_disk_file(const stream_slot &slot)
{
    return slot.kind == STREAM_FILE_READER || slot.kind == STREAM_FILE_WRITER;
}

// Under DOS 1 the last, partial record is filled up with code 26 and
// written whole.
bool write_last_record(stream_slot &slot, int stream)
{
    std::size_t count = static_cast<std::size_t>(slot.write_next - slot.buffer);
    if (dos_running != DOS_1 || count == 0)
        return true;
    std::memset(slot.write_next, END_OF_TEXT, RECORD_SIZE - count);
    slot.write_next = slot.buffer;
    return write_file(stream, slot.buffer, RECORD_SIZE);
}

} // namespace

int open_stream(const char *name, const char *mode)
{
    bool for_writing = mode[0] == 'w';
    device_name device = device_of(name);
    if (device == CONSOLE_DEVICE)
        return CONSOLE_STREAM;
    int stream = free_slot();
    if (stream == 0)
        return 0;
    // Reading the printer gives no data at all.
    if (device == PRINTER_DEVICE)
        return fill_slot(stream, for_writing ? STREAM_PRINTER : STREAM_EMPTY_READER);
    if (!(for_writing ? create_file(stream, name) : open_file(stream, name)))
        return 0;
    // The end of NUL's data comes at once, whatever the DOS's device says.
    if (!for_writing && is_null_device(stream)) {
        close_file(stream);
        return fill_slot(stream, STREAM_EMPTY_READER);
    }
    if (!identity_of_name(name, identities[stream]))
        identities[stream][0] = '\0';
    return fill_slot(stream, for_writing ? STREAM_FILE_WRITER : STREAM_FILE_READER);
}

// Create (3Ch, or 16h under DOS 1) has emptied the file already: DOS can
// open a file for writing without emptying it, but tells nothing of the
// file behind an open handle, so the name checks made before the output
// is opened are all the protection there is, and waiting to empty it would
// guard against nothing.
int empty_stream(int)
{
    return 0;
}

long read_stream_data(int stream, unsigned char *data, std::size_t count)
{
    return read_file(stream, data, count);
}

// The printer takes every byte at once and reports no failure.  DOS 1
// takes whole records; the rest waits for more data or the close.
long write_stream_data(int stream, const unsigned char *data, std::size_t count)
{
    if (stream_table[stream].kind == STREAM_PRINTER) {
        for (std::size_t i = 0; i < count; ++i)
            dos_print(data[i]);
        return static_cast<long>(count);
    }
    std::size_t whole = dos_running == DOS_1 ? count & ~(RECORD_SIZE - 1) : count;
    return write_file(stream, data, whole) ? static_cast<long>(whole) : -1;
}

// A file whose data could not all be written is closed all the same: a
// DOS 1 file that is never closed keeps none of what reached the disk.
int close_stream(int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind == STREAM_CONSOLE)
        return flush_console();
    bool written = flush_stream(stream) == 0 &&
                   (slot.kind != STREAM_FILE_WRITER || write_last_record(slot, stream));
    bool closed = !is_disk_file(slot) || close_file(stream);
    bool failed_writer = slot.kind == STREAM_FILE_WRITER && !(written && closed);
    slot = stream_slot{};
    // The slot is free again, but still tells the caller of the failure.
    slot.write_failed = failed_writer;
    return written && closed ? 0 : -1;
}

// Where standard input and output lead DOS does not tell, so the console
// never counts as a file here.
bool stream_is_file(int stream, const char *name)
{
    if (!is_disk_file(stream_table[stream]) || identities[stream][0] == '\0' ||
        device_of(name) != NOT_A_DEVICE)
        return false;
    char identity[NAME_SIZE];
    return identity_of_name(name, identity) && std::strcmp(identity, identities[stream]) == 0;
}

bool streams_collide(int input, int output)
{
    return is_disk_file(stream_table[input]) && is_disk_file(stream_table[output]) &&
           identities[input][0] != '\0' && std::strcmp(identities[input], identities[output]) == 0;
}

// Nor does it tell where standard output writes, so the console never
// overwrites a file of the run here.
bool console_overwrites(int, int)
{
    return false;
}
