// The three sets of DOS services: file control blocks and the keyboard
// under DOS 1, handles from DOS 2 on, and Get True Name from DOS 3 on.

#include "dos_files.h"
#include "dos_version.h"
#include "fcb_files.h"

namespace {

const dos_service_set dos_1_services = {
    key_console_start, key_console_input, display_console_output, display_console_output,
    typed_line,
    fcb_open, fcb_create, fcb_read, fcb_write, fcb_close, fcb_close_written, never_null_device,
    fcb_name_identity, RECORD_SIZE, dos_1_end_run,
};

const dos_service_set dos_2_services = {
    handle_console_start, handle_console_input, handle_console_output, handle_console_error,
    read_buffered_line,
    handle_open, handle_create, handle_read, handle_write, handle_close, handle_close_written,
    handle_stream_is_null, folded_name, 1, handle_end_run,
};

const dos_service_set dos_3_services = {
    handle_console_start, handle_console_input, handle_console_output, handle_console_error,
    read_buffered_line,
    handle_open, handle_create, handle_read, handle_write, handle_close, handle_close_written,
    handle_stream_is_null, folded_true_name, 1, handle_end_run,
};

} // namespace

const dos_service_set *dos_services = &dos_1_services;

const dos_service_set &dos_services_of(dos_level level)
{
    if (level == DOS_1)
        return dos_1_services;
    return level == DOS_2 ? dos_2_services : dos_3_services;
}
