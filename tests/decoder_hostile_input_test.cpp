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
#include "console_capture.h"
#include "decode_lines.h"
#include "decoder.h"
#include "glyph_echo.h"

using namespace std::string_literals;

namespace {

// ---- The model ----

// Every character stands for six bits: its code minus 63, taken modulo
// 256, of which only the low six bits count.  A last, short group is
// completed with "?", the character of value 0.
std::string Filled(std::string text)
{
    while (text.size() % 4 != 0)
        text += '?';
    return text;
}

std::string GroupBytes(const std::string &group)
{
    unsigned s[4];
    for (int k = 0; k < 4; ++k)
        s[k] = (static_cast<unsigned char>(group[k]) - 63u) & 0xFFu;
    unsigned b0 = (s[0] & 63) << 2 | (s[1] & 48) >> 4;
    unsigned b1 = (s[1] & 15) << 4 | (s[2] & 60) >> 2;
    unsigned b2 = (s[2] & 3) << 6 | (s[3] & 63);
    return {static_cast<char>(b0), static_cast<char>(b1), static_cast<char>(b2)};
}

// How the console shows text: a line feed as CR LF, code 0 as nothing.
std::string Shown(const std::string &text)
{
    std::string shown;
    for (char c : text) {
        if (c == '\n')
            shown += "\r\n";
        else if (c != '\0')
            shown += c;
    }
    return shown;
}

std::string ModelBytes(const std::string &text)
{
    std::string filled = Filled(text), bytes;
    for (std::size_t at = 0; at < filled.size(); at += 4)
        bytes += GroupBytes(filled.substr(at, 4));
    return bytes;
}

// The console after the banner when the output is a file: each group's
// characters as shown, a line end after every 16 groups and one at the end.
std::string ModelEcho(const std::string &text)
{
    std::string filled = Filled(text), echo;
    for (std::size_t at = 0; at < filled.size(); at += 4) {
        echo += Shown(filled.substr(at, 4));
        if ((at / 4 + 1) % 16 == 0)
            echo += "\r\n";
    }
    return echo + "\r\n";
}

// The same when the console is also the output: each group's three bytes
// go out first, written raw but for a line feed, which becomes CR LF.
std::string ModelConsoleOutput(const std::string &text)
{
    std::string filled = Filled(text), console;
    for (std::size_t at = 0; at < filled.size(); at += 4) {
        for (char byte : GroupBytes(filled.substr(at, 4)))
            console += byte == '\n' ? "\r\n" : std::string(1, byte);
        console += Shown(filled.substr(at, 4));
        if ((at / 4 + 1) % 16 == 0)
            console += "\r\n";
    }
    return console + "\r\n";
}

// The model against hand-worked groups, so that it is not merely the
// program's rules restated.
TEST(DecodingModel, AgreesWithWorkedGroups)
{
    EXPECT_EQ(ModelBytes("RUDm"), "Man");
    EXPECT_EQ(ModelBytes("R"), "\x4c\0\0"s);
    EXPECT_EQ(ModelBytes("\r\n"), "\x38\xb0\0"s);
    EXPECT_EQ(ModelBytes("\x1a???"), "\x6c\0\0"s);
    EXPECT_EQ(ModelBytes("\0???"s), "\x04\0\0"s);
    EXPECT_EQ(ModelBytes("\xff\x7f\x80 "), "\x00\x00\x61"s);
    EXPECT_EQ(ModelEcho("\0R\nU"s), "R\r\nU\r\n");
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

class ThroughProgram : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/glyph_hostile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }

    void TearDown() override
    {
        for (const char *name : {"/in.txt", "/out.bin", "/console", "/stdin"})
            unlink((folder_ + name).c_str());
        rmdir(folder_.c_str());
    }

    // Runs glyphbin with the given names and standard input; returns the
    // console after the banner, or a note of what went wrong.
    std::string Run(const std::vector<std::string> &args, const std::string &stdin_path)
    {
        run_program::capture console(folder_ + "/console");
        int in = open(stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
        run_program::launch l = launch_of(kGlyphbin, args, folder_);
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

    std::string folder_;
};

TEST_P(ThroughProgram, FileToFile)
{
    const HostileCase &c = GetParam();
    ASSERT_TRUE(run_program::write_file(folder_ + "/in.txt", c.text));
    std::string echo = Run({"in.txt", "out.bin"}, "/dev/null");
    EXPECT_TRUE(run_program::read_file(folder_ + "/out.bin") == ModelBytes(c.text))
        << "the bytes written differ from the model";
    EXPECT_TRUE(echo == ModelEcho(c.text)) << "the echo differs from the model";
}

TEST_P(ThroughProgram, FileToConsole)
{
    const HostileCase &c = GetParam();
    ASSERT_TRUE(run_program::write_file(folder_ + "/in.txt", c.text));
    std::string console = Run({"in.txt", "CON:"}, "/dev/null");
    EXPECT_TRUE(console == ModelConsoleOutput(c.text)) << "the console differs from the model";
}

// From the console, the data ends at code 26: what comes before it is
// decoded, nothing after it.
TEST_P(ThroughProgram, ConsoleToFile)
{
    const HostileCase &c = GetParam();
    ASSERT_TRUE(run_program::write_file(folder_ + "/stdin", c.text + "\x1a" "RUDm"));
    const std::string data = c.text.substr(0, c.text.find('\x1a'));
    std::string echo = Run({"CON:", "out.bin"}, folder_ + "/stdin");
    EXPECT_TRUE(run_program::read_file(folder_ + "/out.bin") == ModelBytes(data))
        << "the bytes written differ from the model";
    EXPECT_TRUE(echo == ModelEcho(data)) << "the echo differs from the model";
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
    const std::string in_path = folder_ + "/in.txt", out_path = folder_ + "/out.bin";
    ASSERT_TRUE(run_program::write_file(in_path, c.text));
    for (const auto &[name, kernel] : Kernels()) {
        SCOPED_TRACE(name);
        decode_kernel_in_use = kernel;
        std::string echo = capture_console(folder_ + "/console", [&] {
            groups_on_line = 0;
            int input = open_stream(in_path.c_str(), "r");
            int output = open_stream(out_path.c_str(), "w");
            ASSERT_NE(input, 0);
            ASSERT_NE(output, 0);
            ASSERT_EQ(empty_stream(output), 0);
            decode_stream(input, output);
            EXPECT_FALSE(read_failed(input));
            EXPECT_EQ(close_stream(input), 0);
            EXPECT_EQ(close_stream(output), 0);
            // The front end's line end, which the model includes.
            print_text("\n");
        });
        EXPECT_TRUE(run_program::read_file(out_path) == ModelBytes(c.text))
            << "the bytes written differ from the model";
        EXPECT_TRUE(echo == ModelEcho(c.text)) << "the echo differs from the model";
    }
    decode_kernel_in_use = nullptr;
}

INSTANTIATE_TEST_SUITE_P(hostile_decoder_input, EveryKernel, ::testing::ValuesIn(Cases()),
                         [](const auto &info) { return info.param.label; });

} // namespace
