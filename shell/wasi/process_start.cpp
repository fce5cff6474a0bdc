// The preparation of a WASI module before the front end runs.  Standard
// input and output are descriptors 0 and 1 of the module, which the host
// connects to its own.

#include <cstdlib>

#include "platform_io.h"
#include "preopens.h"
#include "program_questions.h"

namespace {

// WASI passes the words of the command line as UTF-8, so a host given a
// word whose bytes are not UTF-8 passes another word in its place (Node
// puts U+FFFD where the bytes were).  run-wasi, which can still see the
// bytes, lists such words in this variable: their numbers, 1 for the first
// word after the program's name, apart by blanks.
constexpr const char *CHANGED_WORDS = "GLYPH_CHANGED_WORDS";

void mark_changed_words()
{
    const char *list = std::getenv(CHANGED_WORDS);
    for (const char *next = list ? list : ""; *next != '\0';) {
        long number = 0;
        bool digits = false;
        for (; *next >= '0' && *next <= '9'; ++next, digits = true)
            number = number < 100 ? number * 10 + (*next - '0') : number;
        if (digits && (number == 1 || number == 2))
            word_changed[number] = true;
        if (!digits)
            ++next;
    }
}

} // namespace

// WASI has no signals, so a vanished reader or a full disk already shows as
// a failed write, and the host holds every standard descriptor open (Node
// puts /dev/null where it found one closed): only the preopened folders
// and the words the host changed are to be learnt.
void platform_start()
{
    find_preopens();
    mark_changed_words();
}
