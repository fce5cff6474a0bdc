// The line encoders for x86 processors (encode_lines_x86.cpp), each with
// its kernel where this CPU runs it and a null kernel where it does not.
#pragma once

#include "encode_lines.h"

encode_kernel_entry encode_lines_avx2();
encode_kernel_entry encode_lines_ssse3();
