// Bytes to glyph text: the encoder as the line loop sees it.

#include "convert_lines.h"
#include "encode_lines.h"
#include "encoder.h"

line_kernel encode_kernel_in_use = nullptr;

#define KERNEL DECLARE_KERNEL_PROBE
ENCODE_KERNEL_PROBES
#undef KERNEL

namespace {

#define KERNEL LIST_KERNEL_PROBE
constexpr kernel_probe probes[] = {ENCODE_KERNEL_PROBES};
#undef KERNEL

} // namespace

const line_codec encode_codec = {
    GROUP_BYTES, GROUP_GLYPHS, LINE_BYTES, LINE_GLYPHS, ENCODED_ECHO_LINE_MAX,
    0, true, glyphs_of_group,
    {probes, sizeof probes / sizeof probes[0], &encode_kernel_in_use},
};

void encode_stream(int input, int output)
{
    convert_lines(encode_codec, input, output);
}
