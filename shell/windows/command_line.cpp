// Splitting a command line by the rules of Windows programs:
//
//   - words are separated by blanks and tabs outside double quotes;
//   - double quotes start and end a quoted part, which may be only part of
//     a word, and whose blanks and tabs belong to the word;
//   - 2n backslashes before a double quote give n backslashes, and the
//     quote starts or ends a quoted part; 2n + 1 backslashes give n
//     backslashes and a literal quote; other backslashes are literal;
//   - inside a quoted part, two double quotes give one literal quote;
//   - the first word, the program's name, ends at the first blank or tab
//     outside quotes, and its backslashes are all literal.

#include "command_line.h"
#include "stream_table.h"

namespace {

// Windows passes at most 32767 UTF-16 units of command line.
constexpr std::size_t LINE_UNITS = 32768;
// Every unit becomes at most three bytes of UTF-8, and every word takes at
// least one unit of the line (its separator) besides its NUL.
constexpr std::size_t TEXT_SIZE = 3 * LINE_UNITS + LINE_UNITS;
constexpr std::size_t MOST_WORDS = LINE_UNITS + 1;

char word_text[TEXT_SIZE];
char *word_pointers[MOST_WORDS + 1];
wchar_t word_units[LINE_UNITS];

bool blank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

} // namespace

int split_command_line(const wchar_t *line, char **&words)
{
    int count = 0;
    std::size_t text_used = 0;
    const wchar_t *next = line ? line : L"";
    bool first = true;
    for (;;) {
        if (!first)
            while (blank(*next))
                ++next;
        if (*next == L'\0' && !first)
            break;
        std::size_t units = 0;
        bool quoted = false;
        auto add = [&](wchar_t unit) {
            if (units + 1 < LINE_UNITS)
                word_units[units++] = unit;
        };
        while (*next != L'\0' && (quoted || !blank(*next))) {
            if (first) {
                if (*next == L'"')
                    quoted = !quoted;
                else
                    add(*next);
                ++next;
                continue;
            }
            std::size_t backslashes = 0;
            while (next[backslashes] == L'\\')
                ++backslashes;
            if (next[backslashes] != L'"') {
                if (backslashes == 0)
                    add(*next++);
                for (; backslashes > 0; --backslashes)
                    add(*next++);
                continue;
            }
            for (std::size_t k = 0; k < backslashes / 2; ++k)
                add(L'\\');
            next += backslashes;
            if (backslashes % 2 == 1) {
                add(L'"');
                ++next;
            } else if (quoted && next[1] == L'"') {
                add(L'"');
                next += 2;
            } else {
                quoted = !quoted;
                ++next;
            }
        }
        std::size_t length = utf8_from_wide(word_units, units, word_text + text_used,
                                            TEXT_SIZE - text_used);
        if (static_cast<std::size_t>(count) < MOST_WORDS && text_used + length + 1 <= TEXT_SIZE) {
            word_pointers[count++] = word_text + text_used;
            text_used += length + 1;
        }
        first = false;
        if (*next == L'\0')
            break;
    }
    word_pointers[count] = nullptr;
    words = word_pointers;
    return count;
}
