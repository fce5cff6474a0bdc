// The end-to-end cases that hold only for the programs built for Windows:
// Windows names and devices.  tests.cmake beside this folder has the
// end-to-end test of the host's build include this file, inside its own
// namespace and after its fixtures, which these cases use; ctest labels
// them windows, and `make test-windows` runs them (cases.txt).
// No includes here: the end-to-end test has them all.

// ===========================================================================
// Windows names and devices
// ===========================================================================

// The programs built for Windows (run through a launcher such as Wine)
// take names as Windows does: these cases hold only there, in the runs of
// `make test-windows`, which name the Windows build folder.
template <class Fixture>
class WindowsOnly : public Fixture {
protected:
    void SetUp() override
    {
        if (std::getenv("GLYPH_TEST_WINDOWS_BUILD") == nullptr)
            GTEST_SKIP() << "Windows names: for the programs of the Windows build "
                            "(GLYPH_TEST_WINDOWS_BUILD)";
        Fixture::SetUp();
    }
};

// Windows takes paths of up to 32767 UTF-16 units, whatever their UTF-8
// takes: "ä" is two bytes and one unit, U+1F600 four bytes and two units.
const std::string kName32767(32767, 'n');
const std::string kName32768(32768, 'n');
const std::string kUmlaut = "\xc3\xa4";
const std::string kBeyondThePlane = "\xf0\x9f\x98\x80";
const std::string kFolder127 = Repeat(kUmlaut, 127);

// A path that holds 16384 "ä" in 130 components, none longer than a
// component may be (255 units), and names tail in the current folder: it
// enters the folder kFolder127 and leaves it again, 129 times, then a folder
// "ä" the same way.  Real folders that deep cannot be made here: Wine opens
// a file through one Unix path, which Linux refuses past 4096 bytes.
std::string UmlautPath(const std::string &tail)
{
    return Repeat(kFolder127 + "\\..\\", 129) + kUmlaut + "\\..\\" + tail;
}

const std::vector<DialogueCase> kWindowsDialogueCases = {
    // Windows splits its command line at blanks outside quotes, so a name
    // with blanks is one word; typed, it is one line.
    {"names_with_blanks", {"My Report.doc", "out file.txt"}, std::nullopt, "My Report.doc",
     "out file.txt"},
    {"names_with_blanks_typed", {}, "My Report.doc\nout file.txt\n", "My Report.doc",
     "out file.txt"},
    // Any name works: UTF-16 on the command line, UTF-8 inside.
    {"names_beyond_ascii", {"\xc3\xa9t\xc3\xa9.bin", "\xe6\x97\xa5\xe6\x9c\xac.txt"}, std::nullopt,
     "\xc3\xa9t\xc3\xa9.bin", "\xe6\x97\xa5\xe6\x9c\xac.txt"},
    {"name_beyond_the_basic_plane", {"in.bin", "\xf0\x9f\x98\x80.txt"}, std::nullopt, "in.bin",
     "\xf0\x9f\x98\x80.txt"},
    // A typed name is UTF-8 or text of the console's code page (437 and
    // 850 both have e-acute at 0x82).
    {"typed_names_in_utf8", {}, "\xc3\xa9t\xc3\xa9.bin\n\xe6\x97\xa5.txt\n", "\xc3\xa9t\xc3\xa9.bin",
     "\xe6\x97\xa5.txt"},
    {"typed_name_in_the_console_code_page", {}, "\x82t\x82.bin\nout.txt\n", "\xc3\xa9t\xc3\xa9.bin",
     "out.txt"},
    // Backslashes are Windows' own separators.
    {"backslash_paths", {"sub\\in.bin", ".\\sub\\..\\out.txt"}, std::nullopt, "sub/in.bin",
     "out.txt", {{Entry::kFolder, "sub", ""}}},
    // The longest names Windows takes, typed: past 260 characters they
    // still name the files.
    {"longest_names_typed", {},
     PaddedName(32767, "in.bin") + "\r\n" + PaddedName(32767, "out.txt") + "\r\n", "in.bin",
     "out.txt"},
    {"names_past_260_characters", {PaddedName(300, "in.bin"), PaddedName(1000, "out.txt")},
     std::nullopt, "in.bin", "out.txt"},
    // 16384 "ä" in many folders: 32768 bytes of UTF-8 and more, but far
    // fewer units than Windows allows.
    {"path_of_16384_umlauts_as_argument", {UmlautPath("in.bin"), "out.txt"}, std::nullopt,
     "in.bin", "out.txt", {{Entry::kFolder, kFolder127, ""}, {Entry::kFolder, kUmlaut, ""}}},
    {"paths_of_16384_umlauts_typed", {}, UmlautPath("in.bin") + "\n" + UmlautPath("out.txt") + "\n",
     "in.bin", "out.txt", {{Entry::kFolder, kFolder127, ""}, {Entry::kFolder, kUmlaut, ""}}},
};

class WindowsDialogue : public WindowsOnly<Dialogue> {};

TEST_P(WindowsDialogue, ConvertsAndShowsPromptsEchoAndFinalLineEnd)
{
    ExpectConversionWithPrompts();
}

INSTANTIATE_TEST_SUITE_P(windows_names, WindowsDialogue,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kWindowsDialogueCases)),
                         CaseName<DialogueCase>);

const std::vector<RefusalCase> kWindowsRefusalCases = {
    // Windows names ignore letter case beyond a-z too, and drop dots at
    // the end: these are the input under another spelling.
    {"case_differs_beyond_a_to_z", {{Entry::kFile, "\xc3\xa9.bin", "RUDm"}},
     {"\xc3\xa9.bin", "\xc3\x89.bin"}, {}, Says::kDifferent},
    {"trailing_dot", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin", "in.bin."}, {},
     Says::kDifferent},
    {"backslash_spelling", {{Entry::kFile, "in.bin", "RUDm"}, {Entry::kFolder, "sub", ""}},
     {"in.bin", "sub\\..\\IN.BIN"}, {}, Says::kDifferent},
    {"drive_letter_spelling", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin", "Z:$DIR\\in.bin"}, {},
     Says::kDifferent},
    {"long_spelling_of_the_input", {{Entry::kFile, "in.bin", "RUDm"}},
     {"in.bin", PaddedName(2000, "in.bin")}, {}, Says::kDifferent},

    // CON and PRN without a colon are Windows' own devices: never created
    // as files (Wine has neither a console window nor a printer for them).
    {"console_device_without_colon", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin", "CON"}, {},
     Says::kNoOutput},
    {"printer_device_without_colon", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin", "prn"}, {},
     Says::kNoOutput},

    // Names longer than Windows takes, refused whole before anything else;
    // the longest one that is taken reaches the system.
    {"typed_input_too_long", {{Entry::kFile, "out.txt", "old"}}, {}, kName32768 + "\nout.txt\n",
     Says::kTooLong},
    {"typed_output_too_long", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin"},
     PaddedName(32768, "out.txt") + "\n", Says::kTooLong},
    {"long_typed_line_does_not_spill", {{Entry::kFile, "in.bin", "RUDm"}}, {},
     std::string(40000, 'x') + "tail.bin\nout\n", Says::kTooLong},
    {"name_of_32767_taken_then_not_found", {}, {}, kName32767 + "\nout.txt\n", Says::kNoInput},
    // The limit counts UTF-16 units, not bytes.
    {"umlauts_of_32767_units_taken_then_not_found", {}, {},
     Repeat(kUmlaut, 32767) + "\nout.txt\n", Says::kNoInput},
    {"umlauts_of_32768_units_too_long", {{Entry::kFile, "out.txt", "old"}}, {},
     Repeat(kUmlaut, 32768) + "\nout.txt\n", Says::kTooLong},
    {"pairs_of_32766_units_taken_then_not_found", {}, {},
     Repeat(kBeyondThePlane, 16383) + "\nout.txt\n", Says::kNoInput},
    {"pairs_of_32768_units_too_long", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin"},
     Repeat(kBeyondThePlane, 16384) + "\n", Says::kTooLong},
    // "/?" beside a second word is a name, and holds a wildcard.
    {"slash_question_beside_a_second_word", {}, {"/?", "out.txt"}, {}, Says::kWildcard},
};

class WindowsRefusal : public WindowsOnly<Refusal> {};

TEST_P(WindowsRefusal, PrintsOneMessageExitsOneAndTouchesNothing)
{
    ExpectRefusalTouchingNothing();
}

INSTANTIATE_TEST_SUITE_P(windows_names, WindowsRefusal,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kWindowsRefusalCases)),
                         CaseName<RefusalCase>);

// A lone "/?" asks for the usage on Windows, as --help does; Windows names
// ignore the case of letters, and so do the words that ask.
class WindowsAnswer : public WindowsOnly<Answer> {};

TEST_P(WindowsAnswer, ShowsTheBannerAndWhatWasAskedForAndTouchesNothing)
{
    ExpectAnswerTouchingNothing();
}

const std::vector<AnswerCase> kWindowsAnswerCases = {
    {"slash_question", "/?", true},
    {"help_in_capitals", "--HELP", true},
    {"help_in_mixed_case", "--Help", true},
    {"version_in_capitals", "--VERSION", false},
    {"version_in_mixed_case", "--vErSiOn", false},
};

INSTANTIATE_TEST_SUITE_P(windows_answers, WindowsAnswer,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kWindowsAnswerCases)),
                         CaseName<AnswerCase>);

const std::vector<DeviceCase> kWindowsDeviceCases = {
    // NUL is Windows' null device, in any letter case and spelling: empty
    // as input, taking anything as output, never a file.
    {"null_device_both_ways", &kBinglyph, {}, {"NUL", "\\\\.\\nul"}, std::nullopt, "\r\n", "", ""},
    {"null_device_as_output", &kGlyphbin, {{Entry::kFile, "in.txt", "RUDm"}}, {"in.txt", "nul"},
     std::nullopt, "RUDm\r\n", "", ""},
    // The device names with a colon, in any letter case, typed as well.
    {"console_input_typed_in_capitals", &kBinglyph, {}, {}, "CON:\nOUT.TXT\nMan",
     kInputPrompt + kOutputPrompt + "RUDm\r\n", "OUT.TXT", "RUDm"},
    {"list_device_in_mixed_case", &kBinglyph, {}, {"LsT:", "out.txt"}, std::nullopt, "\r\n",
     "out.txt", ""},
};

class WindowsDevice : public WindowsOnly<Device> {};

TEST_P(WindowsDevice, ConvertsThroughTheDevice)
{
    ExpectConversionThroughTheDevice();
}

INSTANTIATE_TEST_SUITE_P(windows_devices, WindowsDevice, ::testing::ValuesIn(kWindowsDeviceCases),
                         LabelOf<DeviceCase>);

// CON: as the input is opened like a file: a standard input that cannot be
// read (closed, open only for writing, a folder) ends the run before the
// output is touched.
class WindowsConsoleInput : public WindowsOnly<Workspace>,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(WindowsConsoleInput, ThatCannotBeReadTouchesNoFile)
{
    const std::string way = GetParam();
    Write("out.txt", "keep me");
    Write("typed", "Man");
    fs::create_directory(Path("folder"));
    const auto before = InventoryBeforeRun();
    run_program::capture console(Beside("console"));
    int in = way == "closed"         ? run_program::CLOSED
             : way == "write_only"   ? open(Path("typed").c_str(), O_WRONLY | O_CLOEXEC)
                                     : open(Path("folder").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_NE(in, -1) << std::strerror(errno);
    run_program::launch l = launch_of(kBinglyph, {"CON:", "out.txt"}, work_.string());
    l.in = in;
    l.out = console.descriptor;

    run_program::result r = run_program::run(l);

    if (in >= 0)
        close(in);
    EXPECT_EQ(run_program::status_of(r), "exit 1");
    EXPECT_EQ(console.text(), kBinglyph.banner + kNoInput);
    EXPECT_EQ(Inventory(work_), before);
}

INSTANTIATE_TEST_SUITE_P(windows_devices, WindowsConsoleInput,
                         ::testing::Values("closed", "write_only", "folder"),
                         [](const auto &info) { return info.param; });
