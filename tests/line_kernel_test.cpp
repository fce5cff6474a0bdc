// The line kernels against the portable one, byte for byte, and every
// group of three bytes and of four glyphs through each kernel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "decode_lines.h"
#include "encode_lines.h"
#include "glyph_model.h"
#include "guarded_input.h"
#include "kernel_lists.h"

namespace {

constexpr unsigned char UNTOUCHED = 0xA5;
// What a kernel may use past the end of what it produces, as scratch.
constexpr std::size_t SCRATCH = 64;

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
// CPU runs, and a WebAssembly build the SIMD ones; a build for another
// CPU, or a portable one, holds only the portable kernel.  The converters
// take the first.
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
#elif defined(__wasm32__) && !defined(GLYPH_PORTABLE_ONLY)
    expected.push_back("simd128");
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
    for (line_end end : line_ends) {
        for (std::size_t lines = 0; lines <= 40; ++lines) {
            std::string data =
                random_bytes(lines * LINE_BYTES + SCRATCH, static_cast<unsigned>(lines));
            auto run = [&](line_kernel kernel) {
                kernel_output out{
                    std::vector<unsigned char>(lines * LINE_GLYPHS + SCRATCH, UNTOUCHED),
                    std::vector<unsigned char>(lines * ENCODED_ECHO_LINE_MAX + SCRATCH, UNTOUCHED),
                    0};
                unsigned char *echo_end =
                    kernel(reinterpret_cast<const unsigned char *>(data.data()), lines,
                           out.written.data(), out.echo.data(), end);
                out.echo_length = static_cast<std::size_t>(echo_end - out.echo.data());
                return out;
            };
            kernel_output expected = run(encode_lines_portable);
            std::string text = model_encode(data.substr(0, lines * LINE_BYTES));
            ASSERT_TRUE(std::string(expected.written.begin(),
                                    expected.written.begin() + text.size()) == text);
            ASSERT_TRUE(
                std::string(expected.echo.begin(),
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
}

TEST(DecodeKernel, MatchesThePortableKernel)
{
    if (vector_decoders().empty())
        GTEST_SKIP() << "this build or CPU has no vector decoder";
    const int chances[] = {0, 2, 32, 128, 256};
    for (line_end end : line_ends) {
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
                ASSERT_TRUE(shown ==
                            echo_with_end(model_echo(text.substr(0, lines * LINE_GLYPHS)), end));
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
}

// Input placed just its read overshoot before memory that cannot be read:
// a kernel that reads further ends the test program (guarded_input.h).
TEST(LineKernels, ReadNoFurtherThanTheirOvershoot)
{
    constexpr std::size_t lines = 8;
    std::vector<unsigned char> out(lines * DECODED_ECHO_LINE_MAX + WINDOW_WRITE_OVERSHOOT);
    std::vector<unsigned char> echo(lines * DECODED_ECHO_LINE_MAX + WINDOW_WRITE_OVERSHOOT);
    for (const auto &[name, kernel] :
         all_encoders()) {
        SCOPED_TRACE(name);
        kernel(place_before_guard(random_bytes(lines * LINE_BYTES, 9), ENCODE_LINES_READ_OVERSHOOT),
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
                kernel(place_before_guard(lines_text, ECHO_LINE_READ_OVERSHOOT), lines, out.data(),
                       echo.data(), CR_LF);
            EXPECT_TRUE(std::string(echo.data(), end) == model_echo(lines_text));
        }
}

// ---- Every group, through every kernel ----

// The groups go through each kernel this many lines at a time.
constexpr std::size_t CHUNK_LINES = 4096;
constexpr std::size_t CHUNK_GROUPS = CHUNK_LINES * GROUPS_PER_LINE;
constexpr std::size_t ALL_GROUPS = std::size_t(1) << 24;

// CHUNK_GROUPS groups from group first: group n is the 24 bits of n,
// highest byte first, and glyph k of it is GLYPH_BIAS plus bits
// 23 - 6k .. 18 - 6k of n.
void groups_from(std::size_t first, unsigned char *bytes, unsigned char *glyphs)
{
    for (std::size_t i = 0; i < CHUNK_GROUPS; ++i) {
        std::size_t n = first + i;
        for (int k = 0; k < GROUP_BYTES; ++k)
            bytes[GROUP_BYTES * i + k] = static_cast<unsigned char>(n >> (16 - 8 * k));
        for (int k = 0; k < GROUP_GLYPHS; ++k)
            glyphs[GROUP_GLYPHS * i + k] = static_cast<unsigned char>(GLYPH_BIAS + (n >> (18 - 6 * k) & 63));
    }
}

// Every three bytes encoded; the echo is each line's glyphs and the line
// end.
TEST(EncodeKernel, EncodesEveryGroup)
{
    std::vector<unsigned char> bytes(CHUNK_LINES * LINE_BYTES + ENCODE_LINES_READ_OVERSHOOT);
    std::vector<unsigned char> expected(CHUNK_LINES * LINE_GLYPHS);
    std::vector<unsigned char> glyphs(expected.size() + WINDOW_WRITE_OVERSHOOT);
    std::vector<unsigned char> echo(CHUNK_LINES * ENCODED_ECHO_LINE_MAX + WINDOW_WRITE_OVERSHOOT);
    for (const auto &[name, kernel] : all_encoders()) {
        SCOPED_TRACE(name);
        for (std::size_t first = 0; first < ALL_GROUPS; first += CHUNK_GROUPS) {
            groups_from(first, bytes.data(), expected.data());
            unsigned char *echo_end = kernel(bytes.data(), CHUNK_LINES, glyphs.data(), echo.data(), CR_LF);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), glyphs.begin()))
                << "groups from " << first;
            ASSERT_EQ(echo_end - echo.data(), static_cast<long>(CHUNK_LINES * ENCODED_ECHO_LINE_MAX));
            for (std::size_t line = 0; line < CHUNK_LINES; ++line) {
                const unsigned char *shown = echo.data() + line * ENCODED_ECHO_LINE_MAX;
                ASSERT_TRUE(std::equal(shown, shown + LINE_GLYPHS, expected.begin() + line * LINE_GLYPHS) &&
                            shown[LINE_GLYPHS] == '\r' && shown[LINE_GLYPHS + 1] == '\n')
                    << "echo of the line of group " << first + line * GROUPS_PER_LINE;
            }
        }
    }
}

// Every four glyphs "?".."~" decoded.  Glyph text is echoed as it is, each
// line followed by the line end.
TEST(DecodeKernel, DecodesEveryGroupOfGlyphs)
{
    std::vector<unsigned char> text(CHUNK_LINES * LINE_GLYPHS + WINDOW_READ_OVERSHOOT);
    std::vector<unsigned char> expected(CHUNK_LINES * LINE_BYTES);
    std::vector<unsigned char> bytes(expected.size() + WINDOW_WRITE_OVERSHOOT);
    std::vector<unsigned char> echo(CHUNK_LINES * DECODED_ECHO_LINE_MAX + WINDOW_WRITE_OVERSHOOT);
    for (const auto &[name, kernel] : all_decoders()) {
        SCOPED_TRACE(name);
        for (std::size_t first = 0; first < ALL_GROUPS; first += CHUNK_GROUPS) {
            groups_from(first, expected.data(), text.data());
            unsigned char *echo_end = kernel(text.data(), CHUNK_LINES, bytes.data(), echo.data(), LF);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin()))
                << "groups from " << first;
            ASSERT_EQ(echo_end - echo.data(), static_cast<long>(CHUNK_LINES * (LINE_GLYPHS + 1)));
            for (std::size_t line = 0; line < CHUNK_LINES; ++line) {
                const unsigned char *shown = echo.data() + line * (LINE_GLYPHS + 1);
                ASSERT_TRUE(std::equal(shown, shown + LINE_GLYPHS, text.begin() + line * LINE_GLYPHS) &&
                            shown[LINE_GLYPHS] == '\n')
                    << "echo of the line of group " << first + line * GROUPS_PER_LINE;
            }
        }
    }
}

// Any four characters decode, not glyphs only: at every two places of a
// group, every pair of the 256 codes, the other two places derived from
// them.  A character stands for the low six bits of its code minus
// GLYPH_BIAS; the echo is the model's.
TEST(DecodeKernel, DecodesEveryPairOfCodesAtEveryTwoPlaces)
{
    constexpr int PLACE_PAIRS[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    constexpr std::size_t PAIR_GROUPS = 256 * 256;
    constexpr std::size_t lines = PAIR_GROUPS / GROUPS_PER_LINE;
    std::string text(lines * LINE_GLYPHS + WINDOW_READ_OVERSHOOT, '\0');
    std::vector<unsigned char> expected(lines * LINE_BYTES);
    std::vector<unsigned char> bytes(expected.size() + WINDOW_WRITE_OVERSHOOT);
    std::vector<unsigned char> echo(lines * DECODED_ECHO_LINE_MAX + WINDOW_WRITE_OVERSHOOT);
    for (const auto &places : PLACE_PAIRS) {
        for (std::size_t n = 0; n < PAIR_GROUPS; ++n) {
            unsigned char group[GROUP_GLYPHS];
            unsigned x = n >> 8, y = n & 255;
            for (int k = 0; k < GROUP_GLYPHS; ++k)
                group[k] = static_cast<unsigned char>(x * 7 + y * 13 + k * 61);
            group[places[0]] = static_cast<unsigned char>(x);
            group[places[1]] = static_cast<unsigned char>(y);
            unsigned value = 0;
            for (int k = 0; k < GROUP_GLYPHS; ++k) {
                text[GROUP_GLYPHS * n + k] = static_cast<char>(group[k]);
                value = value << 6 | ((group[k] - GLYPH_BIAS) & 63u);
            }
            for (int k = 0; k < GROUP_BYTES; ++k)
                expected[GROUP_BYTES * n + k] = static_cast<unsigned char>(value >> (16 - 8 * k));
        }
        std::string shown = echo_with_end(model_echo(text.substr(0, lines * LINE_GLYPHS)), CR_LF);
        for (const auto &[name, kernel] : all_decoders()) {
            SCOPED_TRACE(std::string(name) + ", places " + std::to_string(places[0]) + " and " +
                         std::to_string(places[1]));
            unsigned char *echo_end = kernel(reinterpret_cast<const unsigned char *>(text.data()), lines,
                                             bytes.data(), echo.data(), CR_LF);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin()));
            EXPECT_TRUE(std::string(echo.data(), echo_end) == shown);
        }
    }
}


} // namespace
