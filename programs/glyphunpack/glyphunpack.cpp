// glyphunpack: finds every packed block in any text, checks each and
// writes each file whole, or refuses it and writes nothing
// (docs/format.md).

#include <cstring>

#include "block_lines.h"
#include "decoder.h"
#include "file_publishing.h"
#include "packed_form.h"
#include "platform_io.h"
#include "program_questions.h"
#include "safe_names.h"
#include "temporaries.h"
#include "text_lines.h"
#include "sha256.h"

namespace {

const char banner[] = "GLYPHUNPACK " GLYPH_VERSION " - packed glyph text to file converter\n";
const char usage[] = "Usage: glyphunpack [text [output]]\n"
                     "Finds the packed files in a text (standard input without one)\n"
                     "and writes each whole, or refuses it and writes nothing.\n";

// ---- The block being read ----

enum block_state { LOOKING, NAMING, DATA, DIGEST, SKIPPING };
block_state state = LOOKING;
char encoded_name[ENCODED_NAME_MAX];
std::size_t encoded_length;
std::uint32_t key;
std::uint32_t next_number;  // the number the next line of the block must have
std::uint64_t block_start_line;
std::uint64_t glyphs_seen;
bool short_line_seen;
std::uint64_t recorded_size;
unsigned char recorded_digest[SHA256_HEX_CHARS];
// Decoded bytes of the last data line, held until the size tells how many
// of them are the file's.
unsigned char held_bytes[PACKED_LINE_BYTES + WINDOW_WRITE_OVERSHOOT];
// The decode kernel's echo, which is not shown: room for any line's.
unsigned char echo_scratch[2 * PACKED_LINE_GLYPHS + 2 + WINDOW_WRITE_OVERSHOOT];
std::size_t held_bytes_count;
std::uint64_t bytes_written;
sha256_state digest_state;


// ---- The run ----

const char *output_argument = nullptr;  // OUTPUT when given
int blocks_found;
int refusals;
bool wrote_any;

// A held file (with OUTPUT given, published only once the whole text is
// read) and the files written so far: name, size and digest.
struct written_file {
    char name[SAFE_NAME_MAX + 1];
    std::uint64_t size;
    unsigned char digest[SHA256_HEX_CHARS];
};
constexpr int WRITTEN_KEPT = 64;
written_file written[WRITTEN_KEPT];
int written_count;
bool holding_for_output;
char held_temporary[sizeof temporary_name];
written_file output_file;

// Hints for a text with no block.
int base64_lines;
int quoted_printable_marks;

void print_number(std::uint64_t value)
{
    char digits[20];
    std::size_t count = decimal_digits(value, digits);
    for (std::size_t i = 0; i < count; ++i)
        print_text("%c", digits[i]);
}

void print_bytes(const char *text, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        print_text("%c", static_cast<unsigned char>(text[i]));
}

// Refuses the block being read: its message, then nothing of it stays.
void refuse_block(const char *message)
{
    print_text(message);
    drop_temporary();
    ++refusals;
    state = SKIPPING;
}

// "Line N of the block (line M of the text) is ...!"
void refuse_line(std::uint32_t number, const char *what)
{
    print_text("Line ");
    print_number(number);
    print_text(" of the block (line ");
    print_number(text_line);
    print_text(" of the text) ");
    print_text(what);
    refuse_block("");
}

void start_block()
{
    state = NAMING;
    encoded_length = 0;
    next_number = 1;
    block_start_line = text_line;
    glyphs_seen = 0;
    short_line_seen = false;
    held_bytes_count = 0;
    bytes_written = 0;
    sha256_start(digest_state);
    ++blocks_found;
}

// The begin line is read: the name is whole, the data follows.
void begin_data()
{
    key = block_key(encoded_name, encoded_length);
    state = DATA;
    // With OUTPUT given, only the first block is written; later ones are
    // read to be compared with it.
    if (holding_for_output)
        return;
    const char *destination = output_argument != nullptr ? output_argument : "";
    if (!create_temporary(destination))
        refuse_block("Can't create output file!\n");
}

// A block written to a temporary is checked when it is read back; one
// read only to be compared (with OUTPUT given) is checked as it comes.
bool put_bytes(const unsigned char *bytes, std::size_t count)
{
    bytes_written += count;
    if (temporary == 0) {
        sha256_add(digest_state, bytes, count);
        return true;
    }
    std::size_t room;
    unsigned char *out = output_window(temporary, count, room);
    if (out == nullptr)
        return false;
    std::memcpy(out, bytes, count);
    commit_output(temporary, count);
    return true;
}

void take_data(const packed_line &line)
{
    if (short_line_seen || line.field_size % GROUP_GLYPHS != 0) {
        refuse_line(next_number - 1, "is damaged!\n");
        return;
    }
    if (held_bytes_count > 0 && !put_bytes(held_bytes, held_bytes_count)) {
        refuse_block("Can't write output file!\n");
        return;
    }
    held_bytes_count = 0;
    if (line.field_size == PACKED_LINE_GLYPHS) {
        kernel_in_use(decode_codec.kernels)(line.field, 1, held_bytes, echo_scratch, console_line_end());
        held_bytes_count = PACKED_LINE_BYTES;
    } else {
        for (std::size_t at = 0; at < line.field_size; at += GROUP_GLYPHS) {
            group_of_glyphs(line.field + at, held_bytes + held_bytes_count);
            held_bytes_count += GROUP_BYTES;
        }
    }
    glyphs_seen += line.field_size;
    short_line_seen = line.field_size < PACKED_LINE_GLYPHS;
}

bool same_file_as(const written_file &file, const char *name)
{
    return std::strcmp(file.name, name) == 0 && file.size == recorded_size &&
           std::memcmp(file.digest, recorded_digest, SHA256_HEX_CHARS) == 0;
}

void report_file(const char *what, const char *name)
{
    print_text(what);
    print_text(name);
    print_text(": ");
    print_number(recorded_size);
    print_text(" bytes, SHA-256 ");
    print_bytes(reinterpret_cast<const char *>(recorded_digest), SHA256_HEX_CHARS);
    print_text("\n");
}

// The digest line is read: check the block, then give the file its name.
void finish_block()
{
    state = LOOKING;
    std::uint64_t expected_glyphs = packed_glyphs(recorded_size);
    if (glyphs_seen < expected_glyphs) {
        refuse_block("Block cut short: fewer lines than its size calls for!\n");
        state = LOOKING;
        return;
    }
    std::uint64_t left = recorded_size - bytes_written;
    if (glyphs_seen > expected_glyphs || left > held_bytes_count) {
        refuse_block("Size does not match the block!\n");
        state = LOOKING;
        return;
    }
    for (std::size_t i = left; i < held_bytes_count; ++i)
        if (held_bytes[i] != 0) {
            refuse_block("Size does not match the block!\n");
            state = LOOKING;
            return;
        }
    if (!put_bytes(held_bytes, static_cast<std::size_t>(left))) {
        refuse_block("Can't write output file!\n");
        state = LOOKING;
        return;
    }
    if (temporary == 0) {
        unsigned char digest[SHA256_DIGEST_BYTES];
        char hex[SHA256_HEX_CHARS];
        sha256_finish(digest_state, digest);
        sha256_hex(digest, hex);
        if (std::memcmp(hex, recorded_digest, SHA256_HEX_CHARS) != 0) {
            refuse_block("Checksum does not match the block!\n");
            state = LOOKING;
            return;
        }
    }
    unsigned char recorded[ENCODED_NAME_MAX];
    long recorded_length = decode_name(encoded_name, encoded_length, recorded);
    char name[SAFE_NAME_MAX + 1];
    std::size_t name_length = recorded_length < 0 ? 0 : safe_name(recorded, recorded_length, name);
    if (output_argument == nullptr && name_length == 0) {
        refuse_block("File name of the block reduces to nothing!\n");
        state = LOOKING;
        return;
    }
    const char *label = output_argument != nullptr ? output_argument : name;
    if (holding_for_output) {
        if (same_file_as(output_file, name)) {
            report_file("Already unpacked, skipped ", label);
            return;
        }
        print_text("Text holds more than one file: give no output name to unpack them!\n");
        ++refusals;
        state = SKIPPING;
        return;
    }
    for (int i = 0; i < written_count; ++i)
        if (same_file_as(written[i], name)) {
            drop_temporary();
            report_file("Already unpacked, skipped ", name);
            return;
        }
    bool closed = close_stream(temporary) == 0;
    temporary = 0;
    read_back found = closed ? temporary_holds_file(recorded_size, recorded_digest) : UNREADABLE;
    if (found != HOLDS_FILE) {
        // Written in full and read back whole, the bytes are those of the
        // lines: a different digest is the block's.
        refuse_block(found == DIFFERS ? "Checksum does not match the block!\n" : "Can't write output file!\n");
        state = LOOKING;
        return;
    }
    written_file file{};
    std::memcpy(file.name, name, name_length + 1);
    file.size = recorded_size;
    std::memcpy(file.digest, recorded_digest, SHA256_HEX_CHARS);
    if (output_argument != nullptr) {
        // Published once the whole text has shown no other file.
        holding_for_output = true;
        output_file = file;
        std::memcpy(held_temporary, temporary_name, sizeof temporary_name);
        return;
    }
    if (name_taken(name) || rename_without_replacing(temporary_name, name) != 0) {
        print_text(name);
        refuse_block(" exists already!\n");
        state = LOOKING;
        return;
    }
    remove_when_stopped(nullptr);
    temporary_name[0] = '\0';
    wrote_any = true;
    if (written_count < WRITTEN_KEPT)
        written[written_count++] = file;
    report_file("Unpacked ", name);
}

// A name or begin line that starts a block (number 1) or continues one.
void take_name(const packed_line &line)
{
    if (encoded_length + line.field_size > ENCODED_NAME_MAX) {
        refuse_line(next_number, "holds a name too long!\n");
        return;
    }
    std::memcpy(encoded_name + encoded_length, line.field, line.field_size);
    encoded_length += line.field_size;
    ++next_number;
    if (line.kind == BEGIN_LINE)
        begin_data();
}

bool parse_size(const packed_line &line, std::uint64_t &size)
{
    if (line.field_size > 19)
        return false;
    size = 0;
    for (std::size_t i = 0; i < line.field_size; ++i)
        size = size * 10 + (line.field[i] - '0');
    return true;
}

// How far from the expected number a line of the block is looked for.
constexpr std::uint32_t NUMBERS_AROUND = 1000;

// Finds the number that a line failing as the expected one has in this
// block, among the numbers around the expected one: 0 when none fits.
std::uint32_t number_claimed(const packed_line &line)
{
    std::uint32_t text_crc = crc32c(0, line.content, line.content_size);
    std::uint32_t first = next_number > NUMBERS_AROUND ? next_number - NUMBERS_AROUND : 1;
    for (std::uint32_t number = first; number < next_number + NUMBERS_AROUND; ++number) {
        if (number == next_number || static_cast<int>(number % 10) != claimed_digit(line))
            continue;
        char word[CHECK_WORD_SIZE];
        check_word_of(text_crc, key, number, word);
        if (std::memcmp(word, line.check, CHECK_WORD_SIZE) == 0)
            return number;
    }
    return 0;
}

// One line within a block, whose next line must be next_number.
void take_block_line(const packed_line &line)
{
    bool data_part = state == DATA || state == DIGEST;
    std::uint32_t line_key = data_part ? key : 0;
    bool fits_state = state == NAMING ? line.kind == NAME_LINE || line.kind == BEGIN_LINE
                      : state == DATA ? line.kind == DATA_LINE || line.kind == END_LINE
                                      : line.kind == DIGEST_LINE;
    if (fits_state && line_checks(line, line_key, next_number)) {
        if (line.kind == DATA_LINE) {
            take_data(line);
            ++next_number;
        } else if (line.kind == END_LINE) {
            if (!parse_size(line, recorded_size)) {
                refuse_line(next_number, "is damaged!\n");
                return;
            }
            ++next_number;
            state = DIGEST;
        } else if (line.kind == DIGEST_LINE) {
            std::memcpy(recorded_digest, line.field, SHA256_HEX_CHARS);
            finish_block();
        } else {
            take_name(line);
        }
        return;
    }
    if (!data_part)
        return;
    std::uint32_t claimed = number_claimed(line);
    if (claimed > next_number) {
        refuse_line(next_number, "is missing!\n");
        return;
    }
    if (claimed != 0) {
        refuse_line(claimed, "comes again or out of order!\n");
        return;
    }
    // A line of a kind that may stand here, with its number's digit, is
    // this line damaged (a data line only before the end line); any other
    // is foreign text and skipped.
    bool may_stand_here = line.kind != DATA_LINE || state == DATA;
    if (claimed_digit(line) == static_cast<int>(next_number % 10) && may_stand_here)
        refuse_line(next_number, "is damaged!\n");
}

bool starts_block(const packed_line &line)
{
    return (line.kind == NAME_LINE || line.kind == BEGIN_LINE) && line_checks(line, 0, 1);
}

} // namespace

// One recognised line of the text: false when it is no line of a block.
bool take_line(const packed_line &line)
{
    if (line.kind == FOREIGN_LINE)
        return false;
    if (starts_block(line)) {
        if (state != LOOKING && state != SKIPPING)
            refuse_block("Block cut short: a new block begins before its end!\n");
        start_block();
        take_name(line);
        return true;
    }
    if (state == LOOKING || state == SKIPPING)
        return false;
    std::uint32_t before = next_number;
    block_state was = state;
    take_block_line(line);
    return next_number != before || state != was;
}

// Only a text without a block needs them.
void note_hints(const unsigned char *text, std::size_t count)
{
    if (blocks_found > 0)
        return;
    bool base64 = count >= 60;
    for (std::size_t i = 0; base64 && i < count; ++i) {
        unsigned char c = text[i];
        base64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '+' || c == '/' || c == '=';
    }
    base64_lines += base64;
    if (count > 0 && text[count - 1] == '=')
        ++quoted_printable_marks;
    for (std::size_t i = 0; i + 2 < count; ++i)
        if (text[i] == '=' && ((text[i + 1] == '3' && text[i + 2] == 'D') ||
                               (text[i + 1] == '2' && text[i + 2] == '0')))
            ++quoted_printable_marks;
}

namespace {

int refuse(const char *message)
{
    print_text(message);
    return 1;
}

bool has_wildcard(const char *name)
{
    return std::strchr(name, '*') != nullptr || std::strchr(name, '?') != nullptr;
}

int unpack(int input)
{
    read_text(input);
    bool cannot_read = read_failed(input);
    close_stream(input);
    if (state == NAMING || state == DATA || state == DIGEST)
        refuse_block("Block cut short: the text ends before its end line!\n");
    if (cannot_read) {
        drop_temporary();
        if (holding_for_output)
            remove_file(held_temporary);
        return refuse("Can't read input file!\n");
    }
    if (holding_for_output) {
        if (refusals > 0) {
            remove_file(held_temporary);
            return 1;
        }
        bool published = !name_taken(output_argument) &&
                         rename_without_replacing(held_temporary, output_argument) == 0;
        if (!published) {
            remove_file(held_temporary);
            return refuse("Output file exists already!\n");
        }
        remove_when_stopped(nullptr);
        std::memcpy(recorded_digest, output_file.digest, SHA256_HEX_CHARS);
        recorded_size = output_file.size;
        report_file("Unpacked ", output_argument);
        return 0;
    }
    if (blocks_found == 0) {
        print_text("No packed block found!\n");
        if (base64_lines >= 3)
            print_text("The text looks like a mail body in base64: save the mail as your mail "
                       "program shows it!\n");
        else if (quoted_printable_marks >= 3)
            print_text("The text looks like a mail body in quoted-printable: save the mail as "
                       "your mail program shows it!\n");
        return 1;
    }
    return refusals > 0 ? 1 : 0;
}

} // namespace

int front_end_main(int argument_count, char **arguments)
{
    print_text(banner);
    if (answers_question(argument_count, arguments, usage, "glyphunpack(1)"))
        return 0;
    if (argument_count > 3) {
        print_text(usage);
        return 1;
    }
    const char *input_name = argument_count > 1 ? arguments[1] : "CON:";
    output_argument = argument_count > 2 ? arguments[2] : nullptr;
    if (std::strlen(input_name) >= NAME_SIZE ||
        (output_argument != nullptr && std::strlen(output_argument) >= 4096))
        return refuse("File descriptor too long!\n");
    if (has_wildcard(input_name) || (output_argument != nullptr && has_wildcard(output_argument)))
        return refuse("Wild cards not allowed in descriptor!\n");
    int input = word_changed[1] ? 0 : open_stream(input_name, "r");
    if (input == 0)
        return refuse("Can't open input file!\n");
    if (output_argument != nullptr && word_changed[2])
        return refuse("Can't create output file!\n");
    if (output_argument != nullptr) {
        if (stream_is_file(input, output_argument))
            return refuse("File descriptors must be different!\n");
        if (name_taken(output_argument))
            return refuse("Output file exists already!\n");
    }
    if (stream_is_file(input, "CON:"))
        return refuse("File descriptors must be different!\n");
    return unpack(input);
}
