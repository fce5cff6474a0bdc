// What the in-process tests share: a scratch folder per test, whole-file
// reads and writes, and the console's standard output sent to a file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform_io.h"

inline std::string read_whole_file(const std::string &file)
{
    std::string bytes;
    FILE *stream = std::fopen(file.c_str(), "rb");
    if (!stream)
        return "(missing)";
    char block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, stream)) > 0)
        bytes.append(block, got);
    std::fclose(stream);
    return bytes;
}

inline bool write_whole_file(const std::string &file, const std::string &bytes)
{
    FILE *stream = std::fopen(file.c_str(), "wb");
    if (!stream)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    return std::fclose(stream) == 0 && written;
}

template <typename Code>
std::string capture_console(const std::string &capture_file, Code code)
{
    std::fflush(stdout);
    int saved_stdout = dup(STDOUT_FILENO);
    int console = open(capture_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (saved_stdout < 0 || console < 0)
        return "(console not captured)";
    dup2(console, STDOUT_FILENO);
    close(console);
    code();
    flush_console();
    dup2(saved_stdout, STDOUT_FILENO);
    close(saved_stdout);
    return read_whole_file(capture_file);
}

// A fresh folder for each test, removed with everything in it afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/glyph_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const char *name) const { return folder + name; }

    std::string folder;
};
