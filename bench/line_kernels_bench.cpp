// Throughput of every line kernel this CPU runs, on a block that stays in
// the cache, counted in input bytes.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "decode_lines.h"
#include "encode_lines.h"

namespace {

constexpr std::size_t LINES = 8192;  // 384 KiB of data, 512 KiB of text
constexpr std::size_t SLACK = 256;

std::vector<unsigned char> random_block(std::size_t size)
{
    std::mt19937 generator(1);
    std::vector<unsigned char> block(size);
    for (unsigned char &byte : block)
        byte = static_cast<unsigned char>(generator());
    return block;
}

void encode_kernel(benchmark::State &state, encode_lines_kernel kernel)
{
    if (kernel == nullptr) {
        state.SkipWithError("not available on this CPU or in this build");
        return;
    }
    std::vector<unsigned char> bytes = random_block(LINES * LINE_BYTES + SLACK);
    std::vector<unsigned char> glyphs(LINES * LINE_GLYPHS + SLACK);
    std::vector<unsigned char> echo(LINES * ENCODED_ECHO_LINE + SLACK);
    for (auto _ : state) {
        kernel(bytes.data(), LINES, glyphs.data(), echo.data());
        benchmark::DoNotOptimize(echo.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LINES * LINE_BYTES));
}

// Glyph text as binglyph writes it, or arbitrary bytes, in which code 0 and
// line feeds make the echo take its careful way in about 40% of the lines.
void decode_kernel(benchmark::State &state, decode_lines_kernel kernel, bool arbitrary)
{
    if (kernel == nullptr) {
        state.SkipWithError("not available on this CPU or in this build");
        return;
    }
    std::vector<unsigned char> text = random_block(LINES * LINE_GLYPHS + SLACK);
    if (!arbitrary)
        encode_lines_portable(random_block(LINES * LINE_BYTES + SLACK).data(), LINES, text.data(),
                              std::vector<unsigned char>(LINES * ENCODED_ECHO_LINE).data());
    std::vector<unsigned char> bytes(LINES * LINE_BYTES + SLACK);
    std::vector<unsigned char> echo(LINES * DECODED_ECHO_LINE_MAX + SLACK);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kernel(text.data(), LINES, bytes.data(), echo.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LINES * LINE_GLYPHS));
}

BENCHMARK_CAPTURE(encode_kernel, portable, encode_lines_portable);
BENCHMARK_CAPTURE(encode_kernel, ssse3, encode_lines_ssse3());
BENCHMARK_CAPTURE(encode_kernel, avx2, encode_lines_avx2());
BENCHMARK_CAPTURE(decode_kernel, portable_glyph_text, decode_lines_portable, false);
BENCHMARK_CAPTURE(decode_kernel, ssse3_glyph_text, decode_lines_ssse3(), false);
BENCHMARK_CAPTURE(decode_kernel, avx2_glyph_text, decode_lines_avx2(), false);
BENCHMARK_CAPTURE(decode_kernel, portable_arbitrary, decode_lines_portable, true);
BENCHMARK_CAPTURE(decode_kernel, ssse3_arbitrary, decode_lines_ssse3(), true);
BENCHMARK_CAPTURE(decode_kernel, avx2_arbitrary, decode_lines_avx2(), true);

} // namespace

BENCHMARK_MAIN();
