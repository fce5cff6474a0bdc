// A converter run in-process, as every in-process test and the fuzz targets
// run it: its input and output opened as the platform's streams, its
// console (standard output) sent to a file while it runs.  Knows nothing of
// the test framework, so that the fuzz targets use it too.
#pragma once

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "glyph_echo.h"
#include "platform_io.h"
#include "run_program.h"

// What the converter made of it: the console's text and how the streams
// ended.
struct in_process_run {
    bool opened = false;  // both streams opened, and the output emptied
    bool read_failed = false;
    bool write_failed = false;
    int input_closed = -1;  // what close_stream returned
    int output_closed = -1;
    int console_flushed = -1;  // what flush_console returned
    std::string echo;
};

// Converts input_path into output_path with converter, the console going to
// console_path.  prepare(input, output) may change the opened streams before
// the conversion (a descriptor of its own to read, buffers of its own).
template <typename Prepare>
in_process_run convert_in_process(void (*converter)(int, int), const std::string &input_path,
                                  const std::string &output_path, const std::string &console_path,
                                  Prepare prepare)
{
    in_process_run run;
    std::fflush(stdout);
    int saved_stdout = dup(STDOUT_FILENO);
    int console = open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saved_stdout < 0 || console < 0) {
        for (int descriptor : {saved_stdout, console})
            if (descriptor >= 0)
                close(descriptor);
        run.echo = "(console not captured)";
        return run;
    }
    dup2(console, STDOUT_FILENO);
    close(console);

    groups_on_line = 0;
    int input = open_stream(input_path.c_str(), "r");
    int output = open_stream(output_path.c_str(), "w");
    run.opened = input != 0 && output != 0 && empty_stream(output) == 0;
    if (run.opened) {
        prepare(input, output);
        converter(input, output);
        run.read_failed = read_failed(input);
        run.write_failed = write_failed(output);
    }
    if (input != 0)
        run.input_closed = close_stream(input);
    if (output != 0)
        run.output_closed = close_stream(output);
    run.console_flushed = flush_console();

    dup2(saved_stdout, STDOUT_FILENO);
    close(saved_stdout);
    run.echo = run_program::read_file(console_path);
    return run;
}

inline in_process_run convert_in_process(void (*converter)(int, int), const std::string &input_path,
                                         const std::string &output_path,
                                         const std::string &console_path)
{
    return convert_in_process(converter, input_path, output_path, console_path, [](int, int) {});
}
