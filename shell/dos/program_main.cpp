// Process entry of both programs as .COM files.  DOS loads the file at
// offset 100h of a segment that then holds the program segment prefix, the
// code, the data and the stack, with every segment register pointing to
// it and SP at the top.

#include <cstring>

#include "dos_files.h"
#include "dos_version.h"
#include "front_end.h"
#include "int21.h"
#include "platform_io.h"

// Start-up.  DOS gives a .COM file the largest free block of memory, which
// may be shorter than the 64 KiB segment that the code, the data, the
// buffers and the stack take; before anything is written past the file
// (the stack, the uninitialised data) the end of the block, which the
// program segment prefix holds at offset 2, is checked against the end of
// the segment.  A short block ends the run with the stack moved inside it.
// Otherwise: the code compiled for 16-bit mode addresses the stack through
// ESP, whose upper half DOS leaves undefined, and the uninitialised data is
// not in the file and must be cleared.
asm(R"(
    .section .text.entry, "ax"
    .globl _start
_start:
    cld
    movw 2, %bx
    movw %cs, %ax
    subw %ax, %bx
    cmpw $0x1000, %bx
    jae 1f
    shlw $4, %bx
    andw $0xFFFE, %bx
    movw %bx, %sp
    movzwl %sp, %esp
    calll dos_short_of_memory
1:
    movzwl %sp, %esp
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    calll dos_start
)");

// The command tail in the program segment prefix: its length, then the
// characters, ended by a carriage return.  Placed at 80h by the link.
extern unsigned char command_tail[128];

namespace {

// DOS keeps at most 126 characters of a command tail, which hold at most
// 63 words.
constexpr unsigned TAIL_SIZE = 126;
constexpr int MAX_WORDS = 64;

char tail_text[128];
char empty_argument[1];
char *arguments[MAX_WORDS + 1];

// Longer than any name: stands for a name that DOS cut short.
char overlong_word[NAME_SIZE + 1];

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits the command tail into words at blanks and tabs only, without
// quoting; argument 0 is empty.  A tail that fills all 126 characters may
// have lost the end of its last word, which would then name another file:
// when that word is the input's or the output's name, the front end gets a
// word longer than any name in its place and refuses it as too long,
// before anything is opened.  A later word is not used anyway.
int split_command_tail()
{
    unsigned length = command_tail[0] < 127 ? command_tail[0] : 127;
    unsigned kept = 0;
    for (; kept < length && command_tail[1 + kept] != '\r'; ++kept)
        tail_text[kept] = static_cast<char>(command_tail[1 + kept]);
    int count = 0;
    arguments[count++] = empty_argument;
    for (char *next = tail_text; *next && count < MAX_WORDS;) {
        while (is_blank(*next))
            *next++ = '\0';
        if (*next == '\0')
            break;
        arguments[count++] = next;
        while (*next && !is_blank(*next))
            ++next;
    }
    bool cut = kept >= TAIL_SIZE && !is_blank(static_cast<char>(command_tail[kept]));
    if (cut && (count == 2 || count == 3)) {
        std::memset(overlong_word, 'X', NAME_SIZE);
        arguments[count - 1] = overlong_word;
    }
    return count;
}

// Ends the run as the set of services does.
[[noreturn]] void end_run(const dos_service_set &services, int status)
{
    services.end_run(status);
    __builtin_unreachable();
}

// Text straight to Display Output, each line feed as CR LF.
void display_text(const char *text)
{
    for (; *text; ++text) {
        if (*text == '\n')
            dos_display('\r');
        dos_display(static_cast<unsigned char>(*text));
    }
}

} // namespace

// DOS 1 knows neither function 4Ch nor an exit status: INT 20h ends its run.
void dos_1_end_run(int)
{
    dos_1_terminate();
}

void handle_end_run(int status)
{
    dos_terminate(static_cast<unsigned char>(status));
}

// The program's memory block is shorter than its segment: nothing beyond
// the file may be touched, the console's buffer and every other global
// included, so the banner and the message go straight to Display Output.
extern "C" [[noreturn]] void dos_short_of_memory()
{
    display_text(banner_text);
    display_text("Not enough memory!\n");
    end_run(dos_services_of(dos_level_of(dos_major_version())), 1);
}

void end_run_with_message(const char *message)
{
    print_text(message);
    flush_console();
    end_run(*dos_services, 1);
}

extern "C" [[noreturn]] void dos_start()
{
    unsigned major_version = dos_major_version();
    dos_services = &dos_services_of(dos_level_of(major_version));
    if (major_version >= 4)
        load_file_name_capitals();
    platform_start();
    int status = front_end_main(split_command_tail(), arguments);
    // Standard output that could not take the console's text (a full disk
    // behind a redirection) leaves the exit status as the only report.
    if (flush_console() != 0 || !console_output_kept())
        status = 1;
    end_run(*dos_services, status);
}
