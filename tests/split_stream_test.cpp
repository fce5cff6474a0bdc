// Whole streams read in random pieces through every line kernel, against
// the model.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "decoder.h"
#include "encoder.h"
#include "glyph_echo.h"
#include "glyph_model.h"
#include "in_process.h"
#include "kernel_lists.h"
#include "stream_layer.h"
#include "test_folder.h"

namespace {

// ---- Whole streams, read in random pieces ----

// Runs a converter with its input arriving in the given pieces: a socket of
// packets hands each piece to exactly one read, wherever it falls in a
// group, a screen line or a buffer.
class SplitStream : public TestFolder {
protected:
    // Returns the output file's bytes; the echo goes to echo.
    std::string convert(void (*converter)(int, int), const std::string &input,
                        const std::vector<std::size_t> &pieces)
    {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
        std::size_t at = 0;
        for (std::size_t piece : pieces) {
            EXPECT_EQ(send(ends[0], input.data() + at, piece, 0), static_cast<ssize_t>(piece));
            at += piece;
        }
        close(ends[0]);
        // A stream opened on any file, then made to read the socket.
        in_process_run run = convert_in_process(
            converter, "/dev/null", Path("out"), Beside("console"), [&](int in, int) {
                dup2(ends[1], static_cast<int>(stream_table[in].handle));
            });
        close(ends[1]);
        EXPECT_TRUE(run.opened) << "the streams did not open";
        EXPECT_FALSE(run.read_failed);
        EXPECT_EQ(run.output_closed, 0);
        echo = run.echo;
        return run_program::read_file(Path("out"));
    }

    std::string echo;
};

// Pieces that add up to length: mostly small, now and then a large one.
std::vector<std::size_t> random_pieces(std::size_t length, std::mt19937 &generator)
{
    std::vector<std::size_t> pieces;
    while (length > 0) {
        std::size_t largest = generator() % 8 == 0 ? 4096 : 130;
        std::size_t piece = std::min<std::size_t>(length, 1 + generator() % largest);
        pieces.push_back(piece);
        length -= piece;
    }
    return pieces;
}

TEST_F(SplitStream, EncodesEveryLengthInAnyPiecesWithEveryKernel)
{
    std::mt19937 generator(11);
    for (const auto &[name, kernel] :
         all_encoders()) {
        encode_kernel_in_use = kernel;
        for (std::size_t length = 0; length <= 300; ++length) {
            SCOPED_TRACE(std::string(name) + ", length " + std::to_string(length));
            std::string data = random_bytes(length, static_cast<unsigned>(length));
            std::string text = model_encode(data);
            ASSERT_TRUE(convert(encode_stream, data, random_pieces(length, generator)) == text);
            ASSERT_TRUE(echo == model_echo(text));
        }
        std::string data = random_bytes(20000, 3);
        EXPECT_TRUE(convert(encode_stream, data, random_pieces(data.size(), generator)) ==
                    model_encode(data));
    }
    encode_kernel_in_use = nullptr;
}

TEST_F(SplitStream, DecodesEveryLengthInAnyPiecesWithEveryKernel)
{
    std::mt19937 generator(12);
    for (const auto &[name, kernel] :
         all_decoders()) {
        decode_kernel_in_use = kernel;
        for (std::size_t length = 0; length <= 300; ++length) {
            SCOPED_TRACE(std::string(name) + ", length " + std::to_string(length));
            std::string text = length % 2 ? text_with_specials(length, 8, unsigned(length))
                                          : model_encode(random_bytes(length, unsigned(length)))
                                                .substr(0, length);
            ASSERT_TRUE(convert(decode_stream, text, random_pieces(length, generator)) ==
                        model_decode(text));
            ASSERT_TRUE(echo == model_echo(text));
        }
        std::string text = text_with_specials(20000, 2, 4);
        EXPECT_TRUE(convert(decode_stream, text, random_pieces(text.size(), generator)) ==
                    model_decode(text));
        EXPECT_TRUE(echo == model_echo(text));
    }
    decode_kernel_in_use = nullptr;
}

} // namespace
