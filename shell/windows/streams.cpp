// File and printer streams over Win32 file handles: opening, closing, the
// raw transfers under the shared buffers (stream_buffers.cpp) and the
// checks of what file a stream is.  Files are binary: bytes go in and out
// exactly as stored.

#include <cstring>

#include <winternl.h>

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

// What this layer knows of a file on a disk, or of a pipe: its volume
// serial number and file identifier, which all its names, links and
// spellings share.
//
// Some handles cannot tell their volume (0 here): Wine's standard handles
// that stand for descriptors of the host.  For those the file identifier
// goes together with the file's creation time, which two files on two
// volumes do not share in practice.
struct windows_identity {
    ULONGLONG volume;
    unsigned char file_id[16];
    LONGLONG created;
};

// Character devices (the console, NUL, serial ports) have none: writing
// one does not destroy what it reads.
bool handle_identity(HANDLE handle, file_identity &identity)
{
    if (!usable(handle))
        return false;
    DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE)
        return false;
    windows_identity known{};
    FILE_ID_INFO id;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        known.volume = id.VolumeSerialNumber;
        std::memcpy(known.file_id, &id.FileId, sizeof known.file_id);
    } else if (GetFileInformationByHandle(handle, &information)) {
        // File systems without 128-bit identifiers (FAT) give the index.
        known.volume = information.dwVolumeSerialNumber;
        std::memcpy(known.file_id, &information.nFileIndexLow, sizeof(DWORD));
        std::memcpy(known.file_id + sizeof(DWORD), &information.nFileIndexHigh, sizeof(DWORD));
    } else {
        return false;
    }
    FILE_BASIC_INFO basic;
    if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        known.created = basic.CreationTime.QuadPart;
    store_identity(known, identity);
    // A pipe without an identifier of its own cannot be told from others.
    static const unsigned char none[16] = {};
    return std::memcmp(known.file_id, none, sizeof none) != 0 || type == FILE_TYPE_DISK;
}

// Opens a name for a stream, keeping the handle in its slot: the given
// kind, or STREAM_FREE when the open failed.
stream_kind open_for_stream(int stream, const char *name, DWORD access, DWORD disposition,
                            stream_kind kind)
{
    HANDLE handle = open_name(name, access, disposition, FILE_ATTRIBUTE_NORMAL);
    stream_table[stream].handle = reinterpret_cast<std::intptr_t>(handle);
    return handle != INVALID_HANDLE_VALUE ? kind : STREAM_FREE;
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

// Standard input as the data of a run, checked as a file would be when it
// is opened: it must be there, open for reading, and not a folder.
bool standard_input_readable()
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

stream_kind open_input_file(int stream, const char *name)
{
    return open_for_stream(stream, name, GENERIC_READ, OPEN_EXISTING, STREAM_FILE_READER);
}

// Created when missing, but keeping its data until empty_file.
stream_kind open_output_file(int stream, const char *name)
{
    return open_for_stream(stream, name, GENERIC_WRITE, OPEN_ALWAYS, STREAM_FILE_WRITER);
}

// The printer is opened as the device it stands for, never created.
stream_kind open_printer(int stream)
{
    return open_for_stream(stream, PRINTER_PATH, GENERIC_WRITE, OPEN_EXISTING, STREAM_FILE_WRITER);
}

bool release_file(int stream)
{
    return CloseHandle(handle_of(stream_table[stream])) != 0;
}

int empty_file(int stream)
{
    // Only a file on a disk holds data to lose; pipes and devices take the
    // new data as they are.
    HANDLE handle = handle_of(stream_table[stream]);
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return 0;
    LARGE_INTEGER start;
    start.QuadPart = 0;
    return SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) && SetEndOfFile(handle) ? 0 : -1;
}

bool stream_identity(int stream, file_identity &identity)
{
    return handle_identity(handle_of(stream_table[stream]), identity);
}

bool standard_input_identity(file_identity &identity)
{
    return handle_identity(GetStdHandle(STD_INPUT_HANDLE), identity);
}

bool standard_output_identity(file_identity &identity)
{
    return handle_identity(GetStdHandle(STD_OUTPUT_HANDLE), identity);
}

bool standard_error_identity(file_identity &identity)
{
    return handle_identity(GetStdHandle(STD_ERROR_HANDLE), identity);
}

// Looked up without opening the file for reading or writing (folders
// included).
bool name_identity(const char *name, file_identity &identity)
{
    HANDLE handle = open_name(name, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    bool known = handle_identity(handle, identity);
    CloseHandle(handle);
    return known;
}

bool same_file(const file_identity &a, const file_identity &b)
{
    auto first = identity_record<windows_identity>(a), second = identity_record<windows_identity>(b);
    if (std::memcmp(first.file_id, second.file_id, sizeof first.file_id) != 0)
        return false;
    if (first.volume != 0 && second.volume != 0)
        return first.volume == second.volume;
    return first.created == second.created;
}
