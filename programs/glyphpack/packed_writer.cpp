// The lines of packed text, written through the output's window where it
// has one: the data lines encoded by the line kernel in batches.

#include <cstring>

#include "encoder.h"
#include "packed_writer.h"
#include "platform_limits.h"

char packing_name[ENCODED_NAME_MAX];
std::size_t packing_name_length;
std::uint64_t packing_size;
char packing_digest[SHA256_HEX_CHARS];

namespace {

// Lines encoded by one call of the kernel: 256, or as many as an eighth
// of a stream buffer holds where that is fewer (their glyphs and echo take
// four times their bytes, and a 64 KiB segment has no room for more).
constexpr std::size_t BATCH_LINES =
    STREAM_BUFFER_SIZE / (8 * PACKED_LINE_BYTES) < 256 ? STREAM_BUFFER_SIZE / (8 * PACKED_LINE_BYTES) : 256;
unsigned char batch_glyphs[BATCH_LINES * PACKED_LINE_GLYPHS + WINDOW_WRITE_OVERSHOOT];
// The kernel's echo is not shown; this is room for any line's echo.
constexpr std::size_t ECHO_LINE_ROOM = 2 * LINE_GLYPHS + 2;
unsigned char batch_echo[BATCH_LINES * ECHO_LINE_ROOM + WINDOW_WRITE_OVERSHOOT];

std::uint32_t key;
std::uint32_t line_number;
sha256_state digest_state;

// Appends text to the output, through its window where it has one; false
// once the output refuses it.
bool put(int output, const void *text, std::size_t count)
{
    std::size_t room;
    unsigned char *out = output_window(output, count, room);
    if (out == nullptr)
        return write_output(output, static_cast<const unsigned char *>(text), count) == count;
    std::memcpy(out, text, count);
    commit_output(output, count);
    return true;
}

// A checked line: its text, a blank, its check word; or, for a data line,
// the check word, a blank and the glyphs.
bool put_header_line(int output, const char *text, std::size_t count, std::uint32_t line_key)
{
    char word[CHECK_WORD_SIZE];
    ++line_number;
    make_check_word(reinterpret_cast<const unsigned char *>(text), count, line_key, line_number, word);
    return put(output, text, count) && put(output, " ", 1) && put(output, word, CHECK_WORD_SIZE) &&
           put(output, "\n", 1);
}

bool put_data_line(int output, const unsigned char *glyphs, std::size_t count)
{
    char line[DATA_LINE_MAX + 1];
    ++line_number;
    make_check_word(glyphs, count, key, line_number, line);
    line[CHECK_WORD_SIZE] = ' ';
    std::memcpy(line + CHECK_WORD_SIZE + 1, glyphs, count);
    line[CHECK_WORD_SIZE + 1 + count] = '\n';
    return put(output, line, CHECK_WORD_SIZE + 2 + count);
}

} // namespace

void start_packing(const unsigned char *name, std::size_t count)
{
    if (count > RECORDED_NAME_MAX)
        count = RECORDED_NAME_MAX;
    packing_name_length = encode_name(name, count, packing_name);
    key = block_key(packing_name, packing_name_length);
    line_number = 0;
    packing_size = 0;
    sha256_start(digest_state);
}

// The name lines: every part but the last on a "name" line, the last on
// the begin line.
bool put_begin(int output)
{
    std::size_t at = 0;
    for (;;) {
        std::size_t part = packing_name_length - at;
        bool last = part <= NAME_PART_MAX;
        if (!last)
            part = NAME_PART_MAX;
        char text[HEADER_LINE_MAX];
        std::size_t length = 0;
        std::memcpy(text, PACKED_MARKER, PACKED_MARKER_SIZE);
        length += PACKED_MARKER_SIZE;
        const char *kind = last ? " begin " : " name ";
        std::memcpy(text + length, kind, std::strlen(kind));
        length += std::strlen(kind);
        std::memcpy(text + length, packing_name + at, part);
        length += part;
        if (!put_header_line(output, text, length, 0))
            return false;
        at += part;
        if (last)
            return true;
    }
}

bool put_lines(int output, const unsigned char *in, std::size_t lines)
{
    while (lines > 0) {
        std::size_t batch = lines < BATCH_LINES ? lines : BATCH_LINES;
        sha256_add(digest_state, in, batch * PACKED_LINE_BYTES);
        packing_size += batch * PACKED_LINE_BYTES;
        kernel_in_use(encode_codec.kernels)(in, batch, batch_glyphs, batch_echo, console_line_end());
        for (std::size_t i = 0; i < batch; ++i)
            if (!put_data_line(output, batch_glyphs + i * PACKED_LINE_GLYPHS, PACKED_LINE_GLYPHS))
                return false;
        in += batch * PACKED_LINE_BYTES;
        lines -= batch;
    }
    return true;
}

// Completed as binglyph completes its last group.
bool put_last_line(int output, const unsigned char *bytes, std::size_t count)
{
    if (count == 0)
        return true;
    sha256_add(digest_state, bytes, count);
    packing_size += count;
    unsigned char glyphs[PACKED_LINE_GLYPHS];
    std::size_t groups = (count + GROUP_BYTES - 1) / GROUP_BYTES;
    for (std::size_t g = 0; g < groups; ++g) {
        unsigned char group[GROUP_BYTES] = {0, 0, 0};
        std::size_t take = count - g * GROUP_BYTES < GROUP_BYTES ? count - g * GROUP_BYTES : GROUP_BYTES;
        std::memcpy(group, bytes + g * GROUP_BYTES, take);
        glyphs_of_group(group, glyphs + g * GROUP_GLYPHS);
    }
    return put_data_line(output, glyphs, groups * GROUP_GLYPHS);
}

// "#glyphpack end SIZE" and the digest line.
bool put_end(int output)
{
    char text[HEADER_LINE_MAX];
    std::size_t length = PACKED_MARKER_SIZE;
    std::memcpy(text, PACKED_MARKER, length);
    std::memcpy(text + length, " end ", 5);
    length += 5;
    length += decimal_digits(packing_size, text + length);
    unsigned char digest[SHA256_DIGEST_BYTES];
    sha256_finish(digest_state, digest);
    sha256_hex(digest, packing_digest);
    return put_header_line(output, text, length, key) &&
           put_header_line(output, packing_digest, SHA256_HEX_CHARS, key);
}
