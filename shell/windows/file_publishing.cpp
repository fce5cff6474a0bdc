// Whole files or nothing over Win32: a file created only where none is
// (CREATE_NEW), a move that refuses an existing target (MoveFileExW without
// MOVEFILE_REPLACE_EXISTING), and a console control handler that removes
// the temporary when the run is stopped.

#include "file_publishing.h"
#include "numbered_names.h"
#include "platform_io.h"
#include "stream_table.h"

namespace {

// The wide names of a move, and of the temporary the control handler
// removes: the handler runs on a thread of its own, so its name is made
// before it can be needed and never while it may be read.
wchar_t wide_from[WIDE_NAME_SIZE];
wchar_t wide_to[WIDE_NAME_SIZE];
wchar_t wide_temporary[WIDE_NAME_SIZE];
volatile LONG temporary_set = 0;

// Others may read, write and delete the file meanwhile; deleting it is what
// the control handler does while the file is still open.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Ctrl-C, Ctrl-Break, the console window closed, the user logging off and
// the system shutting down all end the run here, with status 1.  A Ctrl-C
// that the run was started to ignore stays ignored: Windows does not call
// the handler for it then.
BOOL WINAPI remove_and_stop(DWORD)
{
    if (InterlockedCompareExchange(&temporary_set, 0, 1) == 1)
        DeleteFileW(wide_temporary);
    // Ends the process at once, as _exit would: the main thread may be
    // anywhere, holding anything.  Its handles close with it, which is
    // when the deleted temporary goes.
    TerminateProcess(GetCurrentProcess(), 1);
    return TRUE;
}

void catch_stops()
{
    static bool caught = false;
    if (caught)
        return;
    caught = true;
    SetConsoleCtrlHandler(remove_and_stop, TRUE);
}

} // namespace

int open_standard_output()
{
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    int stream = free_slot();
    if (stream == 0 || !usable(output))
        return 0;
    // A handle of its own, so that closing the stream leaves standard
    // output to the console's last words.  WriteFile takes the bytes as
    // they are: no line end is ever translated.
    HANDLE own;
    if (!DuplicateHandle(GetCurrentProcess(), output, GetCurrentProcess(), &own, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return 0;
    stream_table[stream].handle = reinterpret_cast<std::intptr_t>(own);
    return fill_slot(stream, STREAM_FILE_WRITER);
}

int create_new_file(const char *name)
{
    int stream = free_slot();
    if (stream == 0 || !windows_path(name, wide_to))
        return 0;
    HANDLE handle = CreateFileW(wide_to, GENERIC_WRITE, SHARE_ALL, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    stream_table[stream].handle = reinterpret_cast<std::intptr_t>(handle);
    return fill_slot(stream, STREAM_FILE_WRITER);
}

int rename_without_replacing(const char *from, const char *to)
{
    if (!windows_path(from, wide_from) || !windows_path(to, wide_to))
        return -1;
    // Without MOVEFILE_COPY_ALLOWED either: the temporary lies beside its
    // file, and a copy would leave a partial file under the name.
    return MoveFileExW(wide_from, wide_to, MOVEFILE_WRITE_THROUGH) ? 0 : -1;
}

int remove_file(const char *name)
{
    if (!windows_path(name, wide_to))
        return -1;
    return DeleteFileW(wide_to) ? 0 : -1;
}

bool name_taken(const char *name)
{
    // A name that cannot be a path is taken as far as creating goes.
    if (!windows_path(name, wide_to))
        return true;
    if (GetFileAttributesW(wide_to) != INVALID_FILE_ATTRIBUTES)
        return true;
    DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

void remove_when_stopped(const char *name)
{
    catch_stops();
    InterlockedExchange(&temporary_set, 0);
    if (name != nullptr && windows_path(name, wide_temporary))
        InterlockedExchange(&temporary_set, 1);
}

unsigned long process_number()
{
    return GetCurrentProcessId();
}

const char *file_name_in_path(const char *path)
{
    // Folders end at "/" or "\", and a drive ("C:name") is no part of the
    // file's own name either.
    const char *name = path;
    for (const char *at = path; *at; ++at)
        if (*at == '/' || *at == '\\' || *at == ':')
            name = at + 1;
    return name;
}

// The prefix and the number's digits, in the destination's folder.
bool temporary_beside(const char *destination, unsigned long number, char *name, std::size_t size)
{
    return numbered_name_beside(destination, TEMPORARY_PREFIX, number, name, size);
}

int open_to_read_back(const char *name, unsigned long long)
{
    return open_stream(name, "r");
}
