// The plain parts of the DOS layer, run on the build machine: the choice
// of the service set from Get Version, which DOSBox cannot show (its DOS
// 1.0 still answers 30h and 4Ch), the device names, and the folding of
// names that stands for Get True Name under DOS 2.

#include <gtest/gtest.h>

#include <string>

#include "dos_names.h"
#include "dos_version.h"

namespace {

TEST(DosLevel, TakesEveryMajorVersionBelowTwoForDos1)
{
    // A real DOS 1 does not know Get Version and leaves AL = 0.
    EXPECT_EQ(dos_level_of(0), DOS_1);
    EXPECT_EQ(dos_level_of(1), DOS_1);
}

TEST(DosLevel, UsesHandlesFromDos2AndTrueNamesFromDos3)
{
    EXPECT_EQ(dos_level_of(2), DOS_2);
    for (unsigned major : {3u, 4u, 5u, 6u, 7u, 10u, 255u})
        EXPECT_EQ(dos_level_of(major), DOS_3_OR_LATER) << major;
}

TEST(DosDevices, KnowsTheThreeNamesInAnyCaseAndNothingElse)
{
    EXPECT_EQ(device_of("CON:"), CONSOLE_DEVICE);
    EXPECT_EQ(device_of("con:"), CONSOLE_DEVICE);
    EXPECT_EQ(device_of("Prn:"), PRINTER_DEVICE);
    EXPECT_EQ(device_of("lSt:"), PRINTER_DEVICE);
    for (const char *name : {"CON", "PRN", "CON:X", "CON: ", "C:CON:", "LPT1:", ""})
        EXPECT_EQ(device_of(name), NOT_A_DEVICE) << name;
}

std::string folded(const char *name, unsigned current_drive, const char *directory)
{
    char text[128];
    unsigned drive = drive_of_name(name, current_drive);
    if (!fold_path(name, drive, directory, text, sizeof text))
        return "(does not fit)";
    return text;
}

struct FoldCase {
    const char *name;
    const char *expected;
};

TEST(DosFolding, GivesOneTextForEverySpellingOfAPath)
{
    // Current drive C:, current directory \WORK\CASES.
    const FoldCase cases[] = {
        {"DATA.BIN", "C:\\WORK\\CASES\\DATA.BIN"},
        {"data.bin", "C:\\WORK\\CASES\\DATA.BIN"},
        {"C:DATA.BIN", "C:\\WORK\\CASES\\DATA.BIN"},
        {"c:data.bin", "C:\\WORK\\CASES\\DATA.BIN"},
        {".\\DATA.BIN", "C:\\WORK\\CASES\\DATA.BIN"},
        {"C:\\WORK\\CASES\\DATA.BIN", "C:\\WORK\\CASES\\DATA.BIN"},
        {"\\work/cases//./DATA.BIN", "C:\\WORK\\CASES\\DATA.BIN"},
        {"..\\CASES\\DATA.BIN", "C:\\WORK\\CASES\\DATA.BIN"},
        {"..\\DATA.BIN", "C:\\WORK\\DATA.BIN"},
        {"\\DATA.BIN", "C:\\DATA.BIN"},
        {"\\..\\..\\DATA.BIN", "C:\\DATA.BIN"},
        {"\\", "C:\\"},
        {"..\\..\\..", "C:\\"},
        // Another drive has a current directory of its own, here the root.
        {"D:DATA.BIN", "D:\\DATA.BIN"},
        {"d:\\DATA.BIN", "D:\\DATA.BIN"},
    };
    for (const FoldCase &c : cases) {
        const char *directory = drive_of_name(c.name, 2) == 2 ? "WORK\\CASES" : "";
        EXPECT_EQ(folded(c.name, 2, directory), c.expected) << c.name;
    }
}

TEST(DosFolding, RefusesATextThatDoesNotFit)
{
    std::string long_name(130, 'A');
    EXPECT_EQ(folded(long_name.c_str(), 0, ""), "(does not fit)");
    std::string just_fits(124, 'A');  // "A:\" and 124 letters and the NUL
    EXPECT_EQ(folded(just_fits.c_str(), 0, ""), "A:\\" + just_fits);
}

} // namespace
