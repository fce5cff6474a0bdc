// The vector line kernels against the portable one, byte for byte, and whole
// streams read in random pieces through every kernel against the model.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "console_capture.h"
#include "decode_lines.h"
#include "decoder.h"
#include "glyph_echo.h"
#include "encode_lines.h"
#include "encoder.h"
#include "glyph_model.h"
#include "stream_layer.h"

namespace {

constexpr unsigned char UNTOUCHED = 0xA5;
// What a kernel may use past the end of what it produces, as scratch.
constexpr std::size_t SCRATCH = 64;

// Every kernel of this build that this CPU runs, best first, the portable
// one last.
std::vector<line_kernel_entry> all_kernels(const kernel_registry &registry)
{
    std::vector<line_kernel_entry> kernels;
    for (int rank = 0; kernel_of_rank(registry, rank).kernel != nullptr; ++rank)
        kernels.push_back(kernel_of_rank(registry, rank));
    return kernels;
}

std::vector<line_kernel_entry> all_encoders()
{
    return all_kernels(encode_codec.kernels);
}

std::vector<line_kernel_entry> all_decoders()
{
    return all_kernels(decode_codec.kernels);
}

// The console's line end and a one-byte one: the kernels store what they
// are given.
constexpr line_end CR_LF = {{'\r', '\n'}, 2};
constexpr line_end LF = {{'\n', 0}, 1};
const line_end line_ends[] = {CR_LF, LF};

// The model's echo (which ends lines with CR LF) as shown with end.
std::string echo_with_end(std::string echo, line_end end)
{
    std::string shown;
    for (std::size_t at = 0; at < echo.size(); ++at) {
        if (echo.compare(at, 2, "\r\n") == 0) {
            shown.append(reinterpret_cast<const char *>(end.text), end.size);
            ++at;
        } else {
            shown += echo[at];
        }
    }
    return shown;
}

// The same without the portable kernel, which the others are checked
// against.
std::vector<line_kernel_entry> vector_encoders()
{
    std::vector<line_kernel_entry> kernels = all_encoders();
    kernels.pop_back();
    return kernels;
}

std::vector<line_kernel_entry> vector_decoders()
{
    std::vector<line_kernel_entry> kernels = all_decoders();
    kernels.pop_back();
    return kernels;
}

template <typename Entry>
std::vector<std::string> names_of(const std::vector<Entry> &kernels)
{
    std::vector<std::string> names;
    for (const Entry &entry : kernels)
        names.push_back(entry.name);
    return names;
}

// An x86 build holds the x86 kernels and offers each one this CPU runs, the
// best first; a 64-bit ARM build holds the NEON kernels, which every such
// CPU runs; a build for another CPU, or a portable one, holds only the
// portable kernel.  The converters take the first.
TEST(KernelChoice, OffersTheKernelsOfTheTargetCpuBestFirst)
{
    std::vector<std::string> expected;
#if (defined(__x86_64__) || defined(__i386__)) && !defined(GLYPH_PORTABLE_ONLY)
    if (__builtin_cpu_supports("avx2"))
        expected.push_back("avx2");
    if (__builtin_cpu_supports("ssse3"))
        expected.push_back("ssse3");
#elif defined(__aarch64__) && !defined(GLYPH_PORTABLE_ONLY)
    expected.push_back("neon");
#endif
    expected.push_back("portable");
    EXPECT_EQ(names_of(all_encoders()), expected);
    EXPECT_EQ(names_of(all_decoders()), expected);
    EXPECT_EQ(all_encoders().back().kernel, encode_lines_portable);
    EXPECT_EQ(all_decoders().back().kernel, decode_lines_portable);
    encode_kernel_in_use = nullptr;
    decode_kernel_in_use = nullptr;
    EXPECT_EQ(kernel_in_use(encode_codec.kernels), all_encoders().front().kernel);
    EXPECT_EQ(kernel_in_use(decode_codec.kernels), all_decoders().front().kernel);
}

// Text in which code 0 and line feeds appear with the given chance in 256,
// so that lines with none, some and only such characters all occur.
std::string text_with_specials(std::size_t length, int chance, unsigned seed)
{
    std::string text = random_bytes(length, seed);
    std::mt19937 generator(seed + 1);
    for (char &c : text) {
        unsigned roll = generator();
        if (static_cast<int>(roll % 256) < chance)
            c = (roll >> 8) & 1 ? '\n' : '\0';
    }
    return text;
}

// ---- Kernels, line by line ----

struct kernel_output {
    std::vector<unsigned char> written;
    std::vector<unsigned char> echo;
    std::size_t echo_length;
};

TEST(EncodeKernel, MatchesThePortableKernel)
{
    if (vector_encoders().empty())
        GTEST_SKIP() << "this build or CPU has no vector encoder";
    for (line_end end : line_ends)
    for (std::size_t lines = 0; lines <= 40; ++lines) {
        std::string data = random_bytes(lines * LINE_BYTES + SCRATCH, static_cast<unsigned>(lines));
        auto run = [&](line_kernel kernel) {
            kernel_output out{std::vector<unsigned char>(lines * LINE_GLYPHS + SCRATCH, UNTOUCHED),
                              std::vector<unsigned char>(lines * ENCODED_ECHO_LINE_MAX + SCRATCH,
                                                         UNTOUCHED),
                              0};
            unsigned char *echo_end = kernel(reinterpret_cast<const unsigned char *>(data.data()),
                                             lines, out.written.data(), out.echo.data(), end);
            out.echo_length = static_cast<std::size_t>(echo_end - out.echo.data());
            return out;
        };
        kernel_output expected = run(encode_lines_portable);
        std::string text = model_encode(data.substr(0, lines * LINE_BYTES));
        ASSERT_TRUE(std::string(expected.written.begin(), expected.written.begin() + text.size()) ==
                    text);
        ASSERT_TRUE(std::string(expected.echo.begin(),
                                expected.echo.begin() + static_cast<long>(expected.echo_length)) ==
                    echo_with_end(model_echo(text), end));
        for (const line_kernel_entry &vector : vector_encoders()) {
            SCOPED_TRACE(std::string(vector.name) + ", lines " + std::to_string(lines) +
                         ", line end of " + std::to_string(end.size));
            kernel_output got = run(vector.kernel);
            // Whole buffers: nothing past the lines may be touched either
            // but the second byte of a one-byte line end.
            EXPECT_EQ(got.echo_length, expected.echo_length);
            EXPECT_TRUE(got.written == expected.written);
            EXPECT_TRUE(got.echo == expected.echo);
        }
    }
}

TEST(DecodeKernel, MatchesThePortableKernel)
{
    if (vector_decoders().empty())
        GTEST_SKIP() << "this build or CPU has no vector decoder";
    const int chances[] = {0, 2, 32, 128, 256};
    for (line_end end : line_ends)
    for (int chance : chances)
        for (std::size_t lines = 0; lines <= 24; ++lines) {
            std::string text = text_with_specials(lines * LINE_GLYPHS + SCRATCH, chance,
                                                  static_cast<unsigned>(lines * 1000 + chance));
            if (chance == 0)
                text = model_encode(random_bytes(lines * LINE_BYTES + SCRATCH, 5));
            auto run = [&](line_kernel kernel) {
                kernel_output out{
                    std::vector<unsigned char>(lines * LINE_BYTES + 2 * SCRATCH, UNTOUCHED),
                    std::vector<unsigned char>(lines * DECODED_ECHO_LINE_MAX + 2 * SCRATCH,
                                               UNTOUCHED),
                    0};
                unsigned char *echo_end =
                    kernel(reinterpret_cast<const unsigned char *>(text.data()), lines,
                           out.written.data(), out.echo.data(), end);
                out.echo_length = static_cast<std::size_t>(echo_end - out.echo.data());
                return out;
            };
            kernel_output expected = run(decode_lines_portable);
            std::string shown(expected.echo.begin(),
                              expected.echo.begin() + static_cast<long>(expected.echo_length));
            ASSERT_TRUE(shown == echo_with_end(model_echo(text.substr(0, lines * LINE_GLYPHS)), end));
            for (const line_kernel_entry &vector : vector_decoders()) {
                SCOPED_TRACE(std::string(vector.name) + ", lines " + std::to_string(lines) +
                             ", chance " + std::to_string(chance) + ", line end of " +
                             std::to_string(end.size));
                kernel_output got = run(vector.kernel);
                ASSERT_EQ(got.echo_length, expected.echo_length);
                EXPECT_TRUE(std::equal(got.written.begin(),
                                       got.written.begin() + lines * LINE_BYTES,
                                       expected.written.begin()));
                EXPECT_TRUE(std::equal(got.echo.begin(), got.echo.begin() + got.echo_length,
                                       expected.echo.begin()));
                // Scratch stays within the overshoots that the buffers allow for.
                for (std::size_t i = lines * LINE_BYTES + DECODE_LINES_WRITE_OVERSHOOT;
                     i < got.written.size(); ++i)
                    ASSERT_EQ(got.written[i], UNTOUCHED) << "output byte " << i;
                for (std::size_t i = got.echo_length + ECHO_LINE_WRITE_OVERSHOOT;
                     i < got.echo.size(); ++i)
                    ASSERT_EQ(got.echo[i], UNTOUCHED) << "echo byte " << i;
            }
        }
}

// Input that ends just its read overshoot before a page that cannot be
// read: a kernel that reads further dies of SIGSEGV.
class GuardedInput {
public:
    GuardedInput()
    {
        void *at = mmap(nullptr, 2 * kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                        -1, 0);
        EXPECT_NE(at, MAP_FAILED);
        pages_ = static_cast<unsigned char *>(at == MAP_FAILED ? nullptr : at);
        if (pages_ != nullptr) {
            EXPECT_EQ(mprotect(pages_ + kSize, kSize, PROT_NONE), 0);
        }
    }
    ~GuardedInput()
    {
        if (pages_ != nullptr)
            munmap(pages_, 2 * kSize);
    }
    GuardedInput(const GuardedInput &) = delete;
    GuardedInput &operator=(const GuardedInput &) = delete;

    // Copies data so that overshoot bytes of room follow it up to the guard.
    const unsigned char *place(const std::string &data, std::size_t overshoot)
    {
        unsigned char *start = pages_ + kSize - overshoot - data.size();
        std::memcpy(start, data.data(), data.size());
        std::memset(start + data.size(), 0, overshoot);
        return start;
    }

    static constexpr std::size_t kSize = 1 << 16;

private:
    unsigned char *pages_ = nullptr;
};

TEST(LineKernels, ReadNoFurtherThanTheirOvershoot)
{
    GuardedInput guarded;
    constexpr std::size_t lines = 8;
    std::vector<unsigned char> out(lines * DECODED_ECHO_LINE_MAX + STREAM_BUFFER_SLACK);
    std::vector<unsigned char> echo(lines * DECODED_ECHO_LINE_MAX + STREAM_BUFFER_SLACK);
    for (const auto &[name, kernel] :
         all_encoders()) {
        SCOPED_TRACE(name);
        kernel(guarded.place(random_bytes(lines * LINE_BYTES, 9), ENCODE_LINES_READ_OVERSHOOT),
               lines, out.data(), echo.data(), CR_LF);
    }
    // A line whose last character is special makes the echo's last copy
    // start at the line's end, the furthest it reads.
    std::string text = model_encode(random_bytes(lines * LINE_BYTES, 10));
    for (std::size_t line = 0; line < lines; ++line)
        text[line * LINE_GLYPHS + LINE_GLYPHS - 1] = line % 2 ? '\n' : '\0';
    for (const std::string &lines_text : {text, text_with_specials(lines * LINE_GLYPHS, 256, 11)})
        for (const auto &[name, kernel] :
             all_decoders()) {
            SCOPED_TRACE(name);
            unsigned char *end =
                kernel(guarded.place(lines_text, ECHO_LINE_READ_OVERSHOOT), lines, out.data(),
                       echo.data(), CR_LF);
            EXPECT_TRUE(std::string(echo.data(), end) == model_echo(lines_text));
        }
}

// ---- Whole streams, read in random pieces ----

// Runs a converter with its input arriving in the given pieces: a socket of
// packets hands each piece to exactly one read, wherever it falls in a
// group, a screen line or a buffer.
class SplitStream : public ScratchFolder {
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
        std::string output_path = path("/out");
        echo = capture_console(path("/console"), [&] {
            groups_on_line = 0;
            // A stream opened on any file, then made to read the socket.
            int in = open_stream("/dev/null", "r");
            int out = open_stream(output_path.c_str(), "w");
            ASSERT_NE(in, 0);
            ASSERT_NE(out, 0);
            ASSERT_EQ(empty_stream(out), 0);
            dup2(ends[1], static_cast<int>(stream_table[in].handle));
            converter(in, out);
            EXPECT_FALSE(read_failed(in));
            close_stream(in);
            EXPECT_EQ(close_stream(out), 0);
        });
        close(ends[1]);
        return read_whole_file(output_path);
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
