// The temporary folder of every test, and the inventory that tells whether
// a run changed anything in it.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "run_program.h"

// Every entry of the folder, the folder itself included, with its kind,
// inode, links, size, times of change and content: a file created and
// removed again, or emptied and refilled, shows as well as a changed one.
inline std::map<std::string, std::string> Inventory(const std::filesystem::path &folder)
{
    std::map<std::string, std::string> entries;
    auto describe = [](const std::filesystem::path &path) {
        struct stat s;
        if (lstat(path.c_str(), &s) != 0)
            return std::string("(vanished)");
        std::string text = "mode " + std::to_string(s.st_mode) + " inode " + std::to_string(s.st_ino) +
                           " links " + std::to_string(s.st_nlink) + " size " +
                           std::to_string(s.st_size) + " modified " +
                           std::to_string(s.st_mtim.tv_sec) + "." + std::to_string(s.st_mtim.tv_nsec) +
                           " changed " + std::to_string(s.st_ctim.tv_sec) + "." +
                           std::to_string(s.st_ctim.tv_nsec);
        if (S_ISREG(s.st_mode))
            text += " content " + run_program::read_file(path.string());
        else if (S_ISLNK(s.st_mode))
            text += " target " + std::filesystem::read_symlink(path).string();
        return text;
    };
    entries["."] = describe(folder);
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        entries[std::filesystem::relative(entry.path(), folder).string()] = describe(entry.path());
    return entries;
}

// A fresh folder for each test, removed with everything in it afterwards.
// `work_` holds a run's files and is the programs' working folder; Beside()
// names files next to it (captured streams, typed input), which never show
// among the files a run leaves.
class TestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyph_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "mkdtemp: " << std::strerror(errno);
        root_ = pattern;
        work_ = root_ / "work";
        std::filesystem::create_directory(work_);
    }

    void TearDown() override
    {
        std::error_code ignored;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ignored);
    }

    std::string Path(const std::string &name) const { return (work_ / name).string(); }
    std::string Beside(const std::string &name) const { return (root_ / name).string(); }

    // The inventory of the working folder, taken a little longer before a
    // run than the coarsest clock tick, so that any change shows in a time.
    std::map<std::string, std::string> InventoryBeforeRun() const
    {
        auto entries = Inventory(work_);
        usleep(30000);
        return entries;
    }

    std::filesystem::path root_;
    std::filesystem::path work_;
};
