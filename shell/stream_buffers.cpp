// The buffers of file and printer streams and their slow paths: refilling,
// flushing and the end of the data, over the raw transfers each platform
// supplies.

#include <cstring>

#include "stream_layer.h"

namespace {

alignas(STREAM_BUFFER_ALIGNMENT) unsigned char
    file_buffers[FILE_SLOTS][STREAM_BUFFER_SIZE + STREAM_BUFFER_SLACK];

} // namespace

int free_slot()
{
    for (int stream = CONSOLE_STREAM + 1; stream < STREAM_TABLE_SIZE; ++stream)
        if (stream_table[stream].kind == STREAM_FREE)
            return stream;
    return 0;
}

int fill_slot(int stream, stream_kind kind)
{
    stream_slot &slot = stream_table[stream];
    unsigned char *buffer = file_buffers[stream - CONSOLE_STREAM - 1];
    slot.buffer = buffer;
    slot.kind = kind;
    slot.read_failed = false;
    slot.write_failed = false;
    slot.read_next = slot.read_end = buffer;
    slot.write_next = buffer;
    slot.write_end = kind == STREAM_FILE_WRITER ? buffer + STREAM_BUFFER_SIZE : buffer;
    return stream;
}

int flush_stream(int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind == STREAM_CONSOLE)
        return flush_console();
    if (slot.kind != STREAM_FILE_WRITER || slot.write_failed)
        return slot.write_failed ? -1 : 0;
    std::size_t count = static_cast<std::size_t>(slot.write_next - slot.buffer);
    long taken = write_stream_data(stream, slot.buffer, count);
    if (taken < 0) {
        // Nothing more goes out: what reached the file stays a true prefix.
        slot.write_failed = true;
        slot.write_next = slot.write_end = slot.buffer;
        return -1;
    }
    // What the file did not take yet waits at the front of the buffer.
    std::size_t left = count - static_cast<std::size_t>(taken);
    std::memmove(slot.buffer, slot.buffer + taken, left);
    slot.write_next = slot.buffer + left;
    return 0;
}

bool read_failed(int stream)
{
    return stream_table[stream].read_failed;
}

bool write_failed(int stream)
{
    if (stream_table[stream].kind == STREAM_CONSOLE)
        return console_write_failed();
    return stream_table[stream].write_failed;
}

int get_byte_slow(int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind == STREAM_CONSOLE)
        return console_get_byte_slow();
    if (slot.kind != STREAM_FILE_READER || slot.read_failed)
        return END_OF_STREAM;
    long got = read_stream_data(stream, slot.buffer, STREAM_BUFFER_SIZE);
    slot.read_next = slot.buffer;
    if (got <= 0) {
        slot.read_failed = got < 0;
        slot.read_end = slot.buffer;
        return END_OF_STREAM;
    }
    slot.read_end = slot.buffer + got;
    return *slot.read_next++;
}

int put_byte_slow(int byte, int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind == STREAM_CONSOLE)
        return console_put_byte(byte);
    if (slot.kind == STREAM_PRINTER) {
        unsigned char c = static_cast<unsigned char>(byte);
        return write_stream_data(stream, &c, 1) == 1 ? 0 : -1;
    }
    if (slot.kind != STREAM_FILE_WRITER || flush_stream(stream) != 0)
        return -1;
    *slot.write_next++ = static_cast<unsigned char>(byte);
    return 0;
}

bool reserve_output(int stream, std::size_t count)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind != STREAM_FILE_WRITER)
        return false;
    if (static_cast<std::size_t>(slot.write_end - slot.write_next) >= count)
        return true;
    return flush_stream(stream) == 0;
}
