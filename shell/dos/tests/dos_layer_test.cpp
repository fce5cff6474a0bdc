// The plain parts of the DOS layer, run on the build machine: the choice
// of the service set from Get Version, which DOSBox cannot show (its DOS
// 1.0 still answers 30h and 4Ch), the device names, the printer's names,
// and the folding of names that DOS 2 compares and that folds what Get
// True Name gives.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

// DOS opens the printer's device for these names, which as the input must
// give no data; the other devices and the names about them are files or
// devices that are read.
TEST(DosDevices, KnowsThePrinterByEveryNameDosOpensItBy)
{
    for (const char *name : {"PRN", "prn", "Lpt1", "LPT2", "lpt3", "PRN.TXT", "LPT1.X.Y", "PRN.",
                             "C:PRN", "c:lpt1.txt", "C:\\SUB\\PRN", "SUB/LPT3.BIN", "..\\PRN",
                             "LPT1:", "P RN", "LPT1 .TXT", " PRN"})
        EXPECT_TRUE(names_printer(name)) << name;
    for (const char *name : {"", "PR", "PRNX", "XPRN", "LPT", "LPT0", "LPT4", "LPT12", "LPT1X",
                             "PRN\\DATA", "PRN:X", "C:", "AUX", "COM1", "NUL", "CON", "LST",
                             "PRN.TXT\\DATA", ".PRN"})
        EXPECT_FALSE(names_printer(name)) << name;
}

std::string folded(const char *name, unsigned current_drive, const char *directory,
                   const unsigned char *capitals_above_127 = nullptr)
{
    char text[128];
    unsigned drive = drive_of_name(name, current_drive);
    if (!fold_path(name, drive, directory, capitals_above_127, text, sizeof text))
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

// Each group names one file, as DOS's own open and create find it: the
// name cut to 8 characters and the extension to 3, trailing dots and
// blanks dropped, letters in capitals.
TEST(DosFolding, GivesOneTextForTheSpellingsThatDosCutsOrDrops)
{
    const std::vector<std::vector<const char *>> groups = {
        {"DATA", "DATA.", "data", "DATA..", "DATA. ", "DATA ", ".\\DATA.", "C:DATA.", "DATA .",
         "C:\\WORK\\DATA."},
        {"LONGNAME.BIN", "LONGNAME1.BIN", "LONGNAME2.BIN", "longname.binary", "LONGNAME.BIN ",
         "LONGNAMEXYZ.BINARY"},
        {"DATA.BIN", "DATA.BINX", "DATA.BIN ", "DATA.BIN.", "data.bin. .", "DATA    .BIN",
         "DATA .BIN"},
        {"ABCDEFGH", "ABCDEFGHI", "abcdefghijkl", "ABCDEFGH ."},
        {"DIR\\DATA.BIN", "DIR.\\DATA.BIN", "dir /data.bin", "DIR\\.\\DATA.BIN."},
        {"DIRECTOR\\DATA.BIN", "DIRECTORYNAME\\DATA.BIN", "DIRECTOR.Y\\..\\DIRECTORY\\DATA.BINARY"},
    };
    for (const auto &group : groups) {
        std::string first = folded(group[0], 2, "WORK");
        for (const char *name : group)
            EXPECT_EQ(folded(name, 2, "WORK"), first) << name << " against " << group[0];
    }
    // What the groups fold to, and names that stay apart.
    EXPECT_EQ(folded("LONGNAME1.BIN", 2, "WORK"), "C:\\WORK\\LONGNAME.BIN");
    EXPECT_EQ(folded("DIRECTORYNAME\\DATA.BINX", 2, "WORK"), "C:\\WORK\\DIRECTOR\\DATA.BIN");
    const FoldCase apart[] = {
        {"DA TA", "C:\\WORK\\DA TA"},  // a blank inside stays
        {"DATA.B", "C:\\WORK\\DATA.B"},
        {"A.B.C", "C:\\WORK\\A.B.C"},  // the first dot starts the extension
        // Every further dot of a component of dots goes one level up.
        {"CASES\\...\\DATA", "C:\\DATA"},
    };
    for (const FoldCase &c : apart)
        EXPECT_EQ(folded(c.name, 2, "WORK"), c.expected) << c.name;
}

// What Get True Name gives is folded the same way: a DOS may keep there
// what its open and create drop.
TEST(DosFolding, FoldsATrueNameToWhatDosOpens)
{
    const FoldCase cases[] = {
        {"C:\\WORK\\DATA.", "C:\\WORK\\DATA"},
        {"C:\\WORK\\LONGNAME1.BIN", "C:\\WORK\\LONGNAME.BIN"},
        {"D:\\DATA.BIN ", "D:\\DATA.BIN"},
        {"E:\\", "E:\\"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(folded(c.name, 0, "NOT\\USED"), c.expected) << c.name;
}

// Codes above 127 take the capitals of the country's table where DOS gives
// one, and stay as they are where it gives none; a to z are capitals in
// both cases.
// A country's file name capitals of the codes 128 to 255, as DOS 4 and
// later give them and DOSBox does not: most codes are their own capitals.
const unsigned char *country_capitals()
{
    static unsigned char table[128];
    for (int i = 0; i < 128; ++i)
        table[i] = static_cast<unsigned char>(128 + i);
    table[0x81 - 128] = 0x9A;  // u with diaeresis in code page 437
    table[0x82 - 128] = 0x90;  // e with acute accent
    table[0xA4 - 128] = 0xA5;  // n with tilde
    return table;
}

TEST(DosFolding, TakesCapitalsAbove127FromTheCountrysTable)
{
    const unsigned char *table = country_capitals();
    EXPECT_EQ(folded("\x81" "ber.txt", 2, "", table), "C:\\\x9a" "BER.TXT");
    EXPECT_EQ(folded("caf\x82\\ma\xa4" "ana", 2, "", table), "C:\\CAF\x90\\MA\xa5" "ANA");
    EXPECT_EQ(folded("\x81" "ber.txt", 2, "", nullptr), "C:\\\x81" "BER.TXT");
    EXPECT_EQ(folded("\x9a" "BER.TXT", 2, "", table), folded("\x81" "ber.txt", 2, "", table));
}

// DOS 2 drops every blank of a name before it looks for it: a copy
// without them folds every such spelling to one text.
TEST(DosFolding, DropsEveryBlankOfANameThatDos2Drops)
{
    const std::vector<const char *> spellings = {
        "DATA.BIN", "DATA. BIN", "DA TA.BIN", "DATA.B IN", "C: DATA.BIN", ".\\ DATA.BIN",
        "SUB\\ ..\\DATA.BIN", " DATA.BIN ", "D A T A . B I N"};
    for (const char *name : spellings) {
        char copy[128];
        ASSERT_TRUE(copy_without_blanks(name, copy, sizeof copy)) << name;
        EXPECT_EQ(folded(copy, 2, "WORK"), "C:\\WORK\\DATA.BIN") << name;
    }
    // Cut to 8 characters only once the blanks are gone.
    char copy[128];
    ASSERT_TRUE(copy_without_blanks("ABCD EFGHIJ.TXT", copy, sizeof copy));
    EXPECT_EQ(folded(copy, 2, ""), "C:\\ABCDEFGH.TXT");
}

TEST(DosFolding, CopiesWithoutBlanksOnlyWhatFits)
{
    char copy[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_TRUE(copy_without_blanks("A B C D", copy, sizeof copy));
    EXPECT_STREQ(copy, "ABCD");
    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_FALSE(copy_without_blanks("ABCDE", small, sizeof small));
    // Nothing is written past the buffer's end.
    char guarded[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_FALSE(copy_without_blanks("ABCDEFG", guarded, 4));
    EXPECT_EQ(std::string(guarded + 4, 4), "xxxx");
}

TEST(DosFolding, RefusesATextThatDoesNotFit)
{
    // "A:" and 14 components of "\AAAAAAAA" are 128 characters and the NUL.
    std::string long_path;
    for (int i = 0; i < 14; ++i)
        long_path += "\\AAAAAAAA";
    EXPECT_EQ(folded(long_path.c_str(), 0, ""), "(does not fit)");
    std::string just_fits = long_path.substr(0, long_path.size() - 1);  // 127 and the NUL
    EXPECT_EQ(folded(just_fits.c_str(), 0, ""), "A:" + just_fits);
}

std::string dos_name(std::string name, const unsigned char *capitals_above_127 = nullptr)
{
    std::vector<char> text(name.begin(), name.end());
    text.push_back('\0');
    std::size_t length = dos_file_name(text.data(), name.size(), capitals_above_127);
    EXPECT_EQ(std::strlen(text.data()), length) << name;
    return std::string(text.data(), length);
}

// Each name as glyphunpack creates it on DOS: capitals, every character a
// directory entry cannot hold as "_", 8.3 with the last extension, no
// trailing dots or blanks, no device's name.  Each result is a name that
// DOS's own folding leaves as it is, so the file is created under the very
// name that is compared and reported.
TEST(DosFileNames, MakesEachNameOneThatDosKeepsAsItIs)
{
    const FoldCase cases[] = {
        {"readme.txt", "README.TXT"},
        {"ABCDEFGH.BIN", "ABCDEFGH.BIN"},
        {"averylongfilename.text", "AVERYLON.TEX"},
        {"comfortable1", "COMFORTA"},
        {"archive.tar.gz", "ARCHIVE_.GZ"},
        {"a.b.c.d", "A_B_C.D"},
        {"a+b=c;d[1].txt", "A_B_C_D_.TXT"},
        {"q\"b|c<d>e", "Q_B_C_D_"},
        {"with blank.doc", "WITH_BLA.DOC"},
        {"tab\tand\x7f.x", "TAB_AND_.X"},
        {"a/b\\c:d,e", "A_B_C_D_"},
        {"name...", "NAME"},
        {"name. . ", "NAME"},
        {"x.longer", "X.LON"},
        {"x.y z", "X.Y_Z"},
        {"\xe5rger.txt", "_RGER.TXT"},
        {"con", "_CON"},
        {"CON.TXT", "_CON.TXT"},
        {"nul.txt", "_NUL.TXT"},
        {"aux.", "_AUX"},
        {"prn.x", "_PRN.X"},
        {"Com4.bin", "_COM4.BIN"},
        {"lpt1", "_LPT1"},
        {"lpt3.dat", "_LPT3.DAT"},
        {"clock$", "_CLOCK$"},
        {"clock$.dat", "_CLOCK$.DAT"},
        {"com5", "COM5"},
        {"console", "CONSOLE"},
        {"lpt1x.txt", "LPT1X.TXT"},
        {"prn.x.y", "PRN_X.Y"},
        {".ext", "_.EXT"},
    };
    for (const FoldCase &c : cases) {
        std::string made = dos_name(c.name);
        EXPECT_EQ(made, c.expected) << c.name;
        EXPECT_EQ(folded(made.c_str(), 2, ""), "C:\\" + made) << c.name;
        EXPECT_FALSE(names_printer(made.c_str())) << c.name;
        EXPECT_EQ(dos_name(made), made) << c.name;
    }
}

TEST(DosFileNames, LeavesNothingOfANameOfDotsAndBlanks)
{
    for (const char *name : {"", ".", "...", " ", " . . "})
        EXPECT_EQ(dos_name(name), "") << '"' << name << '"';
}

TEST(DosFileNames, TakesCapitalsAbove127FromTheCountrysTable)
{
    const unsigned char *table = country_capitals();
    EXPECT_EQ(dos_name("\x81" "ber.\x82t", table), "\x9a" "BER.\x90T");
    EXPECT_EQ(dos_name("\x81" "ber.txt", nullptr), "\x81" "BER.TXT");
    EXPECT_EQ(folded(dos_name("\x81" "ber.txt", table).c_str(), 2, "", table), "C:\\\x9a" "BER.TXT");
}

} // namespace
