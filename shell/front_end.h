// The front end that both converters share: banner, names, checks,
// messages, opening and closing.
#pragma once

#include <cstddef>

#include "platform_limits.h"
#include "program_questions.h"

extern char input_name[NAME_SIZE];
extern char output_name[NAME_SIZE];
// Indexed by which: 1 the input name, 2 the output name.
extern char *const name_table[3];

// Supplied by each program together with its converter.
extern const char banner_text[];
extern const char wildcard_message[];
// What --help shows after the banner: the synopsis and what the program
// does, each on a line of its own.
extern const char usage_text[];
void convert_streams(int input, int output);

// Runs one conversion and returns the exit status: 0 after a completed
// conversion, 1 after every run that ends with a message.
int front_end_main(int argument_count, char **arguments);

// Asks for a name on the console and stores the line typed in reply.
const char *prompt_for_name(int which);

// 1 when the name holds "*" or "?", else 0; drops a final line feed.
int scan_name(int which);

// Same length and same characters once "a" to "z" are taken as capitals.
bool names_equal();
