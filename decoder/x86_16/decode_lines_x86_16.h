// The line decoder for x86 processors in 16-bit real mode
// (decode_lines_x86_16.S), which every such CPU runs.
#pragma once

#include "decode_lines.h"

decode_kernel_entry decode_lines_x86_16();
