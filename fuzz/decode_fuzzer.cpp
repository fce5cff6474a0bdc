// glyphbin's converter on any characters, split into any pieces: every
// line kernel gives exactly the bytes and echo of the portable path, both
// agree with the model of the format, and encoding the bytes gives the text
// back with each character replaced by the glyph of its value.

#include <cstdint>
#include <string>

#include "decode_lines.h"
#include "decoder.h"
#include "encode_lines.h"
#include "encoder.h"
#include "fuzz_streams.h"
#include "glyph_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const fuzz::split_input in = fuzz::split(bytes, size);

    decode_kernel_in_use = decode_lines_portable;
    const fuzz::conversion portable = fuzz::convert(decode_stream, in);
    // Every other kernel of this build that this CPU runs, against it.
    for (int rank = 0; kernel_of_rank(decode_codec.kernels, rank).kernel != nullptr; ++rank) {
        line_kernel kernel = kernel_of_rank(decode_codec.kernels, rank).kernel;
        if (kernel == decode_lines_portable)
            continue;
        decode_kernel_in_use = kernel;
        const fuzz::conversion fast = fuzz::convert(decode_stream, in);
        if (fast.output != portable.output)
            fuzz::finding("a vector kernel wrote other bytes than the portable path");
        if (fast.echo != portable.echo)
            fuzz::finding("a vector kernel echoed otherwise than the portable path");
    }

    if (portable.output != model_decode(in.data))
        fuzz::finding("the bytes differ from the model");
    if (portable.echo != model_echo(in.data))
        fuzz::finding("the echo differs from the model");

    // Each character stands for the glyph of its six-bit value, and a short
    // last group is completed with "?": encoding the bytes gives that text.
    std::string glyphs;
    for (unsigned char c : in.data)
        glyphs += static_cast<char>('?' + ((c - '?') & 63));
    while (glyphs.size() % 4 != 0)
        glyphs += '?';
    const fuzz::split_input decoded{fuzz::cut(portable.output.size(), in.pieces), portable.output};
    encode_kernel_in_use = kernel_of_rank(encode_codec.kernels, 0).kernel;
    if (fuzz::convert(encode_stream, decoded).output != glyphs)
        fuzz::finding("encoding the bytes did not give the glyphs of the text");
    return 0;
}
