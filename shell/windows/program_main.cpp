// Process entry of both programs.  The words come from the UTF-16 command
// line, split here by Windows' rules rather than by the C runtime, which
// may expand wildcards that the front end must see and refuse.

#include "command_line.h"
#include "front_end.h"
#include "platform_io.h"
#include "stream_table.h"

int main()
{
    platform_start();
    char **words;
    int count = split_command_line(GetCommandLineW(), words);
    int status = front_end_main(count, words);
    // Whatever is still buffered for the console goes out on every path; a
    // console that could not be written leaves the exit status as the only
    // report.
    if (flush_console() != 0)
        status = 1;
    return status;
}
