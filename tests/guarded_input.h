// Input for a kernel placed so that exactly overshoot bytes of room (set
// to 0) follow it before memory that cannot be read: a kernel that reads
// further faults and ends the test program.  Each platform realises it
// its own way, in guarded_input.cpp of its folder's tests/.
#pragma once

#include <cstddef>
#include <string>

const unsigned char *place_before_guard(const std::string &data, std::size_t overshoot);
