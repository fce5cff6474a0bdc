// The lines of a text as glyphunpack reads them: each line of any text
// classified as one of the packed form's lines, or as foreign.
#pragma once

#include <cstddef>
#include <cstdint>

enum line_kind { FOREIGN_LINE, DATA_LINE, NAME_LINE, BEGIN_LINE, END_LINE, DIGEST_LINE };

struct packed_line {
    line_kind kind;
    const unsigned char *check;  // the check word's five characters
    // The text its check word covers, and the field it carries (the
    // glyphs, a part of the name, the size's digits or the digest).
    const unsigned char *content;
    std::size_t content_size;
    const unsigned char *field;
    std::size_t field_size;
};

// What a line of text (its line end removed) would be, judged by its form
// alone: whatever comes before the packed line (a prefix ending in a blank,
// or a ">" glued to it) and blanks after it are left out.
packed_line parse_line(const unsigned char *text, std::size_t count);

// True when the line's check word is that of the given key and number.
bool line_checks(const packed_line &line, std::uint32_t key, std::uint32_t number);

// The line's number modulo 10, as its check word gives it.
int claimed_digit(const packed_line &line);
