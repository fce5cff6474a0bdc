// binglyph and glyphbin run as a user runs them: each test gets a folder of
// its own, starts the built program with given arguments and standard input,
// and checks the exact bytes of the console, the files left behind and the
// exit status.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "built_programs.h"
#include "test_folder.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// ===========================================================================
// Harness
// ===========================================================================

// The prompts shown for the names the command line leaves out.
std::string PromptsFor(std::size_t argument_count)
{
    if (argument_count == 0)
        return kInputPrompt + kOutputPrompt;
    if (argument_count == 1)
        return kOutputPrompt;
    return "";
}

// How a run is started.  Standard input always comes from somewhere
// explicit: the given bytes, /dev/null, a closed descriptor, or an entry of
// the working folder opened as the given flags say.
struct Invocation {
    std::vector<std::string> args;
    std::optional<std::string> stdin_bytes;  // none: /dev/null
    bool close_stdin = false;
    std::string stdin_entry;
    int stdin_flags = O_RDONLY;
    std::string stdout_path;  // empty: captured
    bool close_stdout = false;
};

struct Outcome {
    bool exited = false;
    int status = -1;
    int signal = 0;
    std::string out;  // captured standard output, exact bytes
    std::string err;
};

// "exit N", or the signal that killed the program: a crash never passes
// for any exit status.
std::string Status(const Outcome &outcome)
{
    if (outcome.exited)
        return "exit " + std::to_string(outcome.status);
    return "killed by signal " + std::to_string(outcome.signal);
}

void WriteBytes(const fs::path &path, const std::string &bytes)
{
    ASSERT_TRUE(run_program::write_file(path.string(), bytes)) << "cannot write " << path;
}

std::string ReadBytes(const fs::path &path)
{
    return run_program::read_file(path.string());
}

// A name of exactly `length` characters that still names `tail` in the
// current folder: "." followed by slashes, which the system folds away.
std::string PaddedName(std::size_t length, const std::string &tail)
{
    return "." + std::string(length - 1 - tail.size(), '/') + tail;
}

// The test's folder with the runs of a program in it: the captured streams
// live beside the working folder, never among the files a run leaves.
class Workspace : public TestFolder {
protected:
    void Write(const std::string &name, const std::string &bytes) { WriteBytes(Path(name), bytes); }
    // The exact bytes of a file the run must have left; a missing file is a
    // failure, never an empty result.
    std::string Read(const std::string &name) const
    {
        std::error_code ignored;
        EXPECT_TRUE(fs::is_regular_file(Path(name), ignored)) << name << " is not a file";
        return ReadBytes(Path(name));
    }

    // Every entry of the working folder with its kind and content, to tell
    // whether a run created, emptied or changed anything.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> entries;
        for (const auto &entry : fs::recursive_directory_iterator(work_)) {
            std::string name = fs::relative(entry.path(), work_).string();
            if (entry.is_symlink())
                entries[name] = "symlink to " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                entries[name] = "folder";
            else if (entry.is_regular_file())
                entries[name] = "file: " + ReadBytes(entry.path());
            else
                entries[name] = "other";
        }
        return entries;
    }

    // Replaces "$DIR" in an argument by the working folder's absolute path.
    std::string Expand(std::string word) const
    {
        const std::string marker = "$DIR";
        for (auto at = word.find(marker); at != std::string::npos; at = word.find(marker))
            word.replace(at, marker.size(), work_.string());
        return word;
    }

    Outcome Run(const Program &program, const Invocation &call)
    {
        Outcome outcome;
        std::string stdin_path = "/dev/null";
        if (call.stdin_bytes) {
            stdin_path = Beside("stdin");
            WriteBytes(stdin_path, *call.stdin_bytes);
        }
        const bool capture = call.stdout_path.empty() && !call.close_stdout;
        const std::string stdout_path =
            call.stdout_path.empty() ? Beside("stdout") : call.stdout_path;
        const std::string stderr_path = Beside("stderr");

        std::vector<std::string> args;
        for (const auto &arg : call.args)
            args.push_back(Expand(arg));
        run_program::launch l = launch_of(program, args, work_.string());
        int in = call.close_stdin            ? run_program::CLOSED
                 : call.stdin_entry.empty() ? open(stdin_path.c_str(), O_RDONLY | O_CLOEXEC)
                                            : open(Path(call.stdin_entry).c_str(), call.stdin_flags | O_CLOEXEC);
        int out = call.close_stdout ? run_program::CLOSED
                                    : open(stdout_path.c_str(),
                                           O_WRONLY | O_CLOEXEC | (capture ? O_CREAT | O_TRUNC : 0), 0644);
        int err = open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (in == -1 || out == -1 || err < 0) {
            ADD_FAILURE() << "cannot open the standard streams: " << std::strerror(errno);
        } else {
            l.in = in;
            l.out = out;
            l.err = err;
            run_program::result r = run_program::run(l);
            outcome.exited = r.exited;
            outcome.status = r.status;
            outcome.signal = r.signal;
        }
        for (int descriptor : {in, out, err})
            if (descriptor >= 0)
                close(descriptor);
        if (capture)
            outcome.out = ReadBytes(stdout_path);
        outcome.err = ReadBytes(stderr_path);
        // The programs write nothing there; a launcher's reports (the
        // errors of an emulator, say) go on to the test's log.
        if (!outcome.err.empty())
            std::cerr << program.label << ": standard error: " << outcome.err;
        return outcome;
    }

    Outcome Run(const Program &program, std::vector<std::string> args,
                std::optional<std::string> stdin_bytes = std::nullopt)
    {
        Invocation call;
        call.args = std::move(args);
        call.stdin_bytes = std::move(stdin_bytes);
        return Run(program, call);
    }
};

// Reproducible data of every byte value, with `avoid` replaced by its
// successor (data sent through the console must not hold its end mark).
std::string PseudoRandomBytes(std::size_t count, int avoid = -1)
{
    std::string data(count, '\0');
    std::uint32_t state = 12345;
    for (auto &byte : data) {
        state = state * 1103515245u + 12345u;
        int value = static_cast<int>(state >> 23 & 0xFF);
        if (value == avoid)
            ++value;
        byte = static_cast<char>(value);
    }
    return data;
}

std::string Repeat(const std::string &piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// ---- Tables of files to lay out before a run ----

struct Entry {
    enum Kind { kFile, kFolder, kSymlink, kHardLink } kind;
    std::string name;
    std::string data;  // the bytes of a file, or the target of a link
};

void LayOut(const fs::path &work, const std::vector<Entry> &entries)
{
    for (const auto &entry : entries) {
        const fs::path at = work / entry.name;
        switch (entry.kind) {
        case Entry::kFile:
            WriteBytes(at, entry.data);
            break;
        case Entry::kFolder:
            fs::create_directories(at);
            break;
        case Entry::kSymlink:
            fs::create_symlink(entry.data, at);
            break;
        case Entry::kHardLink:
            fs::create_hard_link(work / entry.data, at);
            break;
        }
    }
}

// Names for parameterised tests: letters, digits and underscores only.  Every
// instantiation below is named end_to_end_..., so that CTest selects these
// tests by that name.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Program, Case>> &info)
{
    return std::get<0>(info.param).label + "_" + std::get<1>(info.param).label;
}

template <typename Case>
std::string LabelOf(const ::testing::TestParamInfo<Case> &info)
{
    return info.param.label;
}

// ===========================================================================
// Dialogue and names: completed runs
// ===========================================================================

// A run that converts the program's sample from `input_file` and leaves the
// result in `result_file`: however the names were given, the console shows
// banner, the prompts for missing names, the echo and one final line end.
struct DialogueCase {
    std::string label;
    std::vector<std::string> args;
    std::optional<std::string> typed;
    std::string input_file;
    std::string result_file;
    std::vector<Entry> extra = {};
};

void PrintTo(const DialogueCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<DialogueCase> kDialogueCases = {
    {"two_arguments", {"in.bin", "out.txt"}, std::nullopt, "in.bin", "out.txt"},
    // Words after the second are ignored: no prompt, and no third file.
    {"three_arguments", {"in.bin", "out.txt", "extra.txt"}, std::nullopt, "in.bin", "out.txt"},
    {"four_arguments", {"in.bin", "out.txt", "in.bin", "x"}, std::nullopt, "in.bin", "out.txt"},
    {"one_argument_output_typed", {"in.bin"}, "out.txt\n", "in.bin", "out.txt"},
    {"no_argument_both_typed", {}, "in.bin\nout.txt\n", "in.bin", "out.txt"},
    // Carriage returns are dropped wherever they stand in a typed line.
    {"typed_crlf", {}, "in.bin\r\nout.txt\r\n", "in.bin", "out.txt"},
    {"typed_cr_inside", {}, "in.\rbin\nout\r.txt\r\r\n", "in.bin", "out.txt"},
    // Code 26 ends a typed line like a line feed; so does the end of input.
    {"typed_end_of_text", {}, "in.bin\x1a" "out.txt\x1a", "in.bin", "out.txt"},
    {"typed_last_line_unterminated", {}, "in.bin\nout.txt", "in.bin", "out.txt"},
    {"one_argument_unterminated", {"in.bin"}, "out.txt", "in.bin", "out.txt"},
    // Only a-z fold to A-Z: these pairs differ by the same bit as a letter
    // and its capital, yet are different names.
    {"brackets_not_folded", {"[x]", "{X}"}, std::nullopt, "[x]", "{X}"},
    {"at_and_grave_not_folded", {"in@", "IN`"}, std::nullopt, "in@", "IN`"},
    {"accented_letters_not_folded", {"\xc3\xa9.bin", "\xc3\x89.bin"}, std::nullopt,
     "\xc3\xa9.bin", "\xc3\x89.bin"},
    // The longest name accepted, 4095 characters, given or typed, works.
    {"longest_names_as_arguments", {PaddedName(4095, "in.bin"), PaddedName(4095, "out.txt")},
     std::nullopt, "in.bin", "out.txt"},
    {"longest_names_typed", {},
     PaddedName(4095, "in.bin") + "\n" + PaddedName(4095, "out.txt") + "\n", "in.bin",
     "out.txt"},
    // Dropped carriage returns do not count towards the length.
    {"longest_names_typed_with_crlf", {},
     PaddedName(4095, "in.bin") + "\r\n" + PaddedName(4095, "out.txt") + "\r\n", "in.bin",
     "out.txt"},
    // Other spellings are fine while the output is not the input itself.
    {"absolute_paths", {"$DIR/in.bin", "$DIR/sub/../out.txt"}, std::nullopt, "in.bin", "out.txt",
     {{Entry::kFolder, "sub", ""}}},
    // An existing output is emptied and replaced, whatever its length.
    {"existing_output_replaced", {"in.bin", "out.txt"}, std::nullopt, "in.bin", "out.txt",
     {{Entry::kFile, "out.txt", std::string(1000, 'X')}}},
    // --help and --version are names beside a second word, as typed
    // names, and in any other spelling.
    {"help_beside_a_second_word", {"--help", "out.txt"}, std::nullopt, "--help", "out.txt"},
    {"version_as_the_output", {"in.bin", "--version"}, std::nullopt, "in.bin", "--version"},
    {"help_and_version_typed", {}, "--help\n--version\n", "--help", "--version"},
    {"help_typed_after_an_argument", {"in.bin"}, "--help\n", "in.bin", "--help"},
    {"other_spelling_of_help", {"--Help"}, "out.txt\n", "--Help", "out.txt"},
    {"version_in_capitals", {"--VERSION"}, "out.txt\n", "--VERSION", "out.txt"},
    {"single_dash_version", {"-version"}, "out.txt\n", "-version", "out.txt"},
};

class Dialogue : public Workspace,
                 public ::testing::WithParamInterface<std::tuple<Program, DialogueCase>> {
protected:
    void ExpectConversionWithPrompts()
    {
        const auto &[program, c] = GetParam();
        LayOut(work_, c.extra);
        Write(c.input_file, program.sample_input);
        auto expected_files = Snapshot();
        expected_files[c.result_file] = "file: " + program.sample_output;

        Outcome r = Run(program, c.args, c.typed);

        EXPECT_EQ(Status(r), "exit 0");
        EXPECT_EQ(r.out, program.banner + PromptsFor(c.args.size()) + kSampleEcho + "\r\n");
        EXPECT_EQ(Snapshot(), expected_files);
    }
};

TEST_P(Dialogue, ConvertsAndShowsPromptsEchoAndFinalLineEnd)
{
    ExpectConversionWithPrompts();
}

INSTANTIATE_TEST_SUITE_P(end_to_end_names, Dialogue,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kDialogueCases)),
                         CaseName<DialogueCase>);

// ===========================================================================
// Refusals: one message, exit status 1, and every file left as it was,
// down to its inode and times
// ===========================================================================

enum class Says { kWildcard, kDifferent, kTooLong, kNoInput, kNoOutput };

std::string TextOf(const Program &program, Says says)
{
    switch (says) {
    case Says::kWildcard:
        return program.wildcard_message;
    case Says::kDifferent:
        return kDifferent;
    case Says::kTooLong:
        return kTooLong;
    case Says::kNoInput:
        return kNoInput;
    case Says::kNoOutput:
        return kNoOutput;
    }
    return "";
}

// Standard input: the typed text (or /dev/null), the folder "sub", closed,
// or the file "in.dat" open only for writing.
enum class StandardInput { kTyped, kFolder, kClosed, kWriteOnly };

struct RefusalCase {
    std::string label;
    std::vector<Entry> files;
    std::vector<std::string> args;
    std::optional<std::string> typed;
    Says says;
    StandardInput standard_input = StandardInput::kTyped;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::string kName4096(4096, 'n');

const std::vector<RefusalCase> kRefusalCases = {
    // Wildcards, in either name, given or typed.
    {"wildcard_star_in_output", {{Entry::kFile, "in.bin", "Man"}}, {"in.bin", "*.txt"}, {},
     Says::kWildcard},
    {"wildcard_question_in_input",
     {{Entry::kFile, "in?.bin", "RUDm"}, {Entry::kFile, "out.txt", "old"}},
     {"in?.bin", "out.txt"}, {}, Says::kWildcard},
    {"wildcard_typed", {{Entry::kFile, "in.bin", "RUDm"}}, {}, "in.bin\nout*.txt\n",
     Says::kWildcard},
    // The wildcard message outranks the one for equal names.
    {"wildcard_outranks_equal_names",
     {{Entry::kFile, "*.BIN", "RUDm"}, {Entry::kFile, "*.bin", "old"}}, {"*.BIN", "*.bin"}, {},
     Says::kWildcard},
    {"wildcard_outranks_identical_names", {}, {"a?", "a?"}, {}, Says::kWildcard},

    // Equal names, compared with a-z taken as A-Z.
    {"equal_names_case_folded",
     {{Entry::kFile, "DATA.BIN", "RUDm"}, {Entry::kFile, "data.bin", "other"}},
     {"DATA.BIN", "data.bin"}, {}, Says::kDifferent},
    {"identical_names", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin", "in.bin"}, {},
     Says::kDifferent},
    {"identical_names_typed", {{Entry::kFile, "in.bin", "RUDm"}}, {}, "in.bin\nIN.BIN\n",
     Says::kDifferent},
    {"two_enter_presses", {}, {}, "\n\n", Says::kDifferent},
    {"both_prompts_at_end_of_input", {}, {}, "", Says::kDifferent},
    {"console_under_two_spellings", {}, {"CON:", "con:"}, "Man", Says::kDifferent},

    // The output names the input itself through another path.
    {"same_file_hard_link",
     {{Entry::kFile, "in.bin", "RUDm"}, {Entry::kHardLink, "link.bin", "in.bin"}},
     {"in.bin", "link.bin"}, {}, Says::kDifferent},
    {"same_file_symlink_as_output",
     {{Entry::kFile, "in.bin", "RUDm"}, {Entry::kSymlink, "alias.bin", "in.bin"}},
     {"in.bin", "alias.bin"}, {}, Says::kDifferent},
    {"same_file_symlink_as_input",
     {{Entry::kFile, "in.bin", "RUDm"}, {Entry::kSymlink, "alias.bin", "in.bin"}},
     {"alias.bin", "in.bin"}, {}, Says::kDifferent},
    {"same_file_dot_slash", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin", "./in.bin"}, {},
     Says::kDifferent},
    {"same_file_absolute_path", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin", "$DIR/in.bin"},
     {}, Says::kDifferent},
    {"same_file_through_parent",
     {{Entry::kFile, "in.bin", "RUDm"}, {Entry::kFolder, "sub", ""}},
     {"in.bin", "sub/../in.bin"}, {}, Says::kDifferent},
    {"same_file_typed", {{Entry::kFile, "in.bin", "RUDm"}}, {}, "in.bin\n./in.bin\n",
     Says::kDifferent},

    // The input cannot be opened: the output is neither created nor emptied.
    {"missing_input_keeps_output", {{Entry::kFile, "out.txt", "keep me"}},
     {"missing.bin", "out.txt"}, {}, Says::kNoInput},
    {"missing_input_creates_no_output", {}, {"missing.bin", "out.txt"}, {}, Says::kNoInput},
    {"empty_input_name_typed", {}, {}, "\nout.txt\n", Says::kNoInput},
    {"empty_input_name_argument", {}, {"", "out.txt"}, {}, Says::kNoInput},
    {"folder_as_input", {{Entry::kFolder, "sub", ""}}, {"sub", "out.txt"}, {}, Says::kNoInput},
    // 4095 characters pass the length check; the system then refuses a
    // single path component that long.
    {"name_of_4095_accepted_then_not_found", {}, {std::string(4095, 'n'), "out.txt"}, {},
     Says::kNoInput},

    // The output cannot be created.
    {"folder_as_output",
     {{Entry::kFile, "in.bin", "RUDm"}, {Entry::kFolder, "sub", ""}}, {"in.bin", "sub"}, {},
     Says::kNoOutput},
    {"output_in_missing_folder", {{Entry::kFile, "in.bin", "RUDm"}},
     {"in.bin", "nowhere/out.txt"}, {}, Says::kNoOutput},
    {"output_prompt_at_end_of_input", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin"}, "",
     Says::kNoOutput},
    {"output_prompt_answered_empty", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin"}, "\n",
     Says::kNoOutput},
    {"input_typed_then_end_of_input", {{Entry::kFile, "in.bin", "RUDm"}}, {}, "in.bin\n",
     Says::kNoOutput},

    // Names of 4096 characters or more, refused before any other check.
    {"input_argument_too_long", {{Entry::kFile, "out.txt", "old"}}, {kName4096, "out.txt"}, {},
     Says::kTooLong},
    {"output_argument_too_long", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin", kName4096}, {},
     Says::kTooLong},
    {"usable_path_of_4096_too_long", {{Entry::kFile, "in.bin", "RUDm"}},
     {"in.bin", PaddedName(4096, "out.txt")}, {}, Says::kTooLong},
    {"too_long_argument_then_prompt", {}, {kName4096}, "out.txt\n", Says::kTooLong},
    {"typed_input_too_long", {{Entry::kFile, "out.txt", "old"}}, {}, kName4096 + "\nout.txt\n",
     Says::kTooLong},
    {"typed_output_too_long", {{Entry::kFile, "in.bin", "RUDm"}}, {"in.bin"},
     PaddedName(4096, "out.txt") + "\n", Says::kTooLong},
    // The rest of an over-long line must not become the next answer: the
    // output prompt still reads "out", and no file is named from the tail.
    {"long_typed_line_does_not_spill", {{Entry::kFile, "in.bin", "RUDm"}}, {},
     std::string(5000, 'x') + "tail.bin\nout\n", Says::kTooLong},
    {"long_typed_line_does_not_spill_after_argument", {{Entry::kFile, "in.bin", "RUDm"}},
     {"in.bin"}, std::string(4096, 'x') + "tail.bin\nout\n", Says::kTooLong},
    {"too_long_outranks_wildcard", {}, {"in*.bin", kName4096}, {}, Says::kTooLong},
    // "/?" asks for nothing here: it is a name, and holds a wildcard.
    {"slash_question_alone_is_a_name", {}, {"/?"}, "out.txt\n", Says::kWildcard},
    {"slash_question_beside_a_second_word", {}, {"/?", "out.txt"}, {}, Says::kWildcard},
    {"too_long_outranks_equal_names", {}, {kName4096, kName4096}, {}, Says::kTooLong},

    // Each case below names an output that exists, or that a careless
    // program would create (the target of a dangling link): none may
    // change or appear.
    {"wildcard_keeps_an_empty_output",
     {{Entry::kFile, "in*.dat", "RUDm"}, {Entry::kFile, "out.dat", ""}}, {"in*.dat", "out.dat"},
     {}, Says::kWildcard},
    {"wildcard_creates_no_link_target",
     {{Entry::kFile, "in.dat", "RUDm"}, {Entry::kSymlink, "out.dat", "target.dat"}},
     {"in.dat", "out?.dat"}, {}, Says::kWildcard},
    {"equal_names_keep_the_other_file",
     {{Entry::kFile, "IN.DAT", "RUDm"}, {Entry::kFile, "in.dat", ""}}, {"IN.DAT", "in.dat"}, {},
     Says::kDifferent},
    {"empty_input_through_a_hard_link",
     {{Entry::kFile, "in.dat", ""}, {Entry::kHardLink, "link.dat", "in.dat"}},
     {"in.dat", "link.dat"}, {}, Says::kDifferent},
    {"hard_link_in_another_folder",
     {{Entry::kFolder, "sub", ""}, {Entry::kFile, "in.dat", "RUDm"},
      {Entry::kHardLink, "sub/link.dat", "in.dat"}},
     {"in.dat", "sub/link.dat"}, {}, Says::kDifferent},
    {"chain_of_symbolic_links",
     {{Entry::kFile, "in.dat", "RUDm"}, {Entry::kSymlink, "first", "in.dat"},
      {Entry::kSymlink, "second", "first"}},
     {"in.dat", "second"}, {}, Says::kDifferent},
    {"through_a_linked_folder",
     {{Entry::kFolder, "sub", ""}, {Entry::kFile, "sub/in.dat", "RUDm"},
      {Entry::kSymlink, "linked", "sub"}},
     {"sub/in.dat", "linked/in.dat"}, {}, Says::kDifferent},
    {"dot_slash_typed", {{Entry::kFile, "in.dat", ""}}, {}, "in.dat\n./in.dat\n",
     Says::kDifferent},
    {"missing_input_creates_no_link_target", {{Entry::kSymlink, "out.dat", "target.dat"}},
     {"missing.dat", "out.dat"}, {}, Says::kNoInput},
    {"folder_as_input_keeps_an_empty_output",
     {{Entry::kFolder, "sub", ""}, {Entry::kFile, "out.dat", ""}}, {"sub", "out.dat"}, {},
     Says::kNoInput},
    {"name_too_long_creates_no_link_target",
     {{Entry::kFile, "in.dat", "RUDm"}, {Entry::kSymlink, "out.dat", "target.dat"}}, {"in.dat"},
     "out.dat" + std::string(4096, '/') + "\n", Says::kTooLong},
    {"input_name_too_long_keeps_an_empty_output", {{Entry::kFile, "out.dat", ""}},
     {kName4096, "out.dat"}, {}, Says::kTooLong},
    // No file has a name with code 0 in it: cut there, the name would
    // open another file.
    {"typed_output_with_a_zero_byte",
     {{Entry::kFile, "in.dat", "RUDm"}, {Entry::kFile, "old.dat", "keep me"}}, {"in.dat"},
     "old.dat\0.new\n"s, Says::kNoOutput},
    {"typed_input_with_a_zero_byte", {{Entry::kFile, "in.dat", "RUDm"}}, {},
     "in.dat\0.old\nout.dat\n"s, Says::kNoInput},
    // The console as the input is checked like a file before the output is
    // touched: a standard input that cannot be read is no input.
    {"console_input_from_a_folder_keeps_the_output",
     {{Entry::kFolder, "sub", ""}, {Entry::kFile, "out.dat", "keep me"}}, {"CON:", "out.dat"},
     {}, Says::kNoInput, StandardInput::kFolder},
    {"console_input_closed_keeps_the_output", {{Entry::kFile, "out.dat", "keep me"}},
     {"con:", "out.dat"}, {}, Says::kNoInput, StandardInput::kClosed},
    {"console_input_closed_creates_no_link_target", {{Entry::kSymlink, "out.dat", "target.dat"}},
     {"CON:", "out.dat"}, {}, Says::kNoInput, StandardInput::kClosed},
    {"console_input_write_only_keeps_the_output",
     {{Entry::kFile, "in.dat", "RUDm"}, {Entry::kFile, "out.dat", "keep me"}},
     {"CON:", "out.dat"}, {}, Says::kNoInput, StandardInput::kWriteOnly},
};

class Refusal : public Workspace,
                public ::testing::WithParamInterface<std::tuple<Program, RefusalCase>> {
protected:
    void ExpectRefusalTouchingNothing()
    {
        const auto &[program, c] = GetParam();
        LayOut(work_, c.files);
        Invocation call;
        call.args = c.args;
        call.stdin_bytes = c.typed;
        call.close_stdin = c.standard_input == StandardInput::kClosed;
        if (c.standard_input == StandardInput::kFolder) {
            call.stdin_entry = "sub";
            call.stdin_flags = O_RDONLY | O_DIRECTORY;
        } else if (c.standard_input == StandardInput::kWriteOnly) {
            call.stdin_entry = "in.dat";
            call.stdin_flags = O_WRONLY;
        }
        const auto before = InventoryBeforeRun();

        Outcome r = Run(program, call);

        EXPECT_EQ(Status(r), "exit 1");
        EXPECT_EQ(r.out, program.banner + PromptsFor(c.args.size()) + TextOf(program, c.says));
        EXPECT_EQ(r.err, "") << "messages belong on the console, standard output";
        EXPECT_EQ(Inventory(work_), before);
    }
};

TEST_P(Refusal, PrintsOneMessageExitsOneAndTouchesNothing)
{
    ExpectRefusalTouchingNothing();
}

INSTANTIATE_TEST_SUITE_P(end_to_end_names, Refusal,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::ValuesIn(kRefusalCases)),
                         CaseName<RefusalCase>);

// A standard input that is closed answers a prompt like its end does.
class ClosedInput : public Workspace, public ::testing::WithParamInterface<Program> {};

TEST_P(ClosedInput, AnswersThePromptWithAnEmptyName)
{
    const Program &program = GetParam();
    Write("in.bin", program.sample_input);
    const auto before = InventoryBeforeRun();
    Invocation call;
    call.args = {"in.bin"};
    call.close_stdin = true;

    Outcome r = Run(program, call);

    EXPECT_EQ(Status(r), "exit 1");
    EXPECT_EQ(r.out, program.banner + kOutputPrompt + kNoOutput);
    EXPECT_EQ(Inventory(work_), before);
}

INSTANTIATE_TEST_SUITE_P(end_to_end_names, ClosedInput, ::testing::Values(kBinglyph, kGlyphbin),
                         LabelOf<Program>);

// ===========================================================================
// A lone word that asks about the program: the answer, exit status 0
// ===========================================================================

// The programs send the user to their manual page, unless the platform
// whose programs are tested names another manual (GLYPH_TEST_MANUAL): the
// one its package holds, say.
std::string Usage(const Program &program)
{
    const char *manual = std::getenv("GLYPH_TEST_MANUAL");
    bool named = manual != nullptr && *manual != '\0';
    return program.usage + "Manual: " + (named ? manual : "binglyph(1)") + "\r\n";
}

struct AnswerCase {
    std::string label;
    std::string word;
    bool help;  // otherwise the banner alone
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.label;
}

class Answer : public Workspace,
               public ::testing::WithParamInterface<std::tuple<Program, AnswerCase>> {
protected:
    void ExpectAnswerTouchingNothing()
    {
        const auto &[program, c] = GetParam();
        Write("in.bin", program.sample_input);
        const auto before = InventoryBeforeRun();

        // Typed lines are never read: the word alone is the request.
        Outcome r = Run(program, {c.word}, "in.bin\nout.txt\n");

        EXPECT_EQ(Status(r), "exit 0");
        EXPECT_EQ(r.out, program.banner + (c.help ? Usage(program) : ""));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Inventory(work_), before);
    }
};

TEST_P(Answer, ShowsTheBannerAndWhatWasAskedForAndTouchesNothing)
{
    ExpectAnswerTouchingNothing();
}

INSTANTIATE_TEST_SUITE_P(end_to_end_answers, Answer,
                         ::testing::Combine(::testing::Values(kBinglyph, kGlyphbin),
                                            ::testing::Values(AnswerCase{"version", "--version", false},
                                                              AnswerCase{"help", "--help", true})),
                         CaseName<AnswerCase>);

// ===========================================================================
// Conversion output: the file and the echo
// ===========================================================================

struct ConversionCase {
    std::string label;
    std::string input;
    std::string output;
    std::string echo;  // between the banner and the final line end
};

void PrintTo(const ConversionCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<ConversionCase> kEncoderCases = {
    {"empty", "", "", ""},
    {"one_group", "Man", "RUDm", "RUDm"},
    {"two_bytes_left", "Ma", "RUC?", "RUC?"},
    {"one_byte_left", "M", "RO??", "RO??"},
    {"zero_bytes", "\0\0\0"s, "????", "????"},
    {"all_ones", "\xff\xff\xff", "~~~~", "~~~~"},
    {"each_bit_position", "\x00\x10\x83"s, "?@AB", "?@AB"},
    // Code 26 and line-end codes in a file are data like any other byte.
    {"end_of_text_byte", "\x1a", "E_??", "E_??"},
    {"line_end_bytes", "\r\n\0"s, "BOg?", "BOg?"},
    {"group_after_leftover_sizes", "ManMa", "RUDmRUC?", "RUDmRUC?"},
    // 48 bytes fill one screen line exactly: the converter ends it, and the
    // final line end follows as an empty line.
    {"one_full_line", Repeat("Man", 16), Repeat("RUDm", 16), Repeat("RUDm", 16) + "\r\n"},
    {"one_line_and_a_byte", Repeat("Man", 16) + "M", Repeat("RUDm", 16) + "RO??",
     Repeat("RUDm", 16) + "\r\nRO??"},
    {"two_full_lines", Repeat("\xff\xff\xff", 32), Repeat("~~~~", 32),
     Repeat("~~~~", 16) + "\r\n" + Repeat("~~~~", 16) + "\r\n"},
};

const std::vector<ConversionCase> kDecoderCases = {
    {"empty", "", "", ""},
    {"one_group", "RUDm", "Man", "RUDm"},
    {"zero_bytes", "????", "\0\0\0"s, "????"},
    {"all_ones", "~~~~", "\xff\xff\xff", "~~~~"},
    {"fill_comes_back_as_zeros", "RO??", "M\0\0"s, "RO??"},
    // A partial group is filled with "?" and still gives three bytes; the
    // echo shows the fillers.
    {"one_character", "R", "\x4c\0\0"s, "R???"},
    {"two_characters", "RU", "\x4d\x60\0"s, "RU??"},
    {"three_characters", "RUD", "\x4d\x61\x40"s, "RUD?"},
    // Nothing is skipped: CR and LF are glyphs too; LF shows as CR LF.
    {"line_end_only", "\r\n", "\x38\xb0\0"s, "\r\r\n??"},
    // A trailing code 26 is the glyph of value 27.
    {"end_of_text_after_glyphs", "RUDm\x1a", "Man\x6c\0\0"s, "RUDm\x1a???"},
    // Code 0 is the value 1 and shows nothing; the rest of its group shows.
    {"zero_character", "\0RUD"s, "\x05\x35\x85", "RUD"},
    // Any code stands for the low six bits of code - 63.
    {"codes_outside_the_glyphs", "\x7f\x80\xbe\xff", "\x00\x1f\xc0"s, "\x7f\x80\xbe\xff"},
    {"blanks", "    ", "\x86\x18\x61", "    "},
    {"one_full_line", Repeat("RUDm", 16), Repeat("Man", 16), Repeat("RUDm", 16) + "\r\n"},
    {"one_line_and_a_character", Repeat("RUDm", 16) + "R", Repeat("Man", 16) + "\x4c\0\0"s,
     Repeat("RUDm", 16) + "\r\nR???"},
    // Full lines holding LF and code 0 echo them the same way, the first
    // line of the data and the ones after it.
    {"full_line_with_line_feed_and_zero", "\n" + std::string(62, '?') + "\0"s,
     "\x2c"s + std::string(46, '\0') + "\x01", "\r\n" + std::string(62, '?') + "\r\n"},
    {"second_full_line_with_line_feed_and_zero",
     Repeat("RUDm", 16) + "\n" + std::string(62, '?') + "\0"s,
     Repeat("Man", 16) + "\x2c"s + std::string(46, '\0') + "\x01",
     Repeat("RUDm", 16) + "\r\n\r\n" + std::string(62, '?') + "\r\n"},
    {"line_feed_and_zero_after_a_full_line", Repeat("RUDm", 16) + "A\n\0?"s,
     Repeat("Man", 16) + "\x08\xb0\x40"s, Repeat("RUDm", 16) + "\r\nA\r\n?"},
};

class Conversion : public Workspace,
                   public ::testing::WithParamInterface<std::tuple<Program, ConversionCase>> {};

TEST_P(Conversion, WritesTheFileAndEchoesTheGlyphs)
{
    const auto &[program, c] = GetParam();
    Write("in.dat", c.input);

    Outcome r = Run(program, {"in.dat", "out.dat"});

    EXPECT_EQ(Status(r), "exit 0");
    EXPECT_EQ(r.out, program.banner + c.echo + "\r\n");
    EXPECT_EQ(Read("out.dat"), c.output);
    EXPECT_EQ(Read("in.dat"), c.input);
}

INSTANTIATE_TEST_SUITE_P(end_to_end_encoder, Conversion,
                         ::testing::Combine(::testing::Values(kBinglyph),
                                            ::testing::ValuesIn(kEncoderCases)),
                         CaseName<ConversionCase>);
INSTANTIATE_TEST_SUITE_P(end_to_end_decoder, Conversion,
                         ::testing::Combine(::testing::Values(kGlyphbin),
                                            ::testing::ValuesIn(kDecoderCases)),
                         CaseName<ConversionCase>);

// Data through both programs comes back with zero bytes up to a multiple
// of three; the glyph text and both echoes follow the format's bit layout.
// The larger size crosses the stream and console buffers.
class RoundTrip : public Workspace, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RoundTrip, ReturnsTheDataWithZeroFill)
{
    std::string data;
    if (GetParam() == 256)
        for (int value = 0; value < 256; ++value)
            data += static_cast<char>(value);
    else
        data = PseudoRandomBytes(GetParam());
    Write("data.bin", data);
    const std::string glyphs = model_encode(data);
    const std::string fill((3 - data.size() % 3) % 3, '\0');

    Outcome encoded = Run(kBinglyph, {"data.bin", "data.txt"});
    EXPECT_EQ(Status(encoded), "exit 0");
    ASSERT_EQ(Read("data.txt"), glyphs);
    EXPECT_EQ(encoded.out, kBinglyph.banner + model_echo(glyphs) + "\r\n");

    Outcome decoded = Run(kGlyphbin, {"data.txt", "back.bin"});
    EXPECT_EQ(Status(decoded), "exit 0");
    EXPECT_EQ(Read("back.bin"), data + fill);
    EXPECT_EQ(decoded.out, kGlyphbin.banner + model_echo(glyphs) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(end_to_end_sizes, RoundTrip, ::testing::Values(256, 200002),
                         [](const auto &info) { return "bytes_" + std::to_string(info.param); });

// ===========================================================================
// Devices
// ===========================================================================

struct DeviceCase {
    std::string label;
    const Program *program;
    std::vector<Entry> files;
    std::vector<std::string> args;
    std::optional<std::string> stdin_bytes;
    std::string console;  // everything after the banner
    std::string result_file;
    std::string result;
};

void PrintTo(const DeviceCase &c, std::ostream *os)
{
    *os << c.label;
}

// Console data, 150000 bytes without code 26: long enough to take more
// than one read of standard input, with the end mark in a later one.
const std::string kLongConsoleData = PseudoRandomBytes(150000, 0x1a);

const std::vector<DeviceCase> kDeviceCases = {
    // Input from the console: the bytes after the typed names are the data.
    {"console_input_after_typed_names", &kBinglyph, {}, {}, "CON:\nout.txt\nMan",
     kInputPrompt + kOutputPrompt + "RUDm\r\n", "out.txt", "RUDm"},
    {"console_input_ends_at_end_of_text", &kBinglyph, {}, {"con:", "out.txt"}, "Man\x1aRUDm",
     "RUDm\r\n", "out.txt", "RUDm"},
    {"console_input_after_name_ended_by_end_of_text", &kBinglyph, {}, {},
     "CON:\x1aout.txt\nMa", kInputPrompt + kOutputPrompt + "RUC?\r\n", "out.txt", "RUC?"},
    {"console_input_without_data", &kBinglyph, {}, {"Con:", "out.txt"}, "", "\r\n", "out.txt",
     ""},
    {"console_input_of_many_lines", &kBinglyph, {}, {},
     "CON:\nout.txt\n" + kLongConsoleData + "\x1a" + "ignored",
     kInputPrompt + kOutputPrompt + model_echo(model_encode(kLongConsoleData)) + "\r\n", "out.txt",
     model_encode(kLongConsoleData)},
    // Console data is raw: CR, LF and code 0 are bytes like any other.
    {"console_input_keeps_line_ends_and_zeros", &kBinglyph, {}, {"CON:", "out.txt"}, "\r\n\0"s,
     "BOg?\r\n", "out.txt", "BOg?"},
    {"console_input_to_decoder", &kGlyphbin, {}, {"CON:", "out.bin"}, "RUDm", "RUDm\r\n",
     "out.bin", "Man"},
    {"console_input_to_decoder_typed", &kGlyphbin, {}, {}, "Con:\nout.bin\nRUDm\x1aRUDm",
     kInputPrompt + kOutputPrompt + "RUDm\r\n", "out.bin", "Man"},

    // Output to the console shares one ordered buffer with the echo.
    {"encoder_output_to_console", &kBinglyph, {{Entry::kFile, "in.bin", "Man"}},
     {"in.bin", "CON:"}, std::nullopt, "RRUUDDmm\r\n", "", ""},
    {"encoder_full_line_to_console", &kBinglyph, {{Entry::kFile, "in.bin", Repeat("Man", 16)}},
     {"in.bin", "con:"}, std::nullopt, Repeat("RRUUDDmm", 16) + "\r\n\r\n", "", ""},
    {"decoder_output_to_console", &kGlyphbin, {{Entry::kFile, "in.txt", "RUDm"}},
     {"in.txt", "cOn:"}, std::nullopt, "ManRUDm\r\n", "", ""},
    // A line feed written as data becomes CR LF; zero bytes are written
    // (only the echo drops code 0).
    {"decoder_line_feed_and_zeros_to_console", &kGlyphbin, {{Entry::kFile, "in.txt", "A_??"}},
     {"in.txt", "CON:"}, std::nullopt, "\r\n\0\0A_??\r\n"s, "", ""},

    // The printer as input gives no data and needs no device.
    {"printer_input_is_empty", &kBinglyph, {}, {"PRN:", "out.txt"}, "Man", "\r\n", "out.txt",
     ""},
    {"list_device_input_is_empty", &kGlyphbin, {}, {"lst:", "out.bin"}, "RUDm", "\r\n",
     "out.bin", ""},
    {"printer_input_typed", &kBinglyph, {}, {}, "pRn:\nout.txt\n",
     kInputPrompt + kOutputPrompt + "\r\n", "out.txt", ""},

    // One character device under two names may be both input and output:
    // writing it cannot destroy what is read.
    {"null_device_both_ways", &kBinglyph, {}, {"/dev/null", "/dev/./null"}, std::nullopt, "\r\n",
     "", ""},
    {"null_device_both_ways_decoder", &kGlyphbin, {}, {"//dev/null", "/dev/null"}, std::nullopt,
     "\r\n", "", ""},

    // Only the exact device names with their colon are devices.
    {"name_without_colon_is_a_file", &kBinglyph, {{Entry::kFile, "in.bin", "Man"}},
     {"in.bin", "CON"}, std::nullopt, "RUDm\r\n", "CON", "RUDm"},
    {"name_with_more_after_colon_is_a_file", &kBinglyph, {{Entry::kFile, "in.bin", "Man"}},
     {"in.bin", "prn:x"}, std::nullopt, "RUDm\r\n", "prn:x", "RUDm"},
    {"name_with_device_as_suffix_is_a_file", &kGlyphbin, {{Entry::kFile, "in.txt", "RUDm"}},
     {"in.txt", "xLST:"}, std::nullopt, "RUDm\r\n", "xLST:", "Man"},
};

class Device : public Workspace, public ::testing::WithParamInterface<DeviceCase> {
protected:
    void ExpectConversionThroughTheDevice()
    {
        const DeviceCase &c = GetParam();
        LayOut(work_, c.files);
        auto expected_files = Snapshot();
        if (!c.result_file.empty())
            expected_files[c.result_file] = "file: " + c.result;

        Outcome r = Run(*c.program, c.args, c.stdin_bytes);

        EXPECT_EQ(Status(r), "exit 0");
        EXPECT_EQ(r.out, c.program->banner + c.console);
        EXPECT_EQ(Snapshot(), expected_files);
    }
};

TEST_P(Device, ConvertsThroughTheDevice)
{
    ExpectConversionThroughTheDevice();
}

INSTANTIATE_TEST_SUITE_P(end_to_end_devices, Device, ::testing::ValuesIn(kDeviceCases),
                         LabelOf<DeviceCase>);

// The printer as output is the line printer device; where there is none,
// the output cannot be opened.
class Printer : public Workspace, public ::testing::WithParamInterface<Program> {};

TEST_P(Printer, OutputFailsWithoutALinePrinter)
{
    if (access("/dev/lp0", F_OK) == 0)
        GTEST_SKIP() << "this machine has /dev/lp0";
    const Program &program = GetParam();
    Write("in.bin", program.sample_input);
    const auto before = InventoryBeforeRun();

    const std::vector<std::vector<std::string>> runs = {
        {"in.bin", "PRN:"}, {"in.bin", "lst:"}, {"PRN:", "LST:"}};
    for (const auto &args : runs) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        Outcome r = Run(program, args);
        EXPECT_EQ(Status(r), "exit 1");
        EXPECT_EQ(r.out, program.banner + kNoOutput);
        EXPECT_EQ(Inventory(work_), before);
        // A missing device is never created in its place.
        EXPECT_NE(access("/dev/lp0", F_OK), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(end_to_end_devices, Printer, ::testing::Values(kBinglyph, kGlyphbin),
                         LabelOf<Program>);

// ===========================================================================
// Failures of reading and writing
// ===========================================================================

// An output that refuses every write: the echo so far, the unfinished echo
// line ended, then the message.
struct WriteFailureCase {
    std::string label;
    const Program *program;
    std::string input;
    std::string console;  // after the banner
};

void PrintTo(const WriteFailureCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<WriteFailureCase> kWriteFailureCases = {
    {"encoder_partial_line", &kBinglyph, "Man", "RUDm\r\n" + kCannotWrite},
    {"encoder_full_line", &kBinglyph, Repeat("Man", 16),
     Repeat("RUDm", 16) + "\r\n" + kCannotWrite},
    {"decoder_partial_line", &kGlyphbin, "RUDm", "RUDm\r\n" + kCannotWrite},
    {"decoder_full_line", &kGlyphbin, Repeat("RUDm", 16),
     Repeat("RUDm", 16) + "\r\n" + kCannotWrite},
};

class WriteFailure : public Workspace, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(WriteFailure, IsReportedAfterTheEcho)
{
    const WriteFailureCase &c = GetParam();
    Write("in.dat", c.input);

    Outcome r = Run(*c.program, {"in.dat", "/dev/full"});

    EXPECT_EQ(Status(r), "exit 1");
    EXPECT_EQ(r.out, c.program->banner + c.console);
}

INSTANTIATE_TEST_SUITE_P(end_to_end_full_device, WriteFailure,
                         ::testing::ValuesIn(kWriteFailureCases),
                         LabelOf<WriteFailureCase>);

class Failure : public Workspace, public ::testing::WithParamInterface<Program> {};

// A mebibyte into a full device: the conversion stops at the first refused
// write instead of echoing the whole input.
TEST_P(Failure, LargeInputToFullDeviceStopsEarly)
{
    const Program &program = GetParam();
    const std::string input = Repeat(program.sample_input, (1 << 20) / program.sample_input.size());
    Write("in.dat", input);
    const std::string whole_run =
        program.banner + model_echo(Repeat(kSampleEcho, input.size() / program.sample_input.size()));

    Outcome r = Run(program, {"in.dat", "/dev/full"});

    EXPECT_EQ(Status(r), "exit 1");
    ASSERT_GE(r.out.size(), kCannotWrite.size());
    ASSERT_EQ(r.out.substr(r.out.size() - kCannotWrite.size()), kCannotWrite);
    std::string shown = r.out.substr(0, r.out.size() - kCannotWrite.size());
    // What came before the message is the start of the echo, with its last
    // line ended if it was unfinished.
    ASSERT_GE(shown.size(), 2u);
    ASSERT_EQ(shown.substr(shown.size() - 2), "\r\n");
    const bool prefix = whole_run.compare(0, shown.size(), shown) == 0 ||
                        whole_run.compare(0, shown.size() - 2, shown, 0, shown.size() - 2) == 0;
    EXPECT_TRUE(prefix) << "the echo before the message is not the start of the whole echo";
    EXPECT_LT(shown.size(), whole_run.size() / 2);
}

// CON: as output while standard output is full: nothing can be shown, so
// the exit status is the only report.
TEST_P(Failure, ConsoleOutputOnFullDeviceExitsOne)
{
    const Program &program = GetParam();
    Write("in.dat", program.sample_input);
    Invocation call;
    call.args = {"in.dat", "CON:"};
    call.stdout_path = "/dev/full";

    Outcome r = Run(program, call);

    EXPECT_EQ(Status(r), "exit 1");
}

// /proc/self/mem opens but its first read fails: reported, not taken for
// an empty input.
TEST_P(Failure, FailedReadIsReported)
{
    const Program &program = GetParam();

    Outcome r = Run(program, {"/proc/self/mem", "out.dat"});

    EXPECT_EQ(Status(r), "exit 1");
    EXPECT_EQ(r.out, program.banner + kCannotRead);
}

INSTANTIATE_TEST_SUITE_P(end_to_end_failures, Failure, ::testing::Values(kBinglyph, kGlyphbin),
                         LabelOf<Program>);

// Standard output full or closed while the output is a regular file: the
// conversion still completes correctly, the file holds no console text, and
// the exit status tells that the console could not be written.  The larger
// input outlasts the console buffer, so the console fails mid-run.  With
// the data typed on the console no input file is open, so a program that
// let a file take the place of a closed standard output would fill the
// output with its console text.
struct ConsoleFailureCase {
    std::string label;
    const Program *program;
    std::size_t groups;
    bool close_stdout;        // otherwise /dev/full
    bool data_from_console;   // otherwise from a file
};

void PrintTo(const ConsoleFailureCase &c, std::ostream *os)
{
    *os << c.label;
}

const std::vector<ConsoleFailureCase> kConsoleFailureCases = {
    {"encoder_small_full_console", &kBinglyph, 1, false, false},
    {"encoder_large_full_console", &kBinglyph, 100000, false, false},
    {"encoder_small_closed_console", &kBinglyph, 1, true, false},
    {"encoder_large_closed_console", &kBinglyph, 100000, true, false},
    {"encoder_console_data_closed_console", &kBinglyph, 1, true, true},
    {"decoder_small_full_console", &kGlyphbin, 1, false, false},
    {"decoder_large_full_console", &kGlyphbin, 100000, false, false},
    {"decoder_small_closed_console", &kGlyphbin, 1, true, false},
    {"decoder_large_closed_console", &kGlyphbin, 100000, true, false},
    {"decoder_console_data_closed_console", &kGlyphbin, 1, true, true},
};

class ConsoleFailure : public Workspace,
                       public ::testing::WithParamInterface<ConsoleFailureCase> {};

TEST_P(ConsoleFailure, FileOutputIsStillComplete)
{
    const ConsoleFailureCase &c = GetParam();
    const std::string data = Repeat(c.program->sample_input, c.groups);
    Invocation call;
    if (c.data_from_console) {
        call.args = {"CON:", "out.dat"};
        call.stdin_bytes = data;
    } else {
        Write("in.dat", data);
        call.args = {"in.dat", "out.dat"};
    }
    if (c.close_stdout)
        call.close_stdout = true;
    else
        call.stdout_path = "/dev/full";

    Outcome r = Run(*c.program, call);

    EXPECT_EQ(Status(r), "exit 1");
    EXPECT_EQ(Read("out.dat"), Repeat(c.program->sample_output, c.groups));
}

INSTANTIATE_TEST_SUITE_P(end_to_end_failures, ConsoleFailure,
                         ::testing::ValuesIn(kConsoleFailureCases),
                         LabelOf<ConsoleFailureCase>);

// ===========================================================================
// The cases that hold only for the programs of one platform
// ===========================================================================

// They come from that platform's folder, which names them in its
// tests.cmake; they use the fixtures above.
#include "platform_cases.h"

}  // namespace
