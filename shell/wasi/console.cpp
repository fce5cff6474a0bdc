// The console's WASI side: standard input and output are descriptors 0 and
// 1 of the module, which the host connects to its own.

#include <unistd.h>

#include "preopens.h"
#include "wasi_files.h"

long read_console_input(unsigned char *data, std::size_t count)
{
    return read_some(STDIN_FILENO, data, count);
}

int write_console_output(const unsigned char *data, std::size_t count)
{
    return write_all(STDOUT_FILENO, data, count);
}

long read_console_line(char *line, std::size_t size)
{
    return read_buffered_line(line, size);
}

// WASI has no signals, so a vanished reader or a full disk already shows as
// a failed write, and the host holds every standard descriptor open (Node
// puts /dev/null where it found one closed): only the preopened folders
// are to be learnt.
void platform_start()
{
    find_preopens();
}
