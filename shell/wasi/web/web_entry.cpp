// The converters of the programs as a WebAssembly module for the web page.
// The page hands the data over one chunk at a time through two fixed
// buffers in the module's memory, so a file of any size converts in the
// same memory: whole screen lines go through the line kernels that
// binglyph and glyphbin use, the rest group by group through the same
// group functions.  The echo the kernels also make goes to scratch.

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "decode_lines.h"
#include "encode_lines.h"
#include "glyph_text.h"

#define EXPORTED(name) __attribute__((export_name(#name)))

namespace {

// One chunk of either direction: CHUNK_LINES screen lines of bytes to
// encode, or of glyph text to decode, with room for the characters a
// decoding chunk carries over to the next one.
constexpr std::size_t CHUNK_LINES = 16384;
constexpr std::size_t CHUNK_BYTES = CHUNK_LINES * LINE_BYTES;
constexpr std::size_t CHUNK_GLYPHS = CHUNK_LINES * LINE_GLYPHS;
constexpr std::size_t CARRY_ROOM = GROUP_GLYPHS;

// Lines per kernel call: bounds the echo scratch.
constexpr std::size_t PIECE_LINES = 64;

alignas(64) unsigned char data_buffer[CARRY_ROOM + CHUNK_GLYPHS + STREAM_BUFFER_SLACK];
alignas(64) unsigned char result_buffer[CHUNK_GLYPHS + STREAM_BUFFER_SLACK];
alignas(64) unsigned char echo_scratch[PIECE_LINES * DECODED_ECHO_LINE_MAX + STREAM_BUFFER_SLACK];

// Glyph text characters at the front of data_buffer that did not make a
// whole group, kept for the next chunk.
std::size_t carried = 0;
// Characters dropped by cleaning since decode_start.
double dropped = 0;
// Glyphs decoded since decode_start: those kept by cleaning, or every
// character without it.
double kept = 0;

encode_lines_kernel encode_kernel = nullptr;
decode_lines_kernel decode_kernel = nullptr;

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

// Keeps the glyphs of text in place, in order, and counts the characters
// dropped.  Returns how many were kept.
std::size_t keep_glyphs(unsigned char *text, std::size_t count)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char c = text[i];
        if (is_glyph(c))
            text[kept++] = c;
        else if (!continues_character(c))
            ++dropped;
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
    if (encode_kernel == nullptr)
        encode_kernel = best_encode_kernel();
    const unsigned char *bytes = input_area();
    unsigned char *glyphs = result_buffer;
    std::size_t lines = count / LINE_BYTES;
    for (std::size_t done = 0; done < lines; done += PIECE_LINES) {
        std::size_t piece = std::min(PIECE_LINES, lines - done);
        encode_kernel(bytes, piece, glyphs, echo_scratch);
        bytes += piece * LINE_BYTES;
        glyphs += piece * LINE_GLYPHS;
    }
    std::size_t left = count - lines * LINE_BYTES;
    for (; left > 0; left -= std::min<std::size_t>(left, GROUP_BYTES)) {
        unsigned char group[GROUP_BYTES] = {};
        std::memcpy(group, bytes, std::min<std::size_t>(left, GROUP_BYTES));
        glyphs_of_group(group, glyphs);
        bytes += GROUP_BYTES;
        glyphs += GROUP_GLYPHS;
    }
    return static_cast<std::size_t>(glyphs - result_buffer);
}

// Starts a new glyph text: nothing carried, nothing dropped.
EXPORTED(decode_start) void decode_start()
{
    carried = 0;
    dropped = 0;
    kept = 0;
}

// Characters dropped by cleaning since decode_start.
EXPORTED(dropped_characters) double dropped_characters()
{
    return dropped;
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
    if (decode_kernel == nullptr)
        decode_kernel = best_decode_kernel();
    unsigned char *fresh = input_area();
    if (clean)
        count = keep_glyphs(fresh, count);
    kept += static_cast<double>(count);
    unsigned char *text = fresh - carried;
    std::memmove(text, data_buffer, carried);
    std::size_t total = carried + count;
    unsigned char *bytes = result_buffer;
    std::size_t lines = total / LINE_GLYPHS;
    for (std::size_t done = 0; done < lines; done += PIECE_LINES) {
        std::size_t piece = std::min(PIECE_LINES, lines - done);
        decode_kernel(text, piece, bytes, echo_scratch);
        text += piece * LINE_GLYPHS;
        bytes += piece * LINE_BYTES;
    }
    std::size_t left = total - lines * LINE_GLYPHS;
    while (left >= GROUP_GLYPHS || (last && left > 0)) {
        unsigned char group[GROUP_GLYPHS] = {GLYPH_BIAS, GLYPH_BIAS, GLYPH_BIAS, GLYPH_BIAS};
        std::size_t taken = std::min<std::size_t>(left, GROUP_GLYPHS);
        std::memcpy(group, text, taken);
        group_of_glyphs(group, bytes);
        text += taken;
        left -= taken;
        bytes += GROUP_BYTES;
    }
    // What is left is short of a group: it goes to the front of the buffer,
    // just before where the next chunk will be put.
    std::memmove(data_buffer, text, left);
    carried = left;
    return static_cast<std::size_t>(bytes - result_buffer);
}
