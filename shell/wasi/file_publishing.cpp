// Whole files or nothing on WASI, beyond what the layers over descriptors
// share (descriptor_publishing.cpp).  WASI has no rename that refuses an
// existing target, so the shared link and unlink is the rename.  The
// module has no signals: the host removes the temporaries when the run is
// stopped.  run-wasi, told so by an export of this file, watches the files
// the module creates exclusively under a temporary's name (beginning
// ".glyphunpack-") and, on Ctrl-C, SIGTERM or SIGHUP, removes those still
// there and ends the run with status 1.  So a temporary is removed from
// the moment it is created; its number holds run-wasi's process ID, which
// names it after a kill.

#include <cstdint>
#include <cstdlib>
#include <wasi/api.h>

#include "descriptor_files.h"
#include "file_publishing.h"

namespace {

// The process ID of the host, set by run-wasi.
constexpr const char *PROCESS_NUMBER = "GLYPH_PROCESS_NUMBER";

} // namespace

int rename_without_replacing(const char *from, const char *to)
{
    return publish_without_replacing(from, to);
}

// Nothing to arrange inside the module: the host sees the temporary
// created and removed.
void remove_when_stopped(const char *)
{
}

unsigned long process_number()
{
    const char *given = std::getenv(PROCESS_NUMBER);
    unsigned long number = 0;
    for (const char *digit = given ? given : ""; *digit >= '0' && *digit <= '9'; ++digit)
        number = number * 10 + static_cast<unsigned long>(*digit - '0');
    if (number != 0)
        return number;
    // Another host: a random number in the range of Linux's process IDs
    // keeps runs at once apart as well (exclusive creation refuses the
    // rare name that is taken).
    if (__wasi_random_get(reinterpret_cast<std::uint8_t *>(&number), sizeof number) != 0)
        return 1;
    return 1 + number % 4194304u;
}

// Exported, so that run-wasi, which looks for it before the module starts,
// knows that this program makes temporaries for it to remove on a stop.
extern "C" __attribute__((export_name("glyph_temporaries_removed_on_stop"))) void
temporaries_removed_on_stop()
{
}
