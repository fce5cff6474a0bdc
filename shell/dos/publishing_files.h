// The file services of glyphpack and glyphunpack for each DOS service
// set, in a file of their own so that the converters, which link every
// function of each file of the layer they call, carry none of them.
#pragma once

#include <cstdint>

// Handles.  Create New File (5Bh, DOS 3 and later) creates a file only
// where none of its name is; DOS 2 has no such call, so there the name is
// looked up first (Get File Attributes) and then created, which leaves the
// time between the two to another program.
bool handle_create_new(int stream, const char *name);
bool handle_create_after_check(int stream, const char *name);
bool handle_name_exists(const char *name);
bool handle_remove(const char *name);
// Rename File (56h), which refuses a new name that is taken.
bool handle_rename(const char *from, const char *to);
// A handle reads a file to the end it has: nothing to limit.
void read_to_the_end(int stream, std::uint32_t size);
// Standard output (handle 1) as the file of stream's slot.
void handle_take_standard_output(int stream);

// File control blocks (DOS 1): Create (16h) only after Search for First
// Entry (11h) has found no file of the name; the search; Delete File
// (13h); Rename File (17h), after a search has found no file of the new
// name, on the drive of the old.
bool fcb_create_new(int stream, const char *name);
bool fcb_name_exists(const char *name);
bool fcb_remove(const char *name);
bool fcb_rename(const char *from, const char *to);
