// Throughput of every line kernel this CPU runs, on a block that stays in
// the cache, counted in input bytes.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "decode_lines.h"
#include "decoder.h"
#include "encode_lines.h"
#include "encoder.h"
#include "random_block.h"

namespace {

constexpr std::size_t LINES = 8192;  // 384 KiB of data, 512 KiB of text
constexpr std::size_t SLACK = 256;
constexpr line_end END = {{'\r', '\n'}, 2};

void encode_kernel(benchmark::State &state, line_kernel kernel)
{
    std::vector<unsigned char> bytes = random_block(LINES * LINE_BYTES + SLACK);
    std::vector<unsigned char> glyphs(LINES * LINE_GLYPHS + SLACK);
    std::vector<unsigned char> echo(LINES * ENCODED_ECHO_LINE_MAX + SLACK);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kernel(bytes.data(), LINES, glyphs.data(), echo.data(), END));
        benchmark::DoNotOptimize(echo.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LINES * LINE_BYTES));
}

// Glyph text as binglyph writes it, or arbitrary bytes, in which code 0 and
// line feeds make the echo take its careful way in about 40% of the lines.
void decode_kernel(benchmark::State &state, line_kernel kernel, bool arbitrary)
{
    std::vector<unsigned char> text = random_block(LINES * LINE_GLYPHS + SLACK);
    if (!arbitrary)
        encode_lines_portable(random_block(LINES * LINE_BYTES + SLACK).data(), LINES, text.data(),
                              std::vector<unsigned char>(LINES * ENCODED_ECHO_LINE_MAX).data(), END);
    std::vector<unsigned char> bytes(LINES * LINE_BYTES + SLACK);
    std::vector<unsigned char> echo(LINES * DECODED_ECHO_LINE_MAX + SLACK);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kernel(text.data(), LINES, bytes.data(), echo.data(), END));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LINES * LINE_GLYPHS));
}

} // namespace

// Every kernel of this build that this CPU runs, best first.
int main(int argc, char **argv)
{
    for (int rank = 0; kernel_of_rank(encode_codec.kernels, rank).kernel != nullptr; ++rank) {
        line_kernel_entry entry = kernel_of_rank(encode_codec.kernels, rank);
        benchmark::RegisterBenchmark(("encode_kernel/" + std::string(entry.name)).c_str(),
                                     encode_kernel, entry.kernel);
    }
    for (int rank = 0; kernel_of_rank(decode_codec.kernels, rank).kernel != nullptr; ++rank) {
        line_kernel_entry entry = kernel_of_rank(decode_codec.kernels, rank);
        for (bool arbitrary : {false, true})
            benchmark::RegisterBenchmark(("decode_kernel/" + std::string(entry.name) +
                                          (arbitrary ? "_arbitrary" : "_glyph_text"))
                                             .c_str(),
                                         decode_kernel, entry.kernel, arbitrary);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
