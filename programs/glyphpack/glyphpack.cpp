// glyphpack: a file as packed text, its glyph text in checked lines
// between a begin line that names it and an end line that gives its size
// and SHA-256 (docs/format.md).

#include <cstring>

#include "encoder.h"
#include "file_publishing.h"
#include "packed_form.h"
#include "platform_io.h"
#include "program_questions.h"
#include "sha256.h"

namespace {

const char banner[] = "GLYPHPACK " GLYPH_VERSION " - file to packed glyph text converter\n";
const char usage[] = "Usage: glyphpack file [output]\n"
                     "Writes the file as packed glyph text, with its name, size and\n"
                     "checksum, to output or to standard output.\n";

// Lines encoded by one call of the kernel.
constexpr std::size_t BATCH_LINES = 256;
unsigned char batch_glyphs[BATCH_LINES * PACKED_LINE_GLYPHS + WINDOW_WRITE_OVERSHOOT];
// The kernel's echo is not shown; this is room for any line's echo.
constexpr std::size_t ECHO_LINE_ROOM = 2 * LINE_GLYPHS + 2;
unsigned char batch_echo[BATCH_LINES * ECHO_LINE_ROOM + WINDOW_WRITE_OVERSHOOT];
unsigned char gathered[PACKED_LINE_BYTES + WINDOW_READ_OVERSHOOT];

char encoded_name[ENCODED_NAME_MAX];
std::size_t encoded_length;
std::uint32_t key;
std::uint32_t line_number;
std::uint64_t size;
sha256_state digest_state;
char digest_hex[SHA256_HEX_CHARS];

int refuse(const char *message)
{
    print_text(message);
    return 1;
}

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

// The name lines: every part but the last on a "name" line, the last on
// the begin line.
bool put_begin(int output)
{
    std::size_t at = 0;
    for (;;) {
        std::size_t part = encoded_length - at;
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
        std::memcpy(text + length, encoded_name + at, part);
        length += part;
        if (!put_header_line(output, text, length, 0))
            return false;
        at += part;
        if (last)
            return true;
    }
}

// Encodes lines whole lines of in through the kernel and writes them as
// data lines.
bool put_lines(int output, const unsigned char *in, std::size_t lines)
{
    sha256_add(digest_state, in, lines * PACKED_LINE_BYTES);
    size += lines * PACKED_LINE_BYTES;
    kernel_in_use(encode_codec.kernels)(in, lines, batch_glyphs, batch_echo, console_line_end());
    for (std::size_t i = 0; i < lines; ++i)
        if (!put_data_line(output, batch_glyphs + i * PACKED_LINE_GLYPHS, PACKED_LINE_GLYPHS))
            return false;
    return true;
}

// The last bytes of the data, fewer than a line, completed as binglyph
// completes its last group.
bool put_last_line(int output, const unsigned char *bytes, std::size_t count)
{
    if (count == 0)
        return true;
    sha256_add(digest_state, bytes, count);
    size += count;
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

// Every data line, in one pass over the input; false when the output
// refused a line or the input could not be read to its end.
bool put_data(int input, int output)
{
    for (;;) {
        std::size_t ready;
        const unsigned char *in = input_window(input, ready);
        if (ready >= PACKED_LINE_BYTES) {
            std::size_t lines = ready / PACKED_LINE_BYTES;
            if (lines > BATCH_LINES)
                lines = BATCH_LINES;
            if (!put_lines(output, in, lines))
                return false;
            consume_input(input, lines * PACKED_LINE_BYTES);
            continue;
        }
        std::size_t got = read_input(input, gathered, PACKED_LINE_BYTES);
        if (got < PACKED_LINE_BYTES)
            return !read_failed(input) && put_last_line(output, gathered, got);
        if (!put_lines(output, gathered, 1))
            return false;
    }
}

// "#glyphpack end SIZE" and the digest line.
bool put_end(int output)
{
    char text[HEADER_LINE_MAX];
    std::size_t length = PACKED_MARKER_SIZE;
    std::memcpy(text, PACKED_MARKER, length);
    std::memcpy(text + length, " end ", 5);
    length += 5;
    length += decimal_digits(size, text + length);
    unsigned char digest[SHA256_DIGEST_BYTES];
    sha256_finish(digest_state, digest);
    sha256_hex(digest, digest_hex);
    return put_header_line(output, text, length, key) &&
           put_header_line(output, digest_hex, SHA256_HEX_CHARS, key);
}

// The last part of a path: what follows its last "/".
const char *last_part(const char *path)
{
    const char *part = path;
    for (const char *at = path; *at; ++at)
        if (*at == '/')
            part = at + 1;
    return part;
}

void record_name(const char *path)
{
    // The console has no name of its own.
    const char *name = std::strcmp(path, "CON:") == 0 ? "stdin" : last_part(path);
    std::size_t count = std::strlen(name);
    if (count > RECORDED_NAME_MAX)
        count = RECORDED_NAME_MAX;
    encoded_length = encode_name(reinterpret_cast<const unsigned char *>(name), count, encoded_name);
    key = block_key(encoded_name, encoded_length);
}

int pack(int input, int output)
{
    sha256_start(digest_state);
    bool packed = put_begin(output) && put_data(input, output) && put_end(output);
    bool cannot_read = read_failed(input);
    close_stream(input);
    bool cannot_write = close_stream(output) != 0 || write_failed(output);
    if (cannot_read)
        return refuse("Can't read input file!\n");
    if (!packed || cannot_write)
        return refuse("Can't write output file!\n");
    print_text("Packed ");
    for (std::size_t i = 0; i < encoded_length; ++i)
        print_text("%c", encoded_name[i]);
    char number[20];
    std::size_t count = decimal_digits(size, number);
    print_text(": ");
    for (std::size_t i = 0; i < count; ++i)
        print_text("%c", number[i]);
    print_text(" bytes, SHA-256 ");
    for (std::size_t i = 0; i < SHA256_HEX_CHARS; ++i)
        print_text("%c", digest_hex[i]);
    print_text("\n");
    return 0;
}

bool has_wildcard(const char *name)
{
    return std::strchr(name, '*') != nullptr || std::strchr(name, '?') != nullptr;
}

} // namespace

int front_end_main(int argument_count, char **arguments)
{
    bool to_standard_output = argument_count < 3;
    if (to_standard_output)
        console_to_standard_error();
    print_text(banner);
    if (answers_question(argument_count, arguments, usage, "glyphpack(1)"))
        return 0;
    if (argument_count < 2 || argument_count > 3) {
        print_text(usage);
        return 1;
    }
    const char *input_name = arguments[1];
    const char *output_name = to_standard_output ? "" : arguments[2];
    if (std::strlen(input_name) >= NAME_SIZE || std::strlen(output_name) >= NAME_SIZE)
        return refuse("File descriptor too long!\n");
    if (has_wildcard(input_name) || has_wildcard(output_name))
        return refuse("Wild cards not allowed in descriptor!\n");
    int input = word_changed[1] ? 0 : open_stream(input_name, "r");
    if (input == 0)
        return refuse("Can't open input file!\n");
    record_name(input_name);
    int output;
    if (to_standard_output) {
        // The packed text is standard output: it must not be the input.
        if (stream_is_file(input, "CON:"))
            return refuse("File descriptors must be different!\n");
        output = open_standard_output();
        if (output == 0)
            return refuse("Can't open output file!\n");
    } else {
        if (stream_is_file(input, output_name) || stream_is_file(input, "CON:"))
            return refuse("File descriptors must be different!\n");
        output = word_changed[2] ? 0 : open_stream(output_name, "w");
        if (output == 0)
            return refuse("Can't open output file!\n");
        if (streams_collide(input, output))
            return refuse("File descriptors must be different!\n");
        if (empty_stream(output) != 0)
            return refuse("Can't open output file!\n");
    }
    return pack(input, output);
}
