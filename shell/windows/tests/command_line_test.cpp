// The Windows splitting of a command line into words, and the UTF-16 to
// UTF-8 conversion of the words, on lines given as they reach a program.
// Built by the Windows build and run under Wine by `make test-windows`;
// prints each case that gives other words and exits with 1 if any does.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"

namespace {

struct split_case {
    const char *label;
    const wchar_t *line;
    std::vector<std::string> words;
};

const std::vector<split_case> cases = {
    {"program_only", L"binglyph.exe", {"binglyph.exe"}},
    {"empty_line", L"", {""}},
    {"two_names", L"binglyph in.bin out.txt", {"binglyph", "in.bin", "out.txt"}},
    {"blanks_and_tabs_between", L"binglyph \t in.bin\t\tout.txt  ", {"binglyph", "in.bin", "out.txt"}},
    {"quoted_name_with_blank", L"binglyph \"My Report.doc\" out.txt",
     {"binglyph", "My Report.doc", "out.txt"}},
    {"quotes_inside_a_word", L"binglyph My\" \"Report.doc", {"binglyph", "My Report.doc"}},
    {"empty_quoted_word", L"binglyph \"\" out.txt", {"binglyph", "", "out.txt"}},
    {"unclosed_quote_runs_to_the_end", L"binglyph \"a b", {"binglyph", "a b"}},
    // Backslashes are literal unless they come before a double quote.
    {"backslashes_in_a_path", L"binglyph C:\\data\\in.bin \\\\server\\share\\x",
     {"binglyph", "C:\\data\\in.bin", "\\\\server\\share\\x"}},
    {"escaped_quote", L"binglyph a\\\"b", {"binglyph", "a\"b"}},
    {"even_backslashes_before_quote", L"binglyph \"C:\\dir\\\\\" next",
     {"binglyph", "C:\\dir\\", "next"}},
    {"odd_backslashes_before_quote", L"binglyph a\\\\\\\"b", {"binglyph", "a\\\"b"}},
    {"doubled_quote_inside_quotes", L"binglyph \"a\"\"b\" c", {"binglyph", "a\"b", "c"}},
    // The program's name keeps its backslashes and may be quoted.
    {"quoted_program_path", L"\"C:\\Program Files\\glyph\\binglyph.exe\" x",
     {"C:\\Program Files\\glyph\\binglyph.exe", "x"}},
    {"program_path_backslash_before_quote", L"\"C:\\dir\\\"x y", {"C:\\dir\\x", "y"}},
    // Every UTF-16 name becomes UTF-8, unpaired surrogates included.
    {"latin_letters", L"binglyph \u00e9t\u00e9.bin", {"binglyph", "\xc3\xa9t\xc3\xa9.bin"}},
    {"outside_the_basic_plane", L"binglyph \xd83d\xde00.bin", {"binglyph", "\xf0\x9f\x98\x80.bin"}},
    {"unpaired_surrogate", L"binglyph a\xdc00z", {"binglyph", "a\xed\xb0\x80z"}},
};

std::string shown(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &word : words)
        text += "[" + word + "]";
    return text;
}

} // namespace

int main()
{
    int failures = 0;
    for (const split_case &c : cases) {
        char **words;
        int count = split_command_line(c.line, words);
        std::vector<std::string> got(words, words + count);
        if (got != c.words || words[count] != nullptr) {
            std::printf("%s: got %s, expected %s\n", c.label, shown(got).c_str(), shown(c.words).c_str());
            ++failures;
        }
    }
    std::printf("%zu command lines split, %d failures\n", cases.size(), failures);
    return failures == 0 ? 0 : 1;
}
