// Recognising the packed form's lines inside any text, from the right:
// the last word of a data line is its glyphs and the five characters
// before its last blank its check word; a header line ends in its check
// word, and its text starts at the marker.

#include <cstring>

#include "block_lines.h"
#include "packed_form.h"
#include "sha256.h"

namespace {

bool is_blank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

bool is_glyph(unsigned char c)
{
    return c >= GLYPH_BIAS && c <= GLYPH_BIAS + 63;
}

bool is_lower_hex(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool all_digits(const unsigned char *text, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return count > 0;
}

std::size_t trimmed(const unsigned char *text, std::size_t count)
{
    while (count > 0 && is_blank(text[count - 1]))
        --count;
    return count;
}

// Where the last word of text[0, count) starts.
std::size_t last_word_start(const unsigned char *text, std::size_t count)
{
    while (count > 0 && !is_blank(text[count - 1]))
        --count;
    return count;
}

bool starts_with(const unsigned char *text, std::size_t count, const char *word)
{
    std::size_t length = std::strlen(word);
    return count >= length && std::memcmp(text, word, length) == 0;
}

// The header that text[0, count) ends with: from the last marker on.
packed_line header_of(const unsigned char *text, std::size_t count)
{
    packed_line line{};
    std::size_t at = 0;
    bool found = false;
    for (std::size_t p = 0; p + PACKED_MARKER_SIZE < count; ++p)
        if (std::memcmp(text + p, PACKED_MARKER, PACKED_MARKER_SIZE) == 0 &&
            text[p + PACKED_MARKER_SIZE] == ' ') {
            at = p + PACKED_MARKER_SIZE;
            found = true;
        }
    if (!found)
        return line;
    const unsigned char *start = text + at - PACKED_MARKER_SIZE;
    const unsigned char *rest = text + at + 1;
    std::size_t rest_size = count - at - 1;
    struct {
        const char *word;
        line_kind kind;
    } kinds[] = {{"name ", NAME_LINE}, {"begin ", BEGIN_LINE}, {"end ", END_LINE}};
    for (const auto &entry : kinds) {
        if (!starts_with(rest, rest_size, entry.word))
            continue;
        std::size_t skip = std::strlen(entry.word);
        line.field = rest + skip;
        line.field_size = rest_size - skip;
        if (line.field_size == 0 || std::memchr(line.field, ' ', line.field_size) != nullptr ||
            std::memchr(line.field, '\t', line.field_size) != nullptr)
            return packed_line{};
        if (entry.kind == END_LINE && !all_digits(line.field, line.field_size))
            return packed_line{};
        line.kind = entry.kind;
        line.content = start;
        line.content_size = static_cast<std::size_t>(text + count - start);
        return line;
    }
    return line;
}

// True when all 64 characters at text are glyphs, eight at a time: a
// character c is a glyph when its top bit is clear and (c & 127) + 1 lies
// in 64..127, which no carry between characters disturbs.
bool whole_line_of_glyphs(const unsigned char *text)
{
    constexpr std::uint64_t ONES = 0x0101010101010101u;
    std::uint64_t outside = 0, inside = ~std::uint64_t{0};
    for (std::size_t at = 0; at < PACKED_LINE_GLYPHS; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + at, 8);
        std::uint64_t next = (word & 0x7F * ONES) + ONES;
        outside |= (word | next) & 0x80 * ONES;
        inside &= next;
    }
    return outside == 0 && (inside & 0x40 * ONES) == 0x40 * ONES;
}

} // namespace

packed_line parse_line(const unsigned char *text, std::size_t count)
{
    packed_line line{};
    count = trimmed(text, count);
    // The most common line by far: a whole data line.
    constexpr std::size_t WHOLE = CHECK_WORD_SIZE + 1 + PACKED_LINE_GLYPHS;
    if (count >= WHOLE && text[count - PACKED_LINE_GLYPHS - 1] == ' ' &&
        looks_like_check_word(text + count - WHOLE) && whole_line_of_glyphs(text + count - PACKED_LINE_GLYPHS)) {
        line.kind = DATA_LINE;
        line.check = text + count - WHOLE;
        line.content = line.field = text + count - PACKED_LINE_GLYPHS;
        line.content_size = line.field_size = PACKED_LINE_GLYPHS;
        return line;
    }
    std::size_t word = last_word_start(text, count);
    if (word == 0)
        return line;
    const unsigned char *last = text + word;
    std::size_t last_size = count - word;
    std::size_t before = trimmed(text, word);
    bool glyph_word = last_size <= PACKED_LINE_GLYPHS;
    for (std::size_t i = 0; glyph_word && i < last_size; ++i)
        glyph_word = is_glyph(last[i]);
    if (glyph_word) {
        if (before < CHECK_WORD_SIZE || !looks_like_check_word(text + before - CHECK_WORD_SIZE))
            return line;
        line.kind = DATA_LINE;
        line.check = text + before - CHECK_WORD_SIZE;
        line.content = line.field = last;
        line.content_size = line.field_size = last_size;
        return line;
    }
    if (last_size != CHECK_WORD_SIZE || !looks_like_check_word(last))
        return line;
    // The digest line: 64 hexadecimal digits, maybe with something glued
    // before them.
    std::size_t field = last_word_start(text, before);
    if (before - field >= SHA256_HEX_CHARS) {
        const unsigned char *hex = text + before - SHA256_HEX_CHARS;
        bool digest = true;
        for (std::size_t i = 0; digest && i < SHA256_HEX_CHARS; ++i)
            digest = is_lower_hex(hex[i]);
        if (digest) {
            line.kind = DIGEST_LINE;
            line.check = last;
            line.content = line.field = hex;
            line.content_size = line.field_size = SHA256_HEX_CHARS;
            return line;
        }
    }
    line = header_of(text, before);
    line.check = last;
    return line;
}

bool line_checks(const packed_line &line, std::uint32_t key, std::uint32_t number)
{
    char word[CHECK_WORD_SIZE];
    make_check_word(line.content, line.content_size, key, number, word);
    return std::memcmp(word, line.check, CHECK_WORD_SIZE) == 0;
}

int claimed_digit(const packed_line &line)
{
    return line.check[0] - '0';
}
