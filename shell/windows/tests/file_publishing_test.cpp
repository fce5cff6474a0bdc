// The Windows realisation of file_publishing.h, in-process: the names that
// platform_file_name makes of the shared rules' plain names, and files
// created only where none is, moved only where nothing is, looked up and
// removed, in the current folder.  Built by the Windows build and run under
// Wine by `make test-windows` in a folder of its own; prints each case that
// fails and exits with 1 if any does.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_publishing.h"
#include "platform_io.h"

namespace {

int failures = 0;

void check(bool holds, const std::string &what)
{
    if (!holds) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    }
}

struct name_case {
    const char *label;
    std::string given;
    std::string made;  // "" when nothing is left
};

const std::string a251(251, 'a');
const std::string a247(247, 'a');
const std::string a246(246, 'a');

const std::vector<name_case> name_cases = {
    {"plain_name_kept", "report.pdf", "report.pdf"},
    {"utf8_kept", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80.txt", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80.txt"},
    {"forbidden_characters", "a<b>c\"d|e.txt", "a_b_c_d_e.txt"},
    {"controls", std::string("a\x01\x1f" "b"), "a__b"},
    {"trailing_dot", "x.", "x"},
    {"trailing_blank", "x ", "x"},
    {"trailing_dots_and_blanks", "x. . ", "x"},
    {"only_dots_and_blanks", ". .", ""},
    {"inner_dots_kept", "a.b.c", "a.b.c"},
    // Windows' devices, in any letter case and with any extension.
    {"console", "CON", "_CON"},
    {"console_lower_case", "con", "_con"},
    {"null_with_extension", "NUL.TXT", "_NUL.TXT"},
    {"console_with_extension", "con.txt", "_con.txt"},
    {"printer_two_extensions", "Prn.tar.gz", "_Prn.tar.gz"},
    {"aux", "aux", "_aux"},
    {"serial_port", "COM1", "_COM1"},
    {"serial_port_nine", "com9.log", "_com9.log"},
    {"parallel_port", "LPT3", "_LPT3"},
    {"port_with_superscript", "COM\xc2\xb9", "_COM\xc2\xb9"},
    {"console_input_buffer", "CONIN$", "_CONIN$"},
    {"device_blank_before_extension", "NUL .txt", "_NUL .txt"},
    {"device_after_trailing_dot_dropped", "AUX.", "_AUX"},
    // Names that only start like a device are plain.
    {"port_zero", "COM0", "COM0"},
    {"port_ten", "LPT10", "LPT10"},
    {"longer_word", "CONSOLE.txt", "CONSOLE.txt"},
    {"device_inside", "my CON.txt", "my CON.txt"},
    // Bytes that are no part of well-formed UTF-8: each one a "_".
    {"invalid_bytes", "\xff\xfe.bin", "__.bin"},
    {"cut_sequence", "ab\xc3", "ab_"},
    {"overlong_form", "\xc0\xaf" "x", "__x"},
    {"unpaired_surrogate", "\xed\xa0\x80.txt", "___.txt"},
    {"beyond_unicode", "\xf4\x90\x80\x80", "____"},
    // The longest name: a device's keeps its extension, one character
    // before it giving way to the "_".
    {"longest_plain_name", a251 + ".txt", a251 + ".txt"},
    {"longest_device_name", "CON." + a247 + ".txt", "_CON." + a246 + ".txt"},
    {"longest_device_name_cut_in_a_character", "CON." + std::string(245, 'a') + "\xc3\xa4.txt",
     "_CON." + std::string(245, 'a') + ".txt"},
};

void check_names()
{
    for (const name_case &c : name_cases) {
        char name[256];
        std::memcpy(name, c.given.data(), c.given.size());
        name[c.given.size()] = '\0';
        std::size_t length = platform_file_name(name, c.given.size());
        std::string made(name, length);
        check(made == c.made && name[length] == '\0', std::string(c.label) + ": made \"" + made +
                                                          "\", expected \"" + c.made + "\"");
        check(length <= 255, std::string(c.label) + ": longer than 255 bytes");
    }
}

bool write_file(const char *name, const char *text)
{
    int stream = open_stream(name, "w");
    if (stream == 0)
        return false;
    bool written = empty_stream(stream) == 0 &&
                   write_output(stream, reinterpret_cast<const unsigned char *>(text), std::strlen(text)) ==
                       std::strlen(text);
    return close_stream(stream) == 0 && written;
}

std::string read_file(const char *name)
{
    int stream = open_stream(name, "r");
    if (stream == 0)
        return "(none)";
    unsigned char data[64];
    std::size_t got = read_input(stream, data, sizeof data);
    close_stream(stream);
    return std::string(reinterpret_cast<const char *>(data), got);
}

void check_files()
{
    remove_file("new.txt");
    remove_file("old.txt");
    remove_file("moved.txt");
    check(!name_taken("new.txt"), "a missing file is taken");
    check(!name_taken("missing\\new.txt"), "a file in a missing folder is taken");
    int stream = create_new_file("new.txt");
    check(stream != 0, "create_new_file of a missing file failed");
    check(write_output(stream, reinterpret_cast<const unsigned char *>("new\n"), 4) == 4 &&
              close_stream(stream) == 0,
          "the new file could not be written");
    check(name_taken("new.txt") && name_taken("NEW.TXT"), "a file, in other letters too, is not taken");
    check(name_taken("."), "the current folder is not taken");
    // Neither creating nor moving ever empties or replaces a file.
    check(write_file("old.txt", "old\r\n"), "old.txt could not be written");
    check(create_new_file("old.txt") == 0, "create_new_file opened an existing file");
    check(create_new_file("OLD.TXT") == 0, "create_new_file opened an existing file in capitals");
    check(read_file("old.txt") == "old\r\n", "create_new_file changed an existing file");
    check(rename_without_replacing("new.txt", "old.txt") == -1, "a move replaced an existing file");
    check(rename_without_replacing("new.txt", "Old.Txt") == -1, "a move replaced a file of other letters");
    check(read_file("old.txt") == "old\r\n" && read_file("new.txt") == "new\n",
          "a refused move changed a file");
    check(rename_without_replacing("new.txt", ".") == -1, "a move replaced the folder");
    check(rename_without_replacing("new.txt", "moved.txt") == 0, "a move to a free name failed");
    check(!name_taken("new.txt") && read_file("moved.txt") == "new\n", "the moved file is not the one");
    check(rename_without_replacing("new.txt", "again.txt") == -1, "a missing file was moved");
    check(remove_file("moved.txt") == 0 && !name_taken("moved.txt"), "a file could not be removed");
    check(remove_file("moved.txt") == -1, "a missing file was removed");
    remove_file("old.txt");
}

} // namespace

int main()
{
    platform_start();
    check_names();
    check_files();
    std::printf("%zu names and the file operations checked, %d failures\n", name_cases.size(), failures);
    return failures == 0 ? 0 : 1;
}
