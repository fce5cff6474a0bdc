// Process entry of both programs where the C library calls main with the
// arguments as they are.

#include "front_end.h"
#include "platform_io.h"

int main(int argc, char **argv)
{
    platform_start();
    int status = front_end_main(argc, argv);
    // Whatever is still buffered for the console goes out on every path; a
    // console that could not be written leaves the exit status as the only
    // report.
    if (flush_console() != 0)
        status = 1;
    return status;
}
