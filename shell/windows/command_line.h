// The words of the process's command line, split as Windows programs split
// them, each made UTF-8.
#pragma once

// Splits the UTF-16 command line into words, stored NUL-terminated in
// fixed buffers; returns the count, word 0 being the program's name.
// words receives pointers to them, followed by a null pointer.
int split_command_line(const wchar_t *line, char **&words);
