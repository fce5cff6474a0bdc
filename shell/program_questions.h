// What every program answers instead of working: --version, and --help
// (or the platform's own way of asking), each only as the one word of the
// command line; and which words of its command line it must not take as
// names.
#pragma once

#include "platform_limits.h"

// Set by the platform before front_end_main for a word of the command line
// (1 the first after the program's name, 2 the second) that reached the
// program changed, by a host that could not pass its bytes as they were:
// as a name it would open or create some other file, so it is never
// opened.
extern bool word_changed[3];

bool asks_for_version(int argument_count, char **arguments);
bool asks_for_help(int argument_count, char **arguments);

// Answers either after the banner: --help with the usage and where the
// manual is.  True when the command line was such a question.
bool answers_question(int argument_count, char **arguments, const char *usage, const char *manual);

// Every program's banner, the first line of each run, supplied by the
// program (where the platform cannot run it, it shows the banner with the
// reason).
extern const char banner_text[];

// Where --help sends the user of a program beyond the converters: its own
// page where the platform's manuals are pages (MANUAL_NAME is one, "...(1)"),
// else the platform's one manual, which tells of every program.
constexpr const char *manual_of(const char *page)
{
    return MANUAL_NAME[sizeof MANUAL_NAME - 2] == ')' ? page : MANUAL_NAME;
}
