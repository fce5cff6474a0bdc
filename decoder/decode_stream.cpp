// Glyph text to bytes: the decoder as the line loop sees it.

#include "convert_lines.h"
#include "decode_lines.h"
#include "decoder.h"

line_kernel decode_kernel_in_use = nullptr;

#define KERNEL DECLARE_KERNEL_PROBE
DECODE_KERNEL_PROBES
#undef KERNEL

namespace {

#define KERNEL LIST_KERNEL_PROBE
constexpr kernel_probe probes[] = {DECODE_KERNEL_PROBES};
#undef KERNEL

} // namespace

const line_codec decode_codec = {
    GROUP_GLYPHS, GROUP_BYTES, LINE_GLYPHS, LINE_BYTES, DECODED_ECHO_LINE_MAX,
    GLYPH_BIAS, false, group_of_glyphs,
    {probes, sizeof probes / sizeof probes[0], &decode_kernel_in_use},
};

void decode_stream(int input, int output)
{
    convert_lines(decode_codec, input, output);
}
