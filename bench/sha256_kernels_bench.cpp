// Throughput of every SHA-256 block kernel this CPU runs, on blocks that
// stay in the cache, and of the whole stream in pieces of the programs'
// buffer size through the best kernel.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sha256.h"
#include "sha256_kernels.h"
#include "random_block.h"

namespace {

constexpr std::size_t BLOCKS = 4096;  // 256 KiB
constexpr std::size_t PIECE = 128 * 1024;

void blocks_kernel(benchmark::State &state, sha256_blocks_kernel kernel)
{
    std::vector<unsigned char> data = random_block(BLOCKS * SHA256_BLOCK_BYTES);
    std::uint32_t hash[8] = {};
    for (auto _ : state) {
        kernel(hash, data.data(), BLOCKS);
        benchmark::DoNotOptimize(hash);
    }
    std::size_t bytes = BLOCKS * SHA256_BLOCK_BYTES;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// A piece that starts one byte into a block, so that every piece but the
// first gathers a block in the state.
void stream_in_pieces(benchmark::State &state)
{
    std::vector<unsigned char> data = random_block(PIECE + 1);
    sha256_state sha;
    sha256_start(sha);
    sha256_add(sha, data.data(), 1);
    for (auto _ : state) {
        sha256_add(sha, data.data() + 1, PIECE);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PIECE));
}

} // namespace

int main(int argc, char **argv)
{
    for (int rank = 0; sha256_kernel_of_rank(rank).kernel != nullptr; ++rank) {
        sha256_kernel_entry entry = sha256_kernel_of_rank(rank);
        benchmark::RegisterBenchmark(("sha256_blocks/" + std::string(entry.name)).c_str(),
                                     blocks_kernel, entry.kernel);
    }
    benchmark::RegisterBenchmark("sha256_stream_128KiB_pieces/best", stream_in_pieces);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
