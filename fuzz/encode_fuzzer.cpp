// binglyph's converter on any bytes, split into any pieces: every line
// kernel gives exactly the output and echo of the portable path, both agree
// with the model of the format, and decoding the text returns the bytes
// followed by the zero fill.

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

    encode_kernel_in_use = encode_lines_portable;
    const fuzz::conversion portable = fuzz::convert(encode_stream, in);
    // Every other kernel of this build that this CPU runs, against it.
    for (int rank = 0; kernel_of_rank(encode_codec.kernels, rank).kernel != nullptr; ++rank) {
        line_kernel kernel = kernel_of_rank(encode_codec.kernels, rank).kernel;
        if (kernel == encode_lines_portable)
            continue;
        encode_kernel_in_use = kernel;
        const fuzz::conversion fast = fuzz::convert(encode_stream, in);
        if (fast.output != portable.output)
            fuzz::finding("a vector kernel wrote other glyph text than the portable path");
        if (fast.echo != portable.echo)
            fuzz::finding("a vector kernel echoed otherwise than the portable path");
    }

    const std::string text = model_encode(in.data);
    if (portable.output != text)
        fuzz::finding("the glyph text differs from the model");
    if (portable.echo != model_echo(text))
        fuzz::finding("the echo differs from the model");

    // Back through the decoder, the text split into the same pieces.
    const fuzz::split_input glyphs{fuzz::cut(portable.output.size(), in.pieces), portable.output};
    decode_kernel_in_use = kernel_of_rank(decode_codec.kernels, 0).kernel;
    const fuzz::conversion back = fuzz::convert(decode_stream, glyphs);
    const std::string fill((3 - in.data.size() % 3) % 3, '\0');
    if (back.output != in.data + fill)
        fuzz::finding("decoding the glyph text did not return the bytes and the zero fill");
    if (back.echo != portable.echo)
        fuzz::finding("the decoder echoed the text otherwise than the encoder");
    return 0;
}
