// File and printer streams over Win32 file handles: opening, closing, the
// raw transfers under the shared buffers (stream_buffers.cpp) and the
// checks of what file a stream is.  Files are binary: bytes go in and out
// exactly as stored.

#include <cstring>

#include <winternl.h>

#include "device_names.h"
#include "stream_table.h"

namespace {

wchar_t path_buffer[WIDE_NAME_SIZE];

// Windows' own printer device; opened as a device it is never a file.
constexpr const char *PRINTER_PATH = "\\\\.\\PRN";

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens a name with the given access and way of opening.  Others may read,
// write and delete the file meanwhile, as on other systems: the checks of
// the run, not a sharing violation, decide whether two names are one file.
HANDLE open_name(const char *name, DWORD access, DWORD disposition, DWORD flags)
{
    if (!windows_path(name, path_buffer))
        return INVALID_HANDLE_VALUE;
    return CreateFileW(path_buffer, access, SHARE_ALL, nullptr, disposition, flags, nullptr);
}

int hold_in_slot(int stream, int kind, HANDLE handle)
{
    stream_table[stream].handle = reinterpret_cast<std::intptr_t>(handle);
    return fill_slot(stream, kind);
}

// True when the handle may be read: a handle without read access (standard
// input inherited open only for writing) fails here instead of at the first
// read, after the output has been opened.  Where the system does not tell
// the access of a handle, it is taken as readable.
bool has_read_access(HANDLE handle)
{
    PUBLIC_OBJECT_BASIC_INFORMATION basic;
    if (NtQueryObject(handle, ObjectBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return true;
    return (basic.GrantedAccess & (FILE_READ_DATA | GENERIC_READ | GENERIC_ALL)) != 0;
}

bool is_folder(HANDLE handle)
{
    FILE_STANDARD_INFO standard;
    return GetFileType(handle) == FILE_TYPE_DISK &&
           GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) &&
           standard.Directory;
}

// Standard input as the data of a run, checked as a file would be when it
// is opened: it must be there, open for reading, and not a folder.
bool console_input_readable()
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (!usable(input))
        return false;
    SetLastError(NO_ERROR);
    DWORD type = GetFileType(input);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR)
        return false;
    if (!has_read_access(input) || is_folder(input))
        return false;
    // Wine gives standard handles inherited from the host read access
    // whatever their descriptor allows; a read of no bytes asks the file
    // itself.  Pipes and console windows may wait in such a read, so only
    // files and other devices are asked.
    DWORD console_mode;
    if (type == FILE_TYPE_DISK || (type == FILE_TYPE_CHAR && !GetConsoleMode(input, &console_mode))) {
        unsigned char byte;
        DWORD got;
        return ReadFile(input, &byte, 0, &got, nullptr) != 0;
    }
    return true;
}

// One file, as far as the data of a run is concerned: a file on a disk, or
// a pipe, named by its volume serial number and file identifier, which all
// its names, links and spellings share.  Character devices (the console,
// NUL, serial ports) never count: writing one does not destroy what it
// reads.
//
// Some handles cannot tell their volume (0 here): Wine's standard handles
// that stand for descriptors of the host.  For those the file identifier
// goes together with the file's creation time, which two files on two
// volumes do not share in practice.
struct file_identity {
    ULONGLONG volume;
    unsigned char file_id[16];
    LONGLONG created;
};

bool identity_of_handle(HANDLE handle, file_identity &identity)
{
    if (!usable(handle))
        return false;
    DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE)
        return false;
    identity = {};
    FILE_ID_INFO id;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        identity.volume = id.VolumeSerialNumber;
        std::memcpy(identity.file_id, &id.FileId, sizeof identity.file_id);
    } else if (GetFileInformationByHandle(handle, &information)) {
        // File systems without 128-bit identifiers (FAT) give the index.
        identity.volume = information.dwVolumeSerialNumber;
        std::memcpy(identity.file_id, &information.nFileIndexLow, sizeof(DWORD));
        std::memcpy(identity.file_id + sizeof(DWORD), &information.nFileIndexHigh, sizeof(DWORD));
    } else {
        return false;
    }
    FILE_BASIC_INFO basic;
    if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        identity.created = basic.CreationTime.QuadPart;
    // A pipe without an identifier of its own cannot be told from others.
    static const unsigned char none[16] = {};
    return std::memcmp(identity.file_id, none, sizeof none) != 0 || type == FILE_TYPE_DISK;
}

bool same_file(const file_identity &a, const file_identity &b)
{
    if (std::memcmp(a.file_id, b.file_id, sizeof a.file_id) != 0)
        return false;
    if (a.volume != 0 && b.volume != 0)
        return a.volume == b.volume;
    return a.created == b.created;
}

// What an open stream reads or writes; the console stands for the given
// standard handle.  False for the printer, which never counts.
bool identity_of(int stream, DWORD console_handle, file_identity &identity)
{
    const stream_slot &slot = stream_table[stream];
    HANDLE handle = slot.kind == STREAM_CONSOLE ? GetStdHandle(console_handle) : handle_of(slot);
    return identity_of_handle(handle, identity);
}

// The identity of the file a name leads to, looked up without opening it
// for reading or writing (folders included).
bool identity_of_name(const char *name, file_identity &identity)
{
    HANDLE handle = open_name(name, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    bool known = identity_of_handle(handle, identity);
    CloseHandle(handle);
    return known;
}

// True when standard output, known as echo_file, is the input's file or
// the output's (output 0: not yet opened; the console as the output is
// standard output itself, so it never counts).
bool echo_is_run_file(int input, int output, const file_identity &echo_file)
{
    file_identity run_file{};
    return (identity_of(input, STD_INPUT_HANDLE, run_file) && same_file(run_file, echo_file)) ||
           (output != 0 && output != CONSOLE_STREAM &&
            identity_of(output, STD_OUTPUT_HANDLE, run_file) && same_file(run_file, echo_file));
}

} // namespace

int write_all(HANDLE handle, const unsigned char *data, std::size_t count)
{
    if (!usable(handle))
        return -1;
    while (count > 0) {
        DWORD piece = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!WriteFile(handle, data, piece, &written, nullptr) || written == 0)
            return -1;
        data += written;
        count -= written;
    }
    return 0;
}

long read_some(HANDLE handle, unsigned char *data, std::size_t count)
{
    if (!usable(handle))
        return -1;
    DWORD got = 0;
    if (ReadFile(handle, data, static_cast<DWORD>(count), &got, nullptr))
        return static_cast<long>(got);
    DWORD error = GetLastError();
    return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : -1;
}

long read_stream_data(int stream, unsigned char *data, std::size_t count)
{
    return read_some(handle_of(stream_table[stream]), data, count);
}

long write_stream_data(int stream, const unsigned char *data, std::size_t count)
{
    if (write_all(handle_of(stream_table[stream]), data, count) != 0)
        return -1;
    return static_cast<long>(count);
}

int open_stream(const char *name, const char *mode)
{
    bool for_writing = mode[0] == 'w';
    device_name device = device_of(name);
    if (device == CONSOLE_DEVICE)
        return for_writing || console_input_readable() ? CONSOLE_STREAM : 0;
    int stream = free_slot();
    if (stream == 0)
        return 0;
    // Reading the printer gives no data at all and needs no device.
    if (device == PRINTER_DEVICE && !for_writing)
        return hold_in_slot(stream, STREAM_EMPTY_READER, INVALID_HANDLE_VALUE);
    // A file for writing is created when missing but keeps its data until
    // empty_stream; a device is opened as it stands and is never created.
    bool printer = device == PRINTER_DEVICE;
    HANDLE handle = open_name(printer ? PRINTER_PATH : name,
                              for_writing ? GENERIC_WRITE : GENERIC_READ,
                              for_writing && !printer ? OPEN_ALWAYS : OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    return hold_in_slot(stream, for_writing ? STREAM_FILE_WRITER : STREAM_FILE_READER, handle);
}

int close_stream(int stream)
{
    stream_slot &slot = stream_table[stream];
    if (slot.kind == STREAM_CONSOLE)
        return flush_console();
    if (flush_stream(stream) != 0)
        return -1;
    int result = usable(handle_of(slot)) && !CloseHandle(handle_of(slot)) ? -1 : 0;
    slot = stream_slot{};
    return result;
}

bool stream_is_file(int stream, const char *name)
{
    device_name device = device_of(name);
    // The console as the stream reads standard input and, named as the
    // output, writes standard output: either may be a file, and both may
    // be one pipe, which would then carry the echo back into the input.
    file_identity open_file{}, named_file{};
    if (device == PRINTER_DEVICE || !identity_of(stream, STD_INPUT_HANDLE, open_file))
        return false;
    bool known = device == CONSOLE_DEVICE
                     ? identity_of_handle(GetStdHandle(STD_OUTPUT_HANDLE), named_file)
                     : identity_of_name(name, named_file);
    return known && same_file(open_file, named_file);
}

bool streams_collide(int input, int output)
{
    file_identity input_file{}, output_file{}, echo_file{};
    if (identity_of(input, STD_INPUT_HANDLE, input_file) &&
        identity_of(output, STD_OUTPUT_HANDLE, output_file) && same_file(input_file, output_file))
        return true;
    return identity_of_handle(GetStdHandle(STD_OUTPUT_HANDLE), echo_file) &&
           echo_is_run_file(input, output, echo_file);
}

// True when the handle may only add to the end of its file.
bool appends_only(HANDLE handle)
{
    PUBLIC_OBJECT_BASIC_INFORMATION basic;
    if (NtQueryObject(handle, ObjectBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return false;
    return (basic.GrantedAccess & FILE_APPEND_DATA) != 0 &&
           (basic.GrantedAccess & (FILE_WRITE_DATA | GENERIC_WRITE | GENERIC_ALL)) == 0;
}

bool console_overwrites(int input, int output)
{
    HANDLE echo = GetStdHandle(STD_OUTPUT_HANDLE);
    file_identity echo_file{};
    if (!identity_of_handle(echo, echo_file) || !echo_is_run_file(input, output, echo_file))
        return false;
    // A file holds data up to its end only, and nothing is overwritten
    // where writes go to the end.
    if (GetFileType(echo) != FILE_TYPE_DISK || appends_only(echo))
        return false;
    LARGE_INTEGER zero, at, size;
    zero.QuadPart = 0;
    return SetFilePointerEx(echo, zero, &at, FILE_CURRENT) && GetFileSizeEx(echo, &size) &&
           at.QuadPart < size.QuadPart;
}

int empty_stream(int stream)
{
    const stream_slot &slot = stream_table[stream];
    if (slot.kind != STREAM_FILE_WRITER)
        return 0;
    // Only a file on a disk holds data to lose; pipes and devices take the
    // new data as they are.
    HANDLE handle = handle_of(slot);
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return 0;
    LARGE_INTEGER start;
    start.QuadPart = 0;
    return SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) && SetEndOfFile(handle) ? 0 : -1;
}

