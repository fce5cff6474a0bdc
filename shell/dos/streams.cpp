// File and printer streams over the file services of the running DOS:
// opening, closing, the raw transfers under the shared buffers
// (stream_buffers.cpp) and what stands for a file when two are compared.

#include <cstring>

#include "dos_files.h"
#include "dos_names.h"
#include "dos_version.h"
#include "int21.h"

char stream_identities[STREAM_TABLE_SIZE][NAME_SIZE];

void keep_identity(int stream, const char *name)
{
    if (!dos_services->identity_of_name(name, stream_identities[stream]))
        stream_identities[stream][0] = '\0';
}

namespace {

// Under DOS 1 the last, partial record is filled up with code 26 and
// written whole.
bool write_last_record(stream_slot &slot, int stream)
{
    std::size_t count = static_cast<std::size_t>(slot.write_next - slot.buffer);
    std::size_t record = dos_services->record_size;
    if (record == 1 || count == 0)
        return true;
    std::memset(slot.write_next, END_OF_TEXT, record - count);
    slot.write_next = slot.buffer;
    return dos_services->write_file(stream, slot.buffer, record);
}

} // namespace

// DOS tells nothing of standard input before it is read.
bool standard_input_readable()
{
    return true;
}

// The printer as the input gives no data, as PRN: does, whatever its
// device answers.
stream_kind open_input_file(int stream, const char *name)
{
    if (names_printer(name))
        return STREAM_EMPTY_READER;
    if (!dos_services->open_file(stream, name))
        return STREAM_FREE;
    // The end of NUL's data comes at once, whatever the DOS's device says.
    if (dos_services->is_null_device(stream)) {
        dos_services->close_file(stream);
        return STREAM_EMPTY_READER;
    }
    keep_identity(stream, name);
    return STREAM_FILE_READER;
}

// Create (3Ch, or 16h under DOS 1) empties the file at once: DOS can open a
// file for writing without emptying it, but tells nothing of the file
// behind an open handle, so the checks by name made before the output is
// opened are all the protection there is, and waiting to empty it would
// guard against nothing.  Its name is folded first, so that a name too
// long to compare ends the run before the file is touched, whatever
// checks came before (none do after an input that gives no data).
stream_kind open_output_file(int stream, const char *name)
{
    keep_identity(stream, name);
    return dos_services->create_file(stream, name) ? STREAM_FILE_WRITER : STREAM_FREE;
}

// The printer takes bytes one at a time through Printer Output.
stream_kind open_printer(int)
{
    return STREAM_PRINTER;
}

int empty_file(int)
{
    return 0;
}

// A file whose data could not all be written is closed all the same: a
// DOS 1 file that is never closed keeps none of what reached the disk.
bool release_file(int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind != STREAM_FILE_WRITER)
        return dos_services->close_file(stream);
    bool written = slot.write_failed || write_last_record(slot, stream);
    bool closed = dos_services->close_written_file(stream);
    return written && closed;
}

long read_stream_data(int stream, unsigned char *data, std::size_t count)
{
    return dos_services->read_file(stream, data, count);
}

// The printer takes every byte at once and reports no failure.  DOS 1
// takes whole records; the rest waits for more data or the close.
long write_stream_data(int stream, const unsigned char *data, std::size_t count)
{
    if (stream_table[stream].kind == STREAM_PRINTER) {
        for (std::size_t i = 0; i < count; ++i)
            dos_print(data[i]);
        return static_cast<long>(count);
    }
    std::size_t whole = count & ~(dos_services->record_size - 1);
    return dos_services->write_file(stream, data, whole) ? static_cast<long>(whole) : -1;
}

bool stream_identity(int stream, file_identity &identity)
{
    if (stream_identities[stream][0] == '\0')
        return false;
    store_identity(stream_identities[stream], identity);
    return true;
}

// Where the standard handles lead DOS does not tell, so the console's text
// always goes to standard output.
bool standard_input_identity(file_identity &)
{
    return false;
}

bool standard_output_identity(file_identity &)
{
    return false;
}

bool name_identity(const char *name, file_identity &identity)
{
    return dos_services->identity_of_name(name, reinterpret_cast<char *>(identity.bytes));
}

bool same_file(const file_identity &a, const file_identity &b)
{
    return std::strcmp(reinterpret_cast<const char *>(a.bytes),
                       reinterpret_cast<const char *>(b.bytes)) == 0;
}

bool standard_error_identity(file_identity &)
{
    return false;
}
