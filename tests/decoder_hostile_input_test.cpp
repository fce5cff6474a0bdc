// glyphbin on input that is anything but glyph text: every byte value in
// every position of a group, code 0, CR LF, code 26, and long inputs with no
// line end at all.  Each input goes through the built program from a file
// into a file, into the console and from the console, and through every
// line kernel in-process; the bytes written and the echo are compared with
// a model of the decoding rules kept in this file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "built_programs.h"
#include "decode_lines.h"
#include "decoder.h"
#include "glyph_echo.h"
#include "in_process.h"
#include "test_folder.h"

using namespace std::string_literals;

namespace {

// ---- The model ----

// The model of the format (glyph_model.h) against hand-worked groups, so
// that it is not merely the programs' rules restated.
TEST(DecodingModel, AgreesWithWorkedGroups)
{
    EXPECT_EQ(model_decode("RUDm"), "Man");
    EXPECT_EQ(model_decode("R"), "\x4c\0\0"s);
    EXPECT_EQ(model_decode("\r\n"), "\x38\xb0\0"s);
    EXPECT_EQ(model_decode("\x1a???"), "\x6c\0\0"s);
    EXPECT_EQ(model_decode("\0???"s), "\x04\0\0"s);
    EXPECT_EQ(model_decode("\xff\x7f\x80 "), "\x00\x00\x61"s);
    EXPECT_EQ(model_echo("\0R\nU"s), "R\r\nU");
    EXPECT_EQ(model_echo(std::string(65, 'A')), std::string(64, 'A') + "\r\nA???");
    EXPECT_EQ(model_console_output("A_??"), "\r\n\0\0A_??"s);
    EXPECT_EQ(model_encode("Man"), "RUDm");
    EXPECT_EQ(model_encode("\x00\x10\x83"s), "?@AB");
    EXPECT_EQ(model_encode("M"), "RO??");
}

// ---- Hostile inputs ----

std::string Repeat(const std::string &piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Each value 0..255 once at each of the four positions of a group, the
// other three positions holding values that vary from group to group, so
// that every value also meets many neighbours.  An offset puts leading
// characters before it, so that the groups and screen lines fall
// differently and the text ends in a short group.
std::string EveryValueInEveryPosition(std::size_t offset)
{
    std::string text(offset, '\x1a');
    for (int position = 0; position < 4; ++position)
        for (int value = 0; value < 256; ++value)
            for (int k = 0; k < 4; ++k)
                text += static_cast<char>(k == position ? value : (value * 7 + k * 61 + position) & 255);
    return text;
}

// Reproducible arbitrary characters; `avoid` is replaced by its successor.
std::string Arbitrary(std::size_t length, unsigned seed, int avoid = -1)
{
    std::string text(length, '\0');
    std::uint32_t state = seed;
    for (char &c : text) {
        state = state * 1664525u + 1013904223u;
        int value = static_cast<int>(state >> 24);
        c = static_cast<char>(value == avoid ? value + 1 : value);
    }
    return text;
}

std::string AllValues()
{
    std::string all;
    for (int value = 0; value < 256; ++value)
        all += static_cast<char>(value);
    return all;
}

std::string GlyphsOnly(std::size_t length, unsigned seed)
{
    std::string text = Arbitrary(length, seed);
    for (char &c : text)
        c = static_cast<char>('?' + (static_cast<unsigned char>(c) & 63));
    return text;
}

// Glyph text cut into lines of 76 characters ended by CR LF, as a mail
// program might leave it.
std::string InLines(const std::string &glyphs)
{
    std::string text;
    for (std::size_t at = 0; at < glyphs.size(); at += 76)
        text += glyphs.substr(at, 76) + "\r\n";
    return text;
}

std::string Sprinkled(std::string text, char c, std::size_t every)
{
    for (std::size_t at = 0; at < text.size(); at += every)
        text[at] = c;
    return text;
}

struct HostileCase {
    std::string label;
    std::string text;
};

void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.label;
}

// Long inputs are longer than the 128 KiB stream buffers, several times.
constexpr std::size_t kLong = 3 * 131072 + 5;

const std::vector<HostileCase> &Cases()
{
    static const std::vector<HostileCase> cases = {
        {"every_value_in_every_position", EveryValueInEveryPosition(0)},
        {"every_value_in_every_position_offset_1", EveryValueInEveryPosition(1)},
        {"every_value_in_every_position_offset_3", EveryValueInEveryPosition(3)},
        {"one_zero", "\0"s},
        {"zeros_one_line", std::string(64, '\0')},
        {"zeros_line_and_one", std::string(65, '\0')},
        {"zeros_long", std::string(kLong, '\0')},
        {"zeros_among_glyphs", Sprinkled(GlyphsOnly(20000, 1), '\0', 5)},
        {"crlf_once", "\r\n"},
        {"crlf_only", Repeat("\r\n", 70001)},
        {"line_feeds_only", std::string(4097, '\n')},
        {"carriage_returns_only", std::string(4097, '\r')},
        {"glyphs_in_crlf_lines", InLines(GlyphsOnly(100000, 2))},
        {"end_of_text_alone", "\x1a"},
        {"end_of_text_after_glyphs", "RUDm\x1a"},
        {"end_of_text_in_the_middle", "RUDm\x1aRUDm"},
        {"end_of_text_only", std::string(kLong, '\x1a')},
        {"every_value_in_turn", Repeat(AllValues(), 300)},
        {"high_codes_only", [] {
             std::string text = Arbitrary(50001, 3);
             for (char &c : text)
                 c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);
             return text;
         }()},
        {"long_arbitrary_without_line_feed", Arbitrary(kLong, 4, '\n')},
        {"long_glyphs_without_line_end", GlyphsOnly(kLong + 1, 5)},
        {"long_arbitrary", Arbitrary(kLong + 2, 6)},
    };
    return cases;
}

// ---- Through the built program ----

class ThroughProgram : public TestFolder, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Runs glyphbin with the given names and standard input; returns the
    // console after the banner, or a note of what went wrong.
    std::string Run(const std::vector<std::string> &args, const std::string &stdin_path)
    {
        run_program::capture console(Beside("console"));
        int in = open(stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
        run_program::launch l = launch_of(kGlyphbin, args, work_.string());
        l.in = in;
        l.out = console.descriptor;
        run_program::result r = run_program::run(l);
        close(in);
        EXPECT_EQ(run_program::status_of(r), "exit 0");
        std::string text = console.text();
        if (text.compare(0, kGlyphbinBanner.size(), kGlyphbinBanner) != 0)
            return "(no banner) " + text;
        return text.substr(kGlyphbinBanner.size());
    }
};

TEST_P(ThroughProgram, FileToFile)
{
    const HostileCase &c = GetParam();
    ASSERT_TRUE(run_program::write_file(Path("in.txt"), c.text));
    std::string echo = Run({"in.txt", "out.bin"}, "/dev/null");
    EXPECT_TRUE(run_program::read_file(Path("out.bin")) == model_decode(c.text))
        << "the bytes written differ from the model";
    EXPECT_TRUE(echo == model_echo(c.text) + "\r\n") << "the echo differs from the model";
}

TEST_P(ThroughProgram, FileToConsole)
{
    const HostileCase &c = GetParam();
    ASSERT_TRUE(run_program::write_file(Path("in.txt"), c.text));
    std::string console = Run({"in.txt", "CON:"}, "/dev/null");
    EXPECT_TRUE(console == model_console_output(c.text) + "\r\n") << "the console differs from the model";
}

// From the console, the data ends at code 26: what comes before it is
// decoded, nothing after it.
TEST_P(ThroughProgram, ConsoleToFile)
{
    const HostileCase &c = GetParam();
    ASSERT_TRUE(run_program::write_file(Beside("stdin"), c.text + "\x1a" "RUDm"));
    const std::string data = c.text.substr(0, c.text.find('\x1a'));
    std::string echo = Run({"CON:", "out.bin"}, Beside("stdin"));
    EXPECT_TRUE(run_program::read_file(Path("out.bin")) == model_decode(data))
        << "the bytes written differ from the model";
    EXPECT_TRUE(echo == model_echo(data) + "\r\n") << "the echo differs from the model";
}

INSTANTIATE_TEST_SUITE_P(hostile_decoder_input, ThroughProgram, ::testing::ValuesIn(Cases()),
                         [](const auto &info) { return info.param.label; });

// ---- Through every line kernel, in-process ----

std::vector<line_kernel_entry> Kernels()
{
    std::vector<line_kernel_entry> kernels;
    for (int rank = 0; kernel_of_rank(decode_codec.kernels, rank).kernel != nullptr; ++rank)
        kernels.push_back(kernel_of_rank(decode_codec.kernels, rank));
    return kernels;
}

class EveryKernel : public ThroughProgram {};

TEST_P(EveryKernel, MatchesTheModel)
{
    const HostileCase &c = GetParam();
    ASSERT_TRUE(run_program::write_file(Path("in.txt"), c.text));
    for (const auto &[name, kernel] : Kernels()) {
        SCOPED_TRACE(name);
        decode_kernel_in_use = kernel;
        in_process_run run =
            convert_in_process(decode_stream, Path("in.txt"), Path("out.bin"), Beside("console"));
        EXPECT_TRUE(run.opened) << "the streams did not open";
        EXPECT_FALSE(run.read_failed);
        EXPECT_EQ(run.input_closed, 0);
        EXPECT_EQ(run.output_closed, 0);
        EXPECT_TRUE(run_program::read_file(Path("out.bin")) == model_decode(c.text))
            << "the bytes written differ from the model";
        // Without the line end that the front end adds after the echo.
        EXPECT_TRUE(run.echo == model_echo(c.text)) << "the echo differs from the model";
    }
    decode_kernel_in_use = nullptr;
}

INSTANTIATE_TEST_SUITE_P(hostile_decoder_input, EveryKernel, ::testing::ValuesIn(Cases()),
                         [](const auto &info) { return info.param.label; });

} // namespace
