// Whole streams through the converters and the platform streams, checked
// against the bit-by-bit model of the format: the text written to the output
// file and the echo on the console, for lengths that put the end of the data
// anywhere in a group, a screen line and a stream buffer.

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "decoder.h"
#include "glyph_echo.h"
#include "encoder.h"
#include "glyph_model.h"
#include "glyph_text.h"
#include "in_process.h"
#include "stream_layer.h"
#include "test_folder.h"

namespace {

// ---- Running a converter on files, with the console captured ----

class StreamConversion : public TestFolder {
protected:
    // Converts the bytes with the given converter through real files; the
    // console goes to a file of its own while it runs.
    void convert(void (*converter)(int, int), const std::string &bytes, const std::string &output_path)
    {
        ASSERT_TRUE(run_program::write_file(Path("in"), bytes));
        in_process_run run = convert_in_process(converter, Path("in"), output_path, Beside("console"));
        EXPECT_TRUE(run.opened) << "the streams did not open";
        EXPECT_EQ(run.input_closed, 0);
        echo = run.echo;
        input_failed = run.read_failed;
        output_failed = run.write_failed;
        close_result = run.output_closed;
    }

    std::string echo;
    bool input_failed = false;
    bool output_failed = false;
    int close_result = 0;
};

// Lengths around groups, screen lines and stream buffers, where the whole
// line path hands over to the byte-at-a-time path.
const std::size_t lengths[] = {
    0, 1, 2, 3, 4, 5, 47, 48, 49, 50, 95, 96, 97, 1000,
    STREAM_BUFFER_SIZE - 1, STREAM_BUFFER_SIZE, STREAM_BUFFER_SIZE + 1,
    3 * STREAM_BUFFER_SIZE + 2, 4 * STREAM_BUFFER_SIZE / 3 + 7,
};

TEST_F(StreamConversion, EncodesLikeTheModel)
{
    for (std::size_t length : lengths) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::string data = random_bytes(length, static_cast<unsigned>(length));
        convert(encode_stream, data, Path("out"));
        std::string text = model_encode(data);
        EXPECT_EQ(text.size(), 4 * ((length + 2) / 3));
        EXPECT_TRUE(run_program::read_file(Path("out")) == text);
        EXPECT_TRUE(echo == model_echo(text));
        EXPECT_FALSE(input_failed || output_failed);
    }
}

TEST_F(StreamConversion, EncodesEveryByteValue)
{
    std::string data;
    for (int round = 0; round < 3; ++round)
        for (int byte = 0; byte < 256; ++byte)
            data += static_cast<char>(byte);
    convert(encode_stream, data, Path("out"));
    EXPECT_EQ(run_program::read_file(Path("out")), model_encode(data));
    EXPECT_EQ(echo, model_echo(model_encode(data)));
}

TEST_F(StreamConversion, DecodesGlyphTextLikeTheModel)
{
    for (std::size_t length : lengths) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::string data = random_bytes(length, static_cast<unsigned>(length) + 1);
        std::string text = model_encode(data);
        convert(decode_stream, text, Path("out"));
        std::string back = run_program::read_file(Path("out"));
        EXPECT_TRUE(back == model_decode(text));
        // The round trip: the data, then the zero fill.
        EXPECT_TRUE(back == data + std::string(back.size() - data.size(), '\0'));
        EXPECT_EQ(back.size(), 3 * ((length + 2) / 3));
        EXPECT_TRUE(echo == model_echo(text));
    }
}

// Text of any length and content: line feeds, carriage returns, code 0 and
// code 26 are characters like any other, and the echo shows them as the
// console shows text.
TEST_F(StreamConversion, DecodesArbitraryCharactersLikeTheModel)
{
    const std::size_t text_lengths[] = {1, 2, 3, 5, 63, 64, 65, 200, 4 * STREAM_BUFFER_SIZE / 3 + 5,
                                        STREAM_BUFFER_SIZE + 3};
    for (std::size_t length : text_lengths) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::string text = random_bytes(length, static_cast<unsigned>(length) + 2);
        // Make the characters the echo treats specially common, but not in
        // every line, so that lines with and without them both occur.
        for (std::size_t i = 0; i < text.size(); i += 97)
            text[i] = "\n\0\r\x1a"[(i / 97) % 4];
        convert(decode_stream, text, Path("out"));
        EXPECT_TRUE(run_program::read_file(Path("out")) == model_decode(text));
        EXPECT_TRUE(echo == model_echo(text));
    }
}

// A refused write ends the conversion at once, and the stream says why.
TEST_F(StreamConversion, StopsAtAFullDevice)
{
    std::string data = random_bytes(4 * STREAM_BUFFER_SIZE, 7);
    convert(encode_stream, data, "/dev/full");
    EXPECT_TRUE(output_failed);
    EXPECT_FALSE(input_failed);
    EXPECT_EQ(close_result, -1);
    // The echo stops with the output: no more than one buffer of glyph text
    // was produced before the first write was refused.
    EXPECT_LT(echo.size(), 2 * STREAM_BUFFER_SIZE);
}

TEST(FileStream, RemembersAFailedRead)
{
    // Reading the process's own memory from address 0 fails at once.
    int input = open_stream("/proc/self/mem", "r");
    ASSERT_NE(input, 0);
    EXPECT_EQ(get_byte(input), END_OF_STREAM);
    EXPECT_TRUE(read_failed(input));
    EXPECT_EQ(get_byte(input), END_OF_STREAM);
    EXPECT_EQ(close_stream(input), 0);
}

// A stream whose data cannot be written is released all the same: its file
// is closed, and every slot can be taken again.
TEST(FileStream, IsReleasedWhenItsDataCannotBeWritten)
{
    int streams[FILE_SLOTS];
    for (int &stream : streams) {
        stream = open_stream("/dev/full", "w");
        ASSERT_NE(stream, 0);
        ASSERT_EQ(put_byte('x', stream), 0);
    }
    EXPECT_EQ(open_stream("/dev/full", "w"), 0);
    for (int stream : streams) {
        int descriptor = static_cast<int>(stream_table[stream].handle);
        EXPECT_EQ(close_stream(stream), -1);
        EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
    }
    for (int &stream : streams)
        EXPECT_NE(stream = open_stream("/dev/null", "w"), 0);
    for (int stream : streams)
        EXPECT_EQ(close_stream(stream), 0);
}

} // namespace
