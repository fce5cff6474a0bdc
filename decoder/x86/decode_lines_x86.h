// The line decoders for x86 processors (decode_lines_x86.cpp), each with
// its kernel where this CPU runs it and a null kernel where it does not.
#pragma once

#include "decode_lines.h"

decode_kernel_entry decode_lines_avx2();
decode_kernel_entry decode_lines_ssse3();
