// The converters of the programs as a WebAssembly module for the web page.
// The page hands the data over one chunk at a time through two fixed
// buffers in the module's memory, so a file of any size converts in the
// same memory.  Each chunk goes through the line loop of binglyph and
// glyphbin, over windows that this module realises on its buffers; the
// echo goes to scratch.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decoder.h"
#include "encoder.h"
#include "chunk_windows.h"
#include "glyph_echo.h"
#include "packed_form.h"

#define EXPORTED(name) __attribute__((export_name(#name)))

namespace {

// One chunk of either direction: CHUNK_LINES screen lines of bytes to
// encode, or of glyph text to decode, with room for the characters a
// decoding chunk carries over to the next one.
constexpr std::size_t CHUNK_LINES = 16384;
constexpr std::size_t CHUNK_BYTES = CHUNK_LINES * LINE_BYTES;
constexpr std::size_t CHUNK_GLYPHS = CHUNK_LINES * LINE_GLYPHS;
constexpr std::size_t CARRY_ROOM = GROUP_GLYPHS;

// Lines per kernel call: bounds the echo scratch, which the echo of at
// least this many lines fills before it starts again at its front.
constexpr std::size_t PIECE_LINES = 64;
constexpr std::size_t ECHO_SCRATCH = PIECE_LINES * 2 * LINE_GLYPHS + 2;

alignas(64) unsigned char data_buffer[CARRY_ROOM + CHUNK_GLYPHS + WINDOW_READ_OVERSHOOT];
// Room for a chunk's result either way, and for a chunk of bytes as packed
// text (programs/web_page/), whose lines are longer.
constexpr std::size_t RESULT_ROOM = std::max(CHUNK_GLYPHS, packed_text_room(CHUNK_LINES));
alignas(64) unsigned char result_buffer[RESULT_ROOM + WINDOW_WRITE_OVERSHOOT];
alignas(64) unsigned char echo_scratch[ECHO_SCRATCH + WINDOW_WRITE_OVERSHOOT];

// Glyph text characters at the front of data_buffer that did not make a
// whole group, kept for the next chunk.
std::size_t carried = 0;
// Characters dropped by cleaning since decode_start, and how many of them
// were "#", with which every line of a packed block's header begins.
double dropped = 0;
double dropped_marks = 0;
// Glyphs decoded since decode_start: those kept by cleaning, or every
// character without it.
double kept = 0;

// The windows of one conversion: the input left of the chunk, the room
// left in result_buffer, and the echo's place in its scratch.
constexpr int CHUNK_INPUT = 1;
constexpr int CHUNK_OUTPUT = 2;
const unsigned char *input_next = data_buffer;
const unsigned char *input_end = data_buffer;
unsigned char *output_next = result_buffer;
unsigned char *output_end = result_buffer + CHUNK_GLYPHS;
unsigned char *echo_next = echo_scratch;

// Converts count bytes at input through codec into result_area, from the
// start of a screen line; returns the number of bytes it made.
std::size_t convert_chunk(const line_codec &codec, const unsigned char *input, std::size_t count)
{
    input_next = input;
    input_end = input + count;
    output_next = result_buffer;
    output_end = result_buffer + CHUNK_GLYPHS;
    groups_on_line = 0;
    convert_lines(codec, CHUNK_INPUT, CHUNK_OUTPUT);
    return static_cast<std::size_t>(output_next - result_buffer);
}

bool is_glyph(unsigned char c)
{
    return c >= GLYPH_BIAS && c < GLYPH_BIAS + 64;
}

// The bytes after the first of a character in UTF-8, which the page's text
// is in: not counted, so that the count is one of characters.
bool continues_character(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Whether all eight characters of a word are glyphs: none has its top bit
// set, each reaches GLYPH_BIAS once 0x41 is added to it (0x3F + 0x41 sets
// the top bit), and none is past GLYPH_BIAS + 63 (adding one leaves the
// top bit clear).  No byte carries into the next one.
bool all_glyphs(std::uint64_t word)
{
    constexpr std::uint64_t ONES = 0x0101010101010101;
    constexpr std::uint64_t TOPS = 0x8080808080808080;
    static_assert(GLYPH_BIAS == 0x3F, "the word test assumes glyphs from 0x3F to 0x7E");
    return (word & TOPS) == 0 && ((word + 0x41 * ONES) & TOPS) == TOPS && ((word + ONES) & TOPS) == 0;
}

// Keeps the glyphs of text in place, in order, and counts the characters
// dropped.  Returns how many were kept.  Glyph text is mostly glyphs: eight
// of them are moved as one word, and only a word with something else in it
// is sorted character by character.
std::size_t keep_glyphs(unsigned char *text, std::size_t count)
{
    std::size_t kept = 0;
    std::size_t i = 0;
    while (i < count) {
        std::uint64_t word;
        if (count - i >= sizeof word) {
            std::memcpy(&word, text + i, sizeof word);
            if (all_glyphs(word)) {
                std::memcpy(text + kept, &word, sizeof word);
                kept += sizeof word;
                i += sizeof word;
                continue;
            }
        }
        std::size_t end = std::min(count, i + sizeof word);
        for (; i < end; ++i) {
            unsigned char c = text[i];
            if (is_glyph(c))
                text[kept++] = c;
            else if (!continues_character(c)) {
                ++dropped;
                if (c == '#')
                    ++dropped_marks;
            }
        }
    }
    return kept;
}

} // namespace

EXPORTED(chunk_bytes) std::size_t chunk_bytes()
{
    return CHUNK_BYTES;
}

EXPORTED(chunk_glyphs) std::size_t chunk_glyphs()
{
    return CHUNK_GLYPHS;
}

// Where the page puts the next chunk: bytes to encode, or glyph text to
// decode (after the characters carried over).
EXPORTED(input_area) unsigned char *input_area()
{
    return data_buffer + CARRY_ROOM;
}

EXPORTED(result_area) unsigned char *result_area()
{
    return result_buffer;
}

// Encodes count bytes of input_area (at most chunk_bytes) into
// result_area and returns the number of glyphs.  Every chunk but the last
// holds whole groups; a last group of one or two bytes is completed with
// zero bytes, as binglyph does.
EXPORTED(encode_chunk) std::size_t encode_chunk(std::size_t count)
{
    if (packing_chunks())
        return pack_chunk(count);
    return convert_chunk(encode_codec, input_area(), count);
}

// Starts a new glyph text: nothing carried, nothing dropped.
EXPORTED(decode_start) void decode_start()
{
    carried = 0;
    dropped = 0;
    dropped_marks = 0;
    kept = 0;
}

// Characters dropped by cleaning since decode_start.
EXPORTED(dropped_characters) double dropped_characters()
{
    return dropped;
}

// How many of them were "#": none in plain glyph text.
EXPORTED(dropped_hash_marks) double dropped_hash_marks()
{
    return dropped_marks;
}

// Glyphs taken since decode_start; whether the last group is whole
// follows from it.
EXPORTED(kept_glyphs) double kept_glyphs()
{
    return kept;
}

// Decodes the characters carried over and count more in input_area (at
// most chunk_glyphs) into result_area, and returns the number of bytes.
// With clean set, every character outside "?" to "~" is dropped first.
// Characters short of a whole group wait for the next chunk; with last set
// they are decoded with "?" in the places left, as glyphbin does.
EXPORTED(decode_chunk) std::size_t decode_chunk(std::size_t count, bool clean, bool last)
{
    unsigned char *fresh = input_area();
    if (clean)
        count = keep_glyphs(fresh, count);
    kept += static_cast<double>(count);
    unsigned char *text = fresh - carried;
    std::memmove(text, data_buffer, carried);
    std::size_t total = carried + count;
    std::size_t taken = last ? total : total - total % GROUP_GLYPHS;
    std::size_t made = convert_chunk(decode_codec, text, taken);
    // What is left is short of a group: it goes to the front of the buffer,
    // just before where the next chunk will be put.
    carried = total - taken;
    std::memmove(data_buffer, text + taken, carried);
    return made;
}

// ---- The windows of the line loop, over the chunk's buffers ----

const unsigned char *input_window(int, std::size_t &count)
{
    count = static_cast<std::size_t>(input_end - input_next);
    return input_next;
}

void consume_input(int, std::size_t count)
{
    input_next += count;
}

std::size_t read_input(int, unsigned char *data, std::size_t count)
{
    count = std::min(count, static_cast<std::size_t>(input_end - input_next));
    std::memcpy(data, input_next, count);
    input_next += count;
    return count;
}

bool read_failed(int)
{
    return false;
}

void restart_result()
{
    output_next = result_buffer;
    output_end = result_buffer + RESULT_ROOM;
}

std::size_t result_made()
{
    return static_cast<std::size_t>(output_next - result_buffer);
}

// result_buffer holds the whole result of any chunk.
unsigned char *output_window(int, std::size_t, std::size_t &room)
{
    room = static_cast<std::size_t>(output_end - output_next);
    return output_next;
}

void commit_output(int, std::size_t count)
{
    output_next += count;
}

std::size_t write_output(int, const unsigned char *data, std::size_t count)
{
    std::memcpy(output_next, data, count);
    output_next += count;
    return count;
}

line_end console_line_end()
{
    return {{'\r', '\n'}, 2};
}

unsigned char *console_window(std::size_t count, std::size_t &room)
{
    if (static_cast<std::size_t>(echo_scratch + ECHO_SCRATCH - echo_next) < count)
        echo_next = echo_scratch;
    room = static_cast<std::size_t>(echo_scratch + ECHO_SCRATCH - echo_next);
    return echo_next;
}

void commit_console(std::size_t count)
{
    echo_next += count;
}
