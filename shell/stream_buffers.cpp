// The buffers of file and printer streams and their slow paths: refilling,
// flushing and the end of the data, over the raw transfers each platform
// supplies.

#include <cstring>

#include "stream_layer.h"

namespace {

// The buffers of all file slots in one block: those of STREAM_BUFFER_SIZE,
// then SPARE_BUFFER_SLOTS of SPARE_BUFFER_SIZE, each followed by its slack.
// Free slots are taken lowest first, so the two streams of a conversion
// get full buffers.
constexpr int FULL_BUFFER_SLOTS = FILE_SLOTS - SPARE_BUFFER_SLOTS;
constexpr std::size_t FULL_STRIDE = STREAM_BUFFER_SIZE + STREAM_BUFFER_SLACK;
constexpr std::size_t SPARE_STRIDE = SPARE_BUFFER_SIZE + STREAM_BUFFER_SLACK;
static_assert(SPARE_BUFFER_SLOTS >= 0 && FULL_BUFFER_SLOTS >= 2);
static_assert(SPARE_BUFFER_SIZE > 0 && SPARE_BUFFER_SIZE <= STREAM_BUFFER_SIZE);

alignas(STREAM_BUFFER_ALIGNMENT) unsigned char
    file_buffers[FULL_BUFFER_SLOTS * FULL_STRIDE + SPARE_BUFFER_SLOTS * SPARE_STRIDE];

int slot_index(int stream)
{
    return stream - CONSOLE_STREAM - 1;
}

std::size_t buffer_size_of(int stream)
{
    return slot_index(stream) < FULL_BUFFER_SLOTS ? STREAM_BUFFER_SIZE : SPARE_BUFFER_SIZE;
}

unsigned char *buffer_of(int stream)
{
    int index = slot_index(stream);
    if (index < FULL_BUFFER_SLOTS)
        return file_buffers + index * FULL_STRIDE;
    return file_buffers + FULL_BUFFER_SLOTS * FULL_STRIDE + (index - FULL_BUFFER_SLOTS) * SPARE_STRIDE;
}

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
    unsigned char *buffer = buffer_of(stream);
    slot.buffer = buffer;
    slot.kind = kind;
    slot.read_failed = false;
    slot.write_failed = false;
    slot.read_next = slot.read_end = buffer;
    slot.write_next = buffer;
    slot.write_end = kind == STREAM_FILE_WRITER ? buffer + buffer_size_of(stream) : buffer;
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
    long got = read_stream_data(stream, slot.buffer, buffer_size_of(stream));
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

// ---- The windows of the converters ----

const unsigned char *input_window(int stream, std::size_t &count)
{
    const stream_slot &slot = stream_table[stream];
    count = static_cast<std::size_t>(slot.read_end - slot.read_next);
    return slot.read_next;
}

void consume_input(int stream, std::size_t count)
{
    stream_table[stream].read_next += count;
}

std::size_t read_input(int stream, unsigned char *data, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        int byte = get_byte(stream);
        if (byte == END_OF_STREAM)
            return i;
        data[i] = static_cast<unsigned char>(byte);
    }
    return count;
}

unsigned char *output_window(int stream, std::size_t count, std::size_t &room)
{
    if (!reserve_output(stream, count))
        return nullptr;
    const stream_slot &slot = stream_table[stream];
    room = static_cast<std::size_t>(slot.write_end - slot.write_next);
    return slot.write_next;
}

void commit_output(int stream, std::size_t count)
{
    stream_table[stream].write_next += count;
}

std::size_t write_output(int stream, const unsigned char *data, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (put_byte(data[i], stream) != 0)
            return i;
    return count;
}
