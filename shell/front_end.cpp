// One run of a converter: banner, the two names, the checks that protect
// the files, opening, converting, closing, and one line for any failure.

#include <cstring>

#include "glyph_echo.h"
#include "front_end.h"
#include "platform_io.h"
#include "program_questions.h"

char input_name[NAME_SIZE];
char output_name[NAME_SIZE];
char *const name_table[3] = {nullptr, input_name, output_name};

namespace {

constexpr int INPUT = 1;
constexpr int OUTPUT = 2;

// Set for a name that does not fit its buffer; such a name is never used.
bool name_too_long[3];

// Set for a typed name that holds code 0.  No file has such a name, and
// cut short at the zero it would name another one, so it is never opened.
bool name_holds_zero[3];

// True for a name that names no file as it stands: it holds code 0, or is
// a word of the command line that the host changed on its way in.
bool name_unusable(int which)
{
    return name_holds_zero[which] || word_changed[which];
}

void take_argument(int which, const char *word)
{
    std::size_t length = std::strlen(word);
    name_too_long[which] = length >= NAME_SIZE;
    if (name_too_long[which])
        length = 0;
    std::memcpy(name_table[which], word, length);
    name_table[which][length] = '\0';
}

char capital(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int refuse(const char *message)
{
    print_text(message);
    return 1;
}

// A name known so far, or null for one that is never opened: it did not
// fit, or names no file as it stands.
const char *known_name(int which)
{
    return name_too_long[which] || name_unusable(which) ? nullptr : name_table[which];
}

// Before the console's text goes anywhere, sends it where it lands in no
// file of the run, as far as the names known so far and the streams
// opened (0: none yet) tell: a refused run leaves those files as they
// were, and none is read back as its own echo.
void place_console(int input, int output)
{
    set_console_channel(console_channel_for(known_name(INPUT), known_name(OUTPUT), input, output));
}

// Refuses a run whose streams are one file.  The open streams may show a
// file of the run that the names did not (a name changed in between).
int refuse_same_file(int input, int output)
{
    place_console(input, output);
    return refuse("File descriptors must be different!\n");
}

// Closes both streams after the conversion and reports the first fault: a
// write that failed ended the conversion at once; a read that failed ended
// the data early.  An unfinished echo line is ended before the message.
int finish_conversion(int input, int output)
{
    bool cannot_write = write_failed(output);
    bool cannot_read = !cannot_write && read_failed(input);
    close_stream(input);
    if (close_stream(output) != 0 && !cannot_read)
        cannot_write = true;
    if (!cannot_write && !cannot_read) {
        print_text("\n");
        return 0;
    }
    if (groups_on_line != 0)
        print_text("\n");
    return refuse(cannot_write ? "Can't write output file!\n" : "Can't read input file!\n");
}

} // namespace

const char *prompt_for_name(int which)
{
    // The prompt, and the banner before it, must be shown before the
    // answer is read: only the names already known can keep them out of a
    // file of the run.
    place_console(0, 0);
    print_text(which == INPUT ? "Enter file descriptor for input file.\n"
                              : "Enter file descriptor for output file.\n");
    char *name = name_table[which];
    // A typed name comes byte for byte.
    word_changed[which] = false;
    long length = read_console_line(name, NAME_SIZE);
    // The end of the input answers like an empty line.
    name_too_long[which] = length >= static_cast<long>(NAME_SIZE);
    if (length < 0 || name_too_long[which])
        name[0] = '\0';
    else
        name_holds_zero[which] = std::strlen(name) != static_cast<std::size_t>(length);
    return name;
}

int scan_name(int which)
{
    char *name = name_table[which];
    int wildcard = 0;
    std::size_t length = 0;
    for (; name[length] != '\0'; ++length)
        if (name[length] == '*' || name[length] == '?')
            wildcard = 1;
    if (length > 0 && name[length - 1] == '\n')
        name[length - 1] = '\0';
    return wildcard;
}

bool names_equal()
{
    std::size_t length = std::strlen(input_name);
    if (length != std::strlen(output_name))
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (capital(input_name[i]) != capital(output_name[i]))
            return false;
    return true;
}

int front_end_main(int argument_count, char **arguments)
{
    print_text(banner_text);
    groups_on_line = 0;

    // Answered only as the one word of the command line: with a second
    // word, or typed at a prompt, each is the name of a file.
    if (answers_question(argument_count, arguments, usage_text, MANUAL_NAME))
        return 0;

    if (argument_count > 1) {
        take_argument(INPUT, arguments[1]);
        if (argument_count > 2)
            take_argument(OUTPUT, arguments[2]);
        else
            prompt_for_name(OUTPUT);
    } else {
        prompt_for_name(INPUT);
        prompt_for_name(OUTPUT);
    }

    // Every message from here on goes where it changes no file that the
    // names lead to.
    place_console(0, 0);

    // A name that did not fit is refused whole: a cut-off name would open
    // some other file.
    if (name_too_long[INPUT] || name_too_long[OUTPUT])
        return refuse("File descriptor too long!\n");

    int input_wildcard = scan_name(INPUT);
    int output_wildcard = scan_name(OUTPUT);
    // Two changed words may read alike where the words given did not.
    bool same_name = !word_changed[INPUT] && !word_changed[OUTPUT] && names_equal();
    if (input_wildcard || output_wildcard)
        return refuse(wildcard_message);
    if (same_name)
        return refuse("File descriptors must be different!\n");

    int input = name_unusable(INPUT) ? 0 : open_stream(input_name, "r");
    if (input == 0)
        return refuse("Can't open input file!\n");
    // Another name of the input itself would be emptied by opening it for
    // writing, destroying the data before it is read; and an echo that goes
    // into the input (the console's input included) would be read back and
    // echoed again without end.  Both are refused before the output is
    // created.
    if ((!name_unusable(OUTPUT) && stream_is_file(input, output_name)) ||
        stream_is_file(input, "CON:"))
        return refuse_same_file(input, 0);
    int output = name_unusable(OUTPUT) ? 0 : open_stream(output_name, "w");
    if (output == 0)
        return refuse("Can't open output file!\n");
    // The checks above went by name; these look at what was really opened,
    // so nothing that happens to the names in between can slip past them.
    // The output keeps its data until both have passed.
    if (streams_collide(input, output))
        return refuse_same_file(input, output);
    if (empty_stream(output) != 0)
        return refuse("Can't open output file!\n");

    convert_streams(input, output);
    return finish_conversion(input, output);
}
