// Opening, emptying and closing streams: which names are devices, what
// each kind of stream needs, and that a closed stream is always released,
// over the file operations each platform supplies.

#include "device_names.h"
#include "stream_layer.h"

int open_stream(const char *name, const char *mode)
{
    bool for_writing = mode[0] == 'w';
    device_name device = device_of(name);
    if (device == CONSOLE_DEVICE)
        return for_writing || standard_input_readable() ? CONSOLE_STREAM : 0;
    int stream = free_slot();
    if (stream == 0)
        return 0;
    // Reading the printer gives no data at all and needs no device.
    if (device == PRINTER_DEVICE && !for_writing)
        return fill_slot(stream, STREAM_EMPTY_READER);
    stream_kind kind = device == PRINTER_DEVICE ? open_printer(stream)
                       : for_writing            ? open_output_file(stream, name)
                                                : open_input_file(stream, name);
    return kind == STREAM_FREE ? 0 : fill_slot(stream, kind);
}

int empty_stream(int stream)
{
    return stream_table[stream].kind == STREAM_FILE_WRITER ? empty_file(stream) : 0;
}

// A stream whose data could not all be written is released all the same:
// its file keeps what reached it (a DOS 1 file that is never closed keeps
// nothing), and the slot is free for another stream.
int close_stream(int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind == STREAM_CONSOLE)
        return flush_console();
    bool written = flush_stream(stream) == 0;
    bool released = !holds_file(slot) || release_file(stream);
    slot = stream_slot{};
    return written && released ? 0 : -1;
}
