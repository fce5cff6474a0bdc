// The line encoder for x86 processors in 16-bit real mode
// (encode_lines_x86_16.S), which every such CPU runs.
#pragma once

#include "encode_lines.h"

encode_kernel_entry encode_lines_x86_16();
