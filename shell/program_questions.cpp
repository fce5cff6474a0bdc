// The questions a command line may ask of any program.

#include <cstring>

#include "platform_io.h"
#include "program_questions.h"

bool asks_for_version(int argument_count, char **arguments)
{
    return argument_count == 2 && std::strcmp(arguments[1], "--version") == 0;
}

bool asks_for_help(int argument_count, char **arguments)
{
    if (argument_count != 2)
        return false;
    return std::strcmp(arguments[1], "--help") == 0 ||
           (SLASH_QUESTION_ASKS_FOR_HELP && std::strcmp(arguments[1], "/?") == 0);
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
