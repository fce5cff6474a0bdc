// packed_rename NAME: reads one packed block on standard input and writes
// it with NAME (taken as raw bytes, any of them) as its recorded name, every
// line's check word made anew, so that the tests can hand glyphunpack
// names that no file of the test folder could have.

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>

#include "packed_form.h"

namespace {

void put_checked(const std::string &text, std::uint32_t key, std::uint32_t number)
{
    char word[CHECK_WORD_SIZE];
    make_check_word(reinterpret_cast<const unsigned char *>(text.data()), text.size(), key, number, word);
    std::printf("%s %.5s\n", text.c_str(), word);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    std::string name = argv[1];
    std::string encoded(3 * name.size(), '\0');
    encoded.resize(encode_name(reinterpret_cast<const unsigned char *>(name.data()), name.size(),
                               encoded.data()));
    std::uint32_t key = block_key(encoded.data(), encoded.size());
    std::uint32_t number = 0;
    for (std::size_t at = 0;;) {
        std::size_t part = std::min(NAME_PART_MAX, encoded.size() - at);
        bool last = at + part == encoded.size();
        put_checked(std::string(PACKED_MARKER) + (last ? " begin " : " name ") + encoded.substr(at, part), 0,
                    ++number);
        at += part;
        if (last)
            break;
    }
    char line[256];
    bool in_data = false;
    while (std::fgets(line, sizeof line, stdin)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (text.rfind("#glyphpack begin ", 0) == 0) {
            in_data = true;
            continue;
        }
        if (!in_data || text.rfind("#glyphpack name ", 0) == 0)
            continue;
        if (text.rfind("#glyphpack end ", 0) == 0 || (text.size() == 70 && text[64] == ' ')) {
            put_checked(text.substr(0, text.size() - CHECK_WORD_SIZE - 1), key, ++number);
            continue;
        }
        std::string glyphs = text.substr(CHECK_WORD_SIZE + 1);
        char word[CHECK_WORD_SIZE];
        make_check_word(reinterpret_cast<const unsigned char *>(glyphs.data()), glyphs.size(), key,
                        ++number, word);
        std::printf("%.5s %s\n", word, glyphs.c_str());
    }
    return 0;
}
