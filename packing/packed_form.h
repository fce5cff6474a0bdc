// The packed form: glyph text in checked lines between a begin line that
// names the file and an end line that gives its size and SHA-256, so that
// a file can be found inside any text it travelled in and is taken only
// whole.  docs/format.md describes it; this is what packer and unpacker
// share of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "glyph_text.h"

// Every header line starts with this word and a blank.
constexpr char PACKED_MARKER[] = "#glyphpack";
constexpr std::size_t PACKED_MARKER_SIZE = sizeof PACKED_MARKER - 1;

// A check word: a digit, the line's number in the block modulo 10, then
// four characters carrying 24 bits of the line's checksum.
constexpr std::size_t CHECK_WORD_SIZE = 5;

// A data line: its check word, a blank and up to 64 glyphs.
constexpr std::size_t PACKED_LINE_GLYPHS = LINE_GLYPHS;
constexpr std::size_t PACKED_LINE_BYTES = LINE_BYTES;
constexpr std::size_t DATA_LINE_MAX = CHECK_WORD_SIZE + 1 + PACKED_LINE_GLYPHS;

// Room the packed text of lines data lines needs, with one line more for
// bytes held over and the longest header lines that may come with them.
constexpr std::size_t PACKED_HEADER_ROOM = 2048;
constexpr std::size_t packed_text_room(std::size_t lines)
{
    return (lines + 1) * (DATA_LINE_MAX + 1) + PACKED_HEADER_ROOM;
}

// Encoded characters of the name that one name or begin line carries:
// "#glyphpack begin " (17), the part, a blank and the check word fit in
// 72 characters.
constexpr std::size_t NAME_PART_MAX = 48;
// The longest header line.
constexpr std::size_t HEADER_LINE_MAX = 72;

// Longest encoded name this build handles: every byte as "%XX".
constexpr std::size_t RECORDED_NAME_MAX = 255;
constexpr std::size_t ENCODED_NAME_MAX = 3 * RECORDED_NAME_MAX;

// CRC-32C (Castagnoli, reflected, as iSCSI and ext4 use it), continued
// from crc; start from 0.
std::uint32_t crc32c(std::uint32_t crc, const unsigned char *bytes, std::size_t count);

// The check word of a line whose checked text is text: it covers the text,
// the block's key (0 for the lines that carry the name) and the line's
// number in the block.
void make_check_word(const unsigned char *text, std::size_t count, std::uint32_t key,
                     std::uint32_t number, char word[CHECK_WORD_SIZE]);

// The same from the checksum of the text alone (crc32c(0, text, count)),
// so that one text can be tried against many numbers.
void check_word_of(std::uint32_t text_crc, std::uint32_t key, std::uint32_t number,
                   char word[CHECK_WORD_SIZE]);

// True when the five characters could be a check word: a digit, then
// four characters of the check alphabet.
bool looks_like_check_word(const unsigned char *word);

// The name as it is recorded: bytes outside A-Z a-z 0-9 . _ - + become
// "%" and two capital hexadecimal digits.  Returns the encoded length; out
// has room for 3 * count characters.
std::size_t encode_name(const unsigned char *name, std::size_t count, char *out);

// The bytes of an encoded name, or -1 when it is not one ("%" without two
// hexadecimal digits, or a character that is never recorded).
long decode_name(const char *encoded, std::size_t count, unsigned char *out);

// The key of a block: the checksum of its encoded name.
std::uint32_t block_key(const char *encoded_name, std::size_t count);

// Glyphs of a file of size bytes, and its data lines.
std::uint64_t packed_glyphs(std::uint64_t size);
std::uint64_t packed_data_lines(std::uint64_t size);

// The decimal digits of value, most significant first, without a
// terminator: how many (at most 20).
std::size_t decimal_digits(std::uint64_t value, char *digits);
