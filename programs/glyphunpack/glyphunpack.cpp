// glyphunpack: finds every packed block in any text, checks each and
// writes each file whole, or refuses it and writes nothing
// (docs/format.md).

#include <cstring>

#include "block_reader.h"
#include "decoder.h"
#include "file_publishing.h"
#include "packed_form.h"
#include "platform_io.h"
#include "program_questions.h"
#include "safe_names.h"
#include "temporaries.h"
#include "text_lines.h"
#include "sha256.h"

extern const char banner_text[] = "GLYPHUNPACK " GLYPH_VERSION " - packed glyph text to file converter\n";

namespace {

const char usage[] = "Usage: glyphunpack [text [output]]\n"
                     "Finds the packed files in a text (standard input without one)\n"
                     "and writes each whole, or refuses it and writes nothing.\n";

// The block being read, as it comes: its digest where no temporary
// holds it (a block read only to be compared, with OUTPUT given).
sha256_state digest_state;

// ---- The run ----

const char *output_argument = nullptr;  // OUTPUT when given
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
}

} // namespace

void block_refused(block_refusal why, std::uint32_t number)
{
    const char *line_says[] = {"is damaged!\n", "is missing!\n", "comes again or out of order!\n",
                               "holds a name too long!\n"};
    const char *block_says[] = {
        "Block cut short: a new block begins before its end!\n",
        "Block cut short: the text ends before its end line!\n",
        "Block cut short: fewer lines than its size calls for!\n",
        "Size does not match the block!\n",
        "Can't create output file!\n",
        "Can't write output file!\n",
    };
    if (why <= NAME_TOO_LONG) {
        // "Line N of the block (line M of the text) is ...!"
        print_text("Line ");
        print_number(number);
        print_text(" of the block (line ");
        print_number(text_line);
        print_text(" of the text) ");
        refuse_block(line_says[why]);
        return;
    }
    refuse_block(block_says[why - CUT_BY_NEW_BLOCK]);
}

// With OUTPUT given, only the first block is written; later ones are read
// to be compared with it.
bool open_block()
{
    sha256_start(digest_state);
    if (holding_for_output)
        return true;
    const char *destination = output_argument != nullptr ? output_argument : "";
    return create_temporary(destination);
}

// A block written to a temporary is checked when it is read back; one
// read only to be compared (with OUTPUT given) is checked as it comes.
bool put_block_bytes(const unsigned char *bytes, std::size_t count)
{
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

namespace {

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

} // namespace

// The digest line is read and the size matched: check the digest, then
// give the file its name.
void block_read()
{
    if (temporary == 0) {
        unsigned char digest[SHA256_DIGEST_BYTES];
        char hex[SHA256_HEX_CHARS];
        sha256_finish(digest_state, digest);
        sha256_hex(digest, hex);
        if (std::memcmp(hex, recorded_digest, SHA256_HEX_CHARS) != 0) {
            refuse_block("Checksum does not match the block!\n");
            return;
        }
    }
    unsigned char recorded[ENCODED_NAME_MAX];
    long recorded_length = decode_name(encoded_name, encoded_length, recorded);
    char name[SAFE_NAME_MAX + 1];
    std::size_t name_length = recorded_length < 0 ? 0 : safe_name(recorded, recorded_length, name);
    if (output_argument == nullptr && name_length == 0) {
        refuse_block("File name of the block reduces to nothing!\n");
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
        return;
    }
    remove_when_stopped(nullptr);
    temporary_name[0] = '\0';
    wrote_any = true;
    if (written_count < WRITTEN_KEPT)
        written[written_count++] = file;
    report_file("Unpacked ", name);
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
    end_blocks();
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
    print_text(banner_text);
    if (answers_question(argument_count, arguments, usage, manual_of("glyphunpack(1)")))
        return 0;
    if (argument_count > 3) {
        print_text(usage);
        return 1;
    }
    const char *input_name = argument_count > 1 ? arguments[1] : "CON:";
    output_argument = argument_count > 2 ? arguments[2] : nullptr;
    if (std::strlen(input_name) >= NAME_SIZE ||
        (output_argument != nullptr && std::strlen(output_argument) >= NAME_SIZE))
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
