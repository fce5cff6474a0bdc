// The preparation of a WASI module before the front end runs.  Standard
// input and output are descriptors 0 and 1 of the module, which the host
// connects to its own.

#include "platform_io.h"
#include "preopens.h"

// WASI has no signals, so a vanished reader or a full disk already shows as
// a failed write, and the host holds every standard descriptor open (Node
// puts /dev/null where it found one closed): only the preopened folders
// are to be learnt.
void platform_start()
{
    find_preopens();
}
