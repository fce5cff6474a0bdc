// Process entry of both programs as .COM files.  DOS loads the file at
// offset 100h of a segment that then holds the program segment prefix, the
// code, the data and the stack, with every segment register pointing to
// it and SP at the top.

#include "dos_version.h"
#include "front_end.h"
#include "int21.h"
#include "platform_io.h"

// Start-up: the code compiled for 16-bit mode addresses the stack through
// ESP, whose upper half DOS leaves undefined; the uninitialised data is not
// in the file and must be cleared.
asm(R"(
    .section .text.entry, "ax"
    .globl _start
_start:
    cld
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

// The 126 characters of a command tail hold at most 63 words.
constexpr int MAX_WORDS = 64;

char tail_text[128];
char empty_argument[1];
char *arguments[MAX_WORDS + 1];

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits the command tail into words at blanks and tabs only, without
// quoting; argument 0 is empty.
int split_command_tail()
{
    unsigned length = command_tail[0] < 127 ? command_tail[0] : 127;
    for (unsigned i = 0; i < length && command_tail[1 + i] != '\r'; ++i)
        tail_text[i] = static_cast<char>(command_tail[1 + i]);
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
    return count;
}

} // namespace

extern "C" [[noreturn]] void dos_start()
{
    dos_running = dos_level_of(dos_major_version());
    platform_start();
    int status = front_end_main(split_command_tail(), arguments);
    flush_console();
    // DOS 1 knows neither function 4Ch nor an exit status.
    if (dos_running == DOS_1)
        dos_1_terminate();
    dos_terminate(static_cast<unsigned char>(status));
}
