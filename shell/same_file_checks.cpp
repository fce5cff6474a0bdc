// The checks that keep a run from destroying its own data: whether a name,
// an open stream and the console's two sides are one file, and where the
// console's text may go without landing in such a file.  The platform
// tells what file each of them is, where it can.

#include "device_names.h"
#include "stream_layer.h"

namespace {

constexpr bool READ = false, WRITTEN = true;

// What an open stream reads or writes.  The console stands for standard
// input when it is read and for standard output when it is written; the
// printer never counts.  This and echo_is_run_file are kept out of line:
// inlined at every call they make the 16-bit programs 500 bytes larger.
[[gnu::noinline]] bool identity_of(int stream, bool written, file_identity &identity)
{
    const stream_slot &slot = stream_table[stream];
    if (slot.kind == STREAM_CONSOLE)
        return written ? standard_output_identity(identity) : standard_input_identity(identity);
    return holds_file(slot) && stream_identity(stream, identity);
}

// True when standard output, known as echo_file, is the input's file or
// the output's (output 0: not yet opened; the console as the output is
// standard output itself, so it never counts).
[[gnu::noinline]] bool echo_is_run_file(int input, int output, const file_identity &echo_file)
{
    file_identity run_file;
    if (identity_of(input, READ, run_file) && same_file(run_file, echo_file))
        return true;
    return output != 0 && output != CONSOLE_STREAM && identity_of(output, WRITTEN, run_file) &&
           same_file(run_file, echo_file);
}

// What a name of the run leads to, looked up without opening it: the
// console stands for standard input when it is read and for standard
// output when it is written; the printer never counts.
bool identity_of_name(const char *name, bool written, file_identity &identity)
{
    device_name device = device_of(name);
    if (device == PRINTER_DEVICE || name[0] == '\0')
        return false;
    if (device == CONSOLE_DEVICE)
        return written ? standard_output_identity(identity) : standard_input_identity(identity);
    return name_identity(name, identity);
}

// True when file is one that the run reads or writes, by the names known
// so far or the streams opened (see console_channel_for).
bool is_run_file(const file_identity &file, const char *input_name, const char *output_name,
                 int input, int output)
{
    file_identity named;
    if (input_name && identity_of_name(input_name, READ, named) && same_file(named, file))
        return true;
    if (output_name && device_of(output_name) != CONSOLE_DEVICE &&
        identity_of_name(output_name, WRITTEN, named) && same_file(named, file))
        return true;
    return echo_is_run_file(input, output, file);
}

} // namespace

bool stream_is_file(int stream, const char *name)
{
    // The console as the stream reads standard input and, named as the
    // output, writes standard output: either may be a file, and both may
    // be one pipe, which would then carry the echo back into the input.
    file_identity open_file, named_file;
    return identity_of(stream, READ, open_file) && identity_of_name(name, WRITTEN, named_file) &&
           same_file(open_file, named_file);
}

bool streams_collide(int input, int output)
{
    file_identity first, second;
    if (identity_of(input, READ, first) && identity_of(output, WRITTEN, second) &&
        same_file(first, second))
        return true;
    return standard_output_identity(first) && echo_is_run_file(input, output, first);
}

console_channel console_channel_for(const char *input_name, const char *output_name, int input,
                                    int output)
{
    if (!STANDARD_STREAMS_KNOWN)
        return TO_STANDARD_OUTPUT;
    file_identity standard;
    if (!standard_output_identity(standard) ||
        !is_run_file(standard, input_name, output_name, input, output))
        return TO_STANDARD_OUTPUT;
    if (!standard_error_identity(standard) ||
        !is_run_file(standard, input_name, output_name, input, output))
        return TO_STANDARD_ERROR;
    return TO_NOWHERE;
}
