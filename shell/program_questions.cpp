// The questions a command line may ask of any program.

#include "platform_io.h"
#include "program_questions.h"

bool word_changed[3];

namespace {

char capital(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when the given word is the word asked for, in any letter case where
// the platform takes it so.  Kept out of line: inlined at its three calls
// it makes the 16-bit programs larger.
[[gnu::noinline]] bool is_word(const char *given, const char *word)
{
    for (;; ++given, ++word) {
        char a = HELP_WORDS_IN_ANY_CASE ? capital(*given) : *given;
        char b = HELP_WORDS_IN_ANY_CASE ? capital(*word) : *word;
        if (a != b)
            return false;
        if (a == '\0')
            return true;
    }
}

} // namespace

bool asks_for_version(int argument_count, char **arguments)
{
    return argument_count == 2 && is_word(arguments[1], "--version");
}

bool asks_for_help(int argument_count, char **arguments)
{
    if (argument_count != 2)
        return false;
    return is_word(arguments[1], "--help") ||
           (SLASH_QUESTION_ASKS_FOR_HELP && is_word(arguments[1], "/?"));
}

bool answers_question(int argument_count, char **arguments, const char *usage, const char *manual)
{
    if (asks_for_version(argument_count, arguments))
        return true;
    if (!asks_for_help(argument_count, arguments))
        return false;
    print_text(usage);
    print_text("Manual: ");
    print_text(manual);
    print_text("\n");
    return true;
}
