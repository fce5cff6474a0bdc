// glyphpack: a file as packed text, its glyph text in checked lines
// between a begin line that names it and an end line that gives its size
// and SHA-256 (docs/format.md).

#include <cstring>

#include "file_publishing.h"
#include "packed_writer.h"
#include "platform_io.h"
#include "program_questions.h"

extern const char banner_text[] = "GLYPHPACK " GLYPH_VERSION " - file to packed glyph text converter\n";

namespace {

const char usage[] = "Usage: glyphpack file [output]\n"
                     "Writes the file as packed glyph text, with its name, size and\n"
                     "checksum, to output or to standard output.\n";

unsigned char gathered[PACKED_LINE_BYTES + WINDOW_READ_OVERSHOOT];

int refuse(const char *message)
{
    print_text(message);
    return 1;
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

void record_name(const char *path)
{
    // The console has no name of its own.
    const char *name = std::strcmp(path, "CON:") == 0 ? "stdin" : file_name_in_path(path);
    start_packing(reinterpret_cast<const unsigned char *>(name), std::strlen(name));
}

int pack(int input, int output)
{
    bool packed = put_begin(output) && put_data(input, output) && put_end(output);
    bool cannot_read = read_failed(input);
    close_stream(input);
    bool cannot_write = close_stream(output) != 0 || write_failed(output);
    if (cannot_read)
        return refuse("Can't read input file!\n");
    if (!packed || cannot_write)
        return refuse("Can't write output file!\n");
    print_text("Packed ");
    for (std::size_t i = 0; i < packing_name_length; ++i)
        print_text("%c", packing_name[i]);
    char number[20];
    std::size_t count = decimal_digits(packing_size, number);
    print_text(": ");
    for (std::size_t i = 0; i < count; ++i)
        print_text("%c", number[i]);
    print_text(" bytes, SHA-256 ");
    for (std::size_t i = 0; i < SHA256_HEX_CHARS; ++i)
        print_text("%c", packing_digest[i]);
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
    print_text(banner_text);
    if (answers_question(argument_count, arguments, usage, manual_of("glyphpack(1)")))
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
