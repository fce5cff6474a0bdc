// Check words, recorded names and the sizes of a block.

#include "crc32c_kernels.h"
#include "packed_form.h"

namespace {

constexpr char CHECK_ALPHABET[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool recorded_as_is(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == '+';
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Which characters are of the check alphabet, looked up at every line.
struct alphabet_table {
    bool member[256];
};

constexpr alphabet_table make_alphabet_table()
{
    alphabet_table table{};
    for (const char *at = CHECK_ALPHABET; *at; ++at)
        table.member[static_cast<unsigned char>(*at)] = true;
    return table;
}

constexpr alphabet_table CHECK_CHARACTERS = make_alphabet_table();

bool in_check_alphabet(unsigned char c)
{
    return CHECK_CHARACTERS.member[c];
}

} // namespace

std::uint32_t crc32c(std::uint32_t crc, const unsigned char *bytes, std::size_t count)
{
    if (crc32c_kernel_in_use == nullptr)
        crc32c_kernel_in_use = crc32c_kernel_of_rank(0).kernel;
    return ~crc32c_kernel_in_use(~crc, bytes, count);
}

void check_word_of(std::uint32_t text_crc, std::uint32_t key, std::uint32_t number,
                   char word[CHECK_WORD_SIZE])
{
    unsigned char tail[8];
    for (int i = 0; i < 4; ++i) {
        tail[i] = static_cast<unsigned char>(key >> (8 * i));
        tail[4 + i] = static_cast<unsigned char>(number >> (8 * i));
    }
    std::uint32_t crc = crc32c(text_crc, tail, sizeof tail);
    word[0] = static_cast<char>('0' + number % 10);
    for (int i = 0; i < 4; ++i)
        word[1 + i] = CHECK_ALPHABET[crc >> (26 - 6 * i) & 63];
}

void make_check_word(const unsigned char *text, std::size_t count, std::uint32_t key,
                     std::uint32_t number, char word[CHECK_WORD_SIZE])
{
    check_word_of(crc32c(0, text, count), key, number, word);
}

bool looks_like_check_word(const unsigned char *word)
{
    if (word[0] < '0' || word[0] > '9')
        return false;
    for (std::size_t i = 1; i < CHECK_WORD_SIZE; ++i)
        if (!in_check_alphabet(word[i]))
            return false;
    return true;
}

std::size_t encode_name(const unsigned char *name, std::size_t count, char *out)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char c = name[i];
        if (recorded_as_is(c)) {
            out[length++] = static_cast<char>(c);
            continue;
        }
        out[length++] = '%';
        out[length++] = HEX_DIGITS[c >> 4];
        out[length++] = HEX_DIGITS[c & 15];
    }
    return length;
}

long decode_name(const char *encoded, std::size_t count, unsigned char *out)
{
    long length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char c = static_cast<unsigned char>(encoded[i]);
        if (c != '%') {
            if (!recorded_as_is(c))
                return -1;
            out[length++] = c;
            continue;
        }
        if (i + 2 >= count)
            return -1;
        int high = hex_value(encoded[i + 1]), low = hex_value(encoded[i + 2]);
        if (high < 0 || low < 0)
            return -1;
        out[length++] = static_cast<unsigned char>(high << 4 | low);
        i += 2;
    }
    return length;
}

std::uint32_t block_key(const char *encoded_name, std::size_t count)
{
    return crc32c(0, reinterpret_cast<const unsigned char *>(encoded_name), count);
}

std::uint64_t packed_glyphs(std::uint64_t size)
{
    return (size + GROUP_BYTES - 1) / GROUP_BYTES * GROUP_GLYPHS;
}

std::uint64_t packed_data_lines(std::uint64_t size)
{
    return (packed_glyphs(size) + PACKED_LINE_GLYPHS - 1) / PACKED_LINE_GLYPHS;
}

std::size_t decimal_digits(std::uint64_t value, char *digits)
{
    char reversed[20];
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    return count;
}
