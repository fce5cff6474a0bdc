// The lines of a text taken in order, each the next line of the block
// being read, a line of it out of place or damaged, or foreign text
// (docs/format.md, "Unpacking").

#include <cstring>

#include "block_reader.h"
#include "decoder.h"
#include "text_lines.h"

char encoded_name[ENCODED_NAME_MAX];
std::size_t encoded_length;
std::uint64_t recorded_size;
unsigned char recorded_digest[SHA256_HEX_CHARS];
int blocks_found;

namespace {

enum block_state { LOOKING, NAMING, DATA, DIGEST };
block_state state = LOOKING;
std::uint32_t key;
std::uint32_t next_number;  // the number the next line of the block must have
std::uint64_t glyphs_seen;
bool short_line_seen;
// Decoded bytes of the last data line, held until the size tells how many
// of them are the file's.
unsigned char held_bytes[PACKED_LINE_BYTES + WINDOW_WRITE_OVERSHOOT];
// The decode kernel's echo, which is not shown: room for any line's.
unsigned char echo_scratch[2 * PACKED_LINE_GLYPHS + 2 + WINDOW_WRITE_OVERSHOOT];
std::size_t held_bytes_count;
std::uint64_t bytes_put;

void refuse(block_refusal why, std::uint32_t number = 0)
{
    state = LOOKING;
    block_refused(why, number);
}

void start_block()
{
    state = NAMING;
    encoded_length = 0;
    next_number = 1;
    glyphs_seen = 0;
    short_line_seen = false;
    held_bytes_count = 0;
    bytes_put = 0;
    ++blocks_found;
}

// The begin line is read: the name is whole, the data follows.
void begin_data()
{
    key = block_key(encoded_name, encoded_length);
    state = DATA;
    if (!open_block())
        refuse(CANNOT_CREATE);
}

bool put_bytes(const unsigned char *bytes, std::size_t count)
{
    bytes_put += count;
    return put_block_bytes(bytes, count);
}

void take_data(const packed_line &line)
{
    if (short_line_seen || line.field_size % GROUP_GLYPHS != 0) {
        refuse(LINE_DAMAGED, next_number - 1);
        return;
    }
    if (held_bytes_count > 0 && !put_bytes(held_bytes, held_bytes_count)) {
        refuse(CANNOT_WRITE);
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

// The digest line is read: the size against the lines, then the
// program's turn.
void finish_block()
{
    state = LOOKING;
    std::uint64_t expected_glyphs = packed_glyphs(recorded_size);
    if (glyphs_seen < expected_glyphs) {
        refuse(FEWER_LINES);
        return;
    }
    std::uint64_t left = recorded_size - bytes_put;
    if (glyphs_seen > expected_glyphs || left > held_bytes_count) {
        refuse(SIZE_DIFFERS);
        return;
    }
    for (std::size_t i = left; i < held_bytes_count; ++i)
        if (held_bytes[i] != 0) {
            refuse(SIZE_DIFFERS);
            return;
        }
    if (!put_bytes(held_bytes, static_cast<std::size_t>(left))) {
        refuse(CANNOT_WRITE);
        return;
    }
    block_read();
}

// A name or begin line that starts a block (number 1) or continues one.
void take_name(const packed_line &line)
{
    if (encoded_length + line.field_size > ENCODED_NAME_MAX) {
        refuse(NAME_TOO_LONG, next_number);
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
                refuse(LINE_DAMAGED, next_number);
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
        refuse(LINE_MISSING, next_number);
        return;
    }
    if (claimed != 0) {
        refuse(LINE_OUT_OF_ORDER, claimed);
        return;
    }
    // A line of a kind that may stand here, with its number's digit, is
    // this line damaged (a data line only before the end line); any other
    // is foreign text and skipped.
    bool may_stand_here = line.kind != DATA_LINE || state == DATA;
    if (claimed_digit(line) == static_cast<int>(next_number % 10) && may_stand_here)
        refuse(LINE_DAMAGED, next_number);
}

bool starts_block(const packed_line &line)
{
    return (line.kind == NAME_LINE || line.kind == BEGIN_LINE) && line_checks(line, 0, 1);
}

} // namespace

void start_blocks()
{
    state = LOOKING;
    blocks_found = 0;
}

void end_blocks()
{
    if (state != LOOKING)
        refuse(CUT_AT_TEXT_END);
}

// One recognised line of the text: false when it is no line of a block.
bool take_line(const packed_line &line)
{
    if (line.kind == FOREIGN_LINE)
        return false;
    if (starts_block(line)) {
        if (state != LOOKING)
            refuse(CUT_BY_NEW_BLOCK);
        start_block();
        take_name(line);
        return true;
    }
    if (state == LOOKING)
        return false;
    std::uint32_t before = next_number;
    block_state was = state;
    take_block_line(line);
    return next_number != before || state != was;
}
