// SHA-256 through every block kernel this CPU runs: the published test
// vectors, streams cut into pieces of every size, lengths past 4 GiB, and
// each kernel against the portable one on random data.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>
#if defined(__aarch64__)
#include <sys/auxv.h>
#endif

#include "sha256.h"
#include "sha256_kernels.h"

// A kernel shows as its name in the names of the cases.
void PrintTo(const sha256_kernel_entry &entry, std::ostream *os)
{
    *os << entry.name;
}

namespace {

using bytes = std::vector<unsigned char>;

std::vector<sha256_kernel_entry> all_kernels()
{
    std::vector<sha256_kernel_entry> kernels;
    for (int rank = 0; sha256_kernel_of_rank(rank).kernel != nullptr; ++rank)
        kernels.push_back(sha256_kernel_of_rank(rank));
    return kernels;
}

bytes random_bytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    bytes data(size);
    for (unsigned char &byte : data)
        byte = static_cast<unsigned char>(generator());
    return data;
}

std::string hex_of(const unsigned char digest[SHA256_DIGEST_BYTES])
{
    char hex[SHA256_HEX_CHARS];
    sha256_hex(digest, hex);
    return std::string(hex, SHA256_HEX_CHARS);
}

// The digest of `data` added in pieces whose sizes cycle through `pieces`
// (at least one of them not zero).
std::string digest_in_pieces(const bytes &data, const std::vector<std::size_t> &pieces)
{
    sha256_state state;
    sha256_start(state);
    std::size_t done = 0;
    for (std::size_t i = 0; done < data.size(); i = (i + 1) % pieces.size()) {
        std::size_t size = std::min(pieces[i], data.size() - done);
        sha256_add(state, data.data() + done, size);
        done += size;
    }
    unsigned char digest[SHA256_DIGEST_BYTES];
    sha256_finish(state, digest);
    return hex_of(digest);
}

std::string digest_of(const bytes &data)
{
    return digest_in_pieces(data, {data.size() + 1});
}

// A model of the padding, written out as the standard describes it, with a
// 64-bit length: the message, a one bit, zeros up to 56 bytes past a block
// boundary, and the length in bits, big-endian, all run through the
// portable kernel from the given hash words after `prior` bytes.
std::string model_digest(const bytes &data, std::uint64_t prior, const std::uint32_t start[8])
{
    bytes padded = data;
    padded.push_back(0x80);
    while (padded.size() % 64 != 56)
        padded.push_back(0);
    std::uint64_t bits = (prior + data.size()) * 8;
    for (int shift = 56; shift >= 0; shift -= 8)
        padded.push_back(static_cast<unsigned char>(bits >> shift));
    std::uint32_t hash[8];
    std::memcpy(hash, start, sizeof hash);
    sha256_blocks_portable(hash, padded.data(), padded.size() / 64);
    char hex[65];
    for (int word = 0; word < 8; ++word)
        std::snprintf(hex + 8 * word, 9, "%08x", static_cast<unsigned>(hash[word]));
    return std::string(hex, 64);
}

std::string model_digest(const bytes &data)
{
    sha256_state fresh;
    sha256_start(fresh);
    return model_digest(data, 0, fresh.hash);
}

// Runs each test with one kernel in use, and then restores the one before.
class EveryKernel : public testing::TestWithParam<sha256_kernel_entry> {
protected:
    void SetUp() override
    {
        before = sha256_kernel_in_use;
        sha256_kernel_in_use = GetParam().kernel;
    }
    void TearDown() override { sha256_kernel_in_use = before; }

private:
    sha256_blocks_kernel before = nullptr;
};

// The published examples of the standard and its test vectors; each
// message is `text` repeated `repeats` times.
struct published_vector {
    const char *text;
    std::size_t repeats;
    const char *digest;
};

const published_vector PUBLISHED[] = {
    {"", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", 1, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmn"
     "hijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     1, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {"a", 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST_P(EveryKernel, GivesThePublishedDigests)
{
    for (const published_vector &vector : PUBLISHED) {
        bytes message;
        for (std::size_t i = 0; i < vector.repeats; ++i)
            message.insert(message.end(), vector.text, vector.text + std::strlen(vector.text));
        SCOPED_TRACE(std::string(vector.text) + " x" + std::to_string(vector.repeats));
        EXPECT_EQ(digest_of(message), vector.digest);
        // The classic way of the million: a thousand at a time.
        EXPECT_EQ(digest_in_pieces(message, {1000}), vector.digest);
        EXPECT_EQ(digest_in_pieces(message, {1}), vector.digest);
    }
}

// A finished state starts again: the next stream's digest is its own.  An
// empty piece may come without a buffer.
TEST_P(EveryKernel, StartsAgainAfterFinishing)
{
    sha256_state state;
    sha256_start(state);
    bytes first = random_bytes(100, 7);
    sha256_add(state, first.data(), first.size());
    unsigned char digest[SHA256_DIGEST_BYTES];
    sha256_finish(state, digest);
    sha256_add(state, nullptr, 0);
    sha256_add(state, reinterpret_cast<const unsigned char *>("abc"), 3);
    sha256_finish(state, digest);
    EXPECT_EQ(hex_of(digest), PUBLISHED[1].digest);
}

// Every length up to a few blocks, the padding's boundaries included (55
// bytes leave room for the length in the last block, 56 do not; 64, 119,
// 120, 128 ...), added whole and in pieces that cycle through p, an empty
// piece and 130 - p bytes, for every p from 0 to 130: whole blocks taken
// from the caller's buffer, pieces that fill a pending block exactly or
// overrun it, against the model of the padding.
TEST_P(EveryKernel, GivesTheModelsDigestForEveryLengthAndSplit)
{
    bytes data = random_bytes(300, 1);
    for (std::size_t length = 0; length <= data.size(); ++length) {
        bytes message(data.begin(), data.begin() + static_cast<long>(length));
        std::string expected = model_digest(message);
        ASSERT_EQ(digest_of(message), expected) << "length " << length;
        for (std::size_t p = 0; p <= 130; ++p)
            ASSERT_EQ(digest_in_pieces(message, {p, 0, 130 - p}), expected)
                << "length " << length << ", pieces " << p << ", 0, " << 130 - p;
    }
}

// The length is counted in two 32-bit halves: a stream that passes 4 GiB
// (and one far beyond) carries into the upper half, and the padding holds
// all 64 bits.  The state is put where those bytes would have left it, on
// a block boundary.
TEST_P(EveryKernel, CountsLengthsPast4GiB)
{
    const std::uint64_t priors[] = {0xffffffc0, 0x1ffffffc0, 0x1fffffffffffff00};
    bytes message = random_bytes(100, 3);
    for (std::uint64_t prior : priors) {
        SCOPED_TRACE(prior);
        sha256_state state;
        sha256_start(state);
        state.length_low = static_cast<std::uint32_t>(prior);
        state.length_high = static_cast<std::uint32_t>(prior >> 32);
        std::string expected = model_digest(message, prior, state.hash);
        sha256_add(state, message.data(), 30);
        sha256_add(state, message.data() + 30, 70);
        std::uint64_t counted = std::uint64_t{state.length_high} << 32 | state.length_low;
        EXPECT_EQ(counted, prior + message.size());
        unsigned char digest[SHA256_DIGEST_BYTES];
        sha256_finish(state, digest);
        EXPECT_EQ(hex_of(digest), expected);
    }
}

// The kernel alone against the portable one: from random hash words, over
// 1 to 40 blocks at every alignment, so that a mixed-up lane of the state
// or a misread block shows.
TEST_P(EveryKernel, AgreesWithThePortableKernelOnRandomBlocks)
{
    bytes data = random_bytes(40 * 64 + 16, 11);
    std::mt19937 generator(5);
    for (std::size_t blocks = 1; blocks <= 40; ++blocks) {
        for (std::size_t offset = 0; offset < 16; offset += 3) {
            std::uint32_t expected[8], hash[8];
            for (std::uint32_t &word : expected)
                word = generator();
            std::memcpy(hash, expected, sizeof hash);
            sha256_blocks_portable(expected, data.data() + offset, blocks);
            GetParam().kernel(hash, data.data() + offset, blocks);
            for (int word = 0; word < 8; ++word)
                ASSERT_EQ(hash[word], expected[word])
                    << blocks << " blocks at offset " << offset << ", word " << word;
        }
    }
}

// Whole streams of random lengths, in random pieces, against the same
// streams through the portable kernel.
TEST_P(EveryKernel, AgreesWithThePortableKernelOnRandomStreams)
{
    std::mt19937 generator(9);
    for (int round = 0; round < 60; ++round) {
        bytes data = random_bytes(generator() % 70000, static_cast<unsigned>(round));
        std::vector<std::size_t> pieces;
        for (int i = 0; i < 5; ++i)
            pieces.push_back(generator() % 9000);
        pieces.push_back(1 + generator() % 200);
        std::string digest = digest_in_pieces(data, pieces);
        sha256_blocks_kernel tested = sha256_kernel_in_use;
        sha256_kernel_in_use = sha256_blocks_portable;
        std::string expected = digest_of(data);
        sha256_kernel_in_use = tested;
        ASSERT_EQ(digest, expected) << data.size() << " bytes";
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Whether the CPU has a feature, as Linux tells the user: a word of the
// flags in /proc/cpuinfo.
bool cpu_lists_flag(const std::string &flag)
{
    std::ifstream info("/proc/cpuinfo");
    std::string word;
    while (info >> word)
        if (word == flag)
            return true;
    return false;
}
#endif

std::string kernel_name(const testing::TestParamInfo<sha256_kernel_entry> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(sha256, EveryKernel, testing::ValuesIn(all_kernels()), kernel_name);

// An x86 build offers the SHA-NI kernel where /proc/cpuinfo lists the SHA
// extensions, an aarch64 Linux build the SHA-2 one where the auxiliary
// vector reports them (qemu-user shows the host's /proc/cpuinfo), and the
// portable one comes last; sha256_start takes the first.
TEST(Sha256KernelChoice, OffersTheKernelsOfTheTargetCpuBestFirst)
{
    std::vector<std::string> expected;
#if !defined(GLYPH_PORTABLE_ONLY)
#if defined(__x86_64__) || defined(__i386__)
    if (cpu_lists_flag("sha_ni"))
        expected.push_back("sha_ni");
#elif defined(__aarch64__)
    if (getauxval(AT_HWCAP) & HWCAP_SHA2)
        expected.push_back("armv8_sha2");
#endif
#endif
    expected.push_back("portable");
    std::vector<std::string> names;
    for (const sha256_kernel_entry &entry : all_kernels())
        names.push_back(entry.name);
    EXPECT_EQ(names, expected);

    sha256_blocks_kernel before = sha256_kernel_in_use;
    sha256_kernel_in_use = nullptr;
    sha256_state state;
    sha256_start(state);
    EXPECT_EQ(sha256_kernel_in_use, all_kernels().front().kernel);
    sha256_kernel_in_use = before;
}

// Each byte value as two lower-case digits, high nibble first.
TEST(Sha256Hex, WritesEveryByteAsTwoLowerCaseDigits)
{
    for (int first = 0; first < 256; first += SHA256_DIGEST_BYTES) {
        unsigned char digest[SHA256_DIGEST_BYTES];
        std::string expected;
        for (std::size_t i = 0; i < SHA256_DIGEST_BYTES; ++i) {
            digest[i] = static_cast<unsigned char>(first + static_cast<int>(i));
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", digest[i]);
            expected += pair;
        }
        EXPECT_EQ(hex_of(digest), expected);
    }
}

} // namespace
