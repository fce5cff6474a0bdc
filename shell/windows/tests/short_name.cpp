// Prints the short 8.3 name that Windows gives a file, for the test that
// names one file by its long and its short name.

#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    wchar_t short_name[MAX_PATH];
    DWORD length = argc == 2 ? GetShortPathNameW(argv[1], short_name, MAX_PATH) : 0;
    if (length == 0 || length >= MAX_PATH)
        return 1;
    char text[3 * MAX_PATH];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, short_name, static_cast<int>(length), text,
                                    sizeof text, nullptr, nullptr);
    DWORD written;
    return bytes > 0 && WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, bytes, &written, nullptr) ? 0 : 1;
}
